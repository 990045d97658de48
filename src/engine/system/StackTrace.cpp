#include "engine/system/StackTrace.h"

#include <backtrace.h>
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace engine {
namespace {

std::string Demangle(const char* name) {
  if (name == nullptr) return {};
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                        &std::free);
  return status == 0 && demangled ? demangled.get() : name;
}

// A failure to read the debug information leaves the frames as they are; the dump goes on without it.
void IgnoreError(void* /*data*/, const char* /*message*/, int /*errnum*/) {}

// Made once and never released, as the reader requires; it may be used from every thread.
backtrace_state* Reader() {
  static backtrace_state* state = backtrace_create_state(nullptr, /*threaded=*/1, IgnoreError, nullptr);
  return state;
}

void NameFromSymbols(void* data, uintptr_t /*pc*/, const char* symbol, uintptr_t /*value*/, uintptr_t /*size*/) {
  if (symbol != nullptr) *static_cast<std::string*>(data) = Demangle(symbol);
}

int AddFrame(void* data, uintptr_t pc, const char* file, int line, const char* function) {
  StackFrame frame{Demangle(function), file != nullptr ? file : "", line};
  // Code built without debug information still has its exported symbols.
  if (function == nullptr) backtrace_syminfo(Reader(), pc, NameFromSymbols, IgnoreError, &frame.function);
  static_cast<std::vector<StackFrame>*>(data)->push_back(std::move(frame));
  return 0;  // go on to the next frame
}

}  // namespace

// Not inlined, so that its own frame is the one left out below.
[[gnu::noinline]] std::vector<StackFrame> CurrentStack(int skip) {
  std::vector<StackFrame> frames;
  if (backtrace_state* state = Reader()) backtrace_full(state, skip + 1, AddFrame, IgnoreError, &frames);
  return frames;
}

}  // namespace engine
