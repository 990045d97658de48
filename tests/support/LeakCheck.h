// Graphics drivers allocate memory that they never free and are unloaded before the leak check runs, so their
// leaks cannot even be named for a suppression. Tests that open a drawing context pause the leak check for what
// is allocated while the context lives; every other test is still checked.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace borl::test {

inline void PauseLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();
#endif
}

inline void ResumeLeakCheck() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace borl::test
