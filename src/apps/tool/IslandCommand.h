// `borl-tool island --seed N`: generates that island without a window and prints one JSON line with its digest
// and what it holds; how long each step took goes to the error stream.
#pragma once

#include <cstdint>

namespace borl::tool {

void PrintIsland(int32_t seed);

}  // namespace borl::tool
