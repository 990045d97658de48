// The biome rule of every generator: which terrain type lies at a world height.
#pragma once

#include "world/terrain/TextureData.h"

namespace borl {

class WorldUtility {
 public:
  /// The type of the highest layer above the first whose start height, times the terrain's height multiplier,
  /// is at most `height`; Water below them all, whatever the first layer says. Needs the match's map generator.
  static TextureData::TerrainType WorldHeightToBiome(float height);
};

}  // namespace borl
