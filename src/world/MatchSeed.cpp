/*
 * Both functions go straight to the match settings and keep no copy.
 */
#include "world/MatchSeed.h"

#include "core/match/GameManager.h"

namespace borl {

int32_t MatchSeed() {
  return GameManager::gameSettings.Seed;
}

void SetMatchSeed(int32_t seed) {
  GameManager::gameSettings.Seed = seed;
}

}  // namespace borl
