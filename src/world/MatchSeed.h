// The seed of the running match (the match settings' seed): every seeded generator of the island, its tints and its
// scatter start from it, so that every peer builds the same island without sending any of it.
#pragma once

#include <cstdint>

namespace borl {

/// The match's seed.
int32_t MatchSeed();
/// Sets the seed that the next island is built from (the start packet's, or a tool's).
void SetMatchSeed(int32_t seed);

}  // namespace borl
