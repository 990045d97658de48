#include "world/MatchSeed.h"

namespace borl {
namespace {
// TODO(GameManager): read and write the match settings' seed (GameManager::GetSeed) once the match hub exists.
int32_t seed = 0;
}  // namespace

int32_t MatchSeed() {
  return seed;
}

void SetMatchSeed(int32_t value) {
  seed = value;
}

}  // namespace borl
