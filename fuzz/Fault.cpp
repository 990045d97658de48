/*
 * Writes the target and reason to stderr, then aborts without returning.
 */
#include <cstdio>
#include <cstdlib>

#include "FuzzTargets.h"

namespace borl::fuzz {

void Fault(const char* target, const char* why) {
  std::fprintf(stderr, "fuzz target %s: %s\n", target, why);
  std::fflush(stderr);
  std::abort();
}

}  // namespace borl::fuzz
