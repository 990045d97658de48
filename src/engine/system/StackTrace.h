// The call stack of the running thread, with each frame's function, source file and line read from the
// program's debug information; for dumps while debugging. Where a frame has no debug information its file is
// empty and its line 0, and where it has no symbol either its function is empty.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct StackFrame {
  std::string function;  // demangled
  std::string file;      // as the compiler saw it
  int line = 0;
};

/// The caller's frame first, then the frames that called it; `skip` more of the innermost ones left out.
std::vector<StackFrame> CurrentStack(int skip = 0);

}  // namespace engine
