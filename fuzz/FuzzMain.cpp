// The libFuzzer entry of one fuzz program; the build names the target it runs.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return borl::fuzz::BORL_FUZZ_TARGET(data, size);
}
