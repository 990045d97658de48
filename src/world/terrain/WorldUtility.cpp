/*
 * Scans the terrain layers from the top down for the first that starts at or below the given
 * height.
 */
#include "world/terrain/WorldUtility.h"

#include <stdexcept>

#include "world/map/MapGenerator.h"

namespace borl {

TextureData::TerrainType WorldUtility::WorldHeightToBiome(float height) {
  MapGenerator& generator = MapGenerator::Instance.Get();
  if (!generator.terrainData || !generator.textureData) {
    throw std::logic_error("the biome rule needs the map generator's terrain and texture settings");
  }
  // Start heights are shares, so the world height is scaled down first: 20 with a multiplier of 50
  // becomes 0.4.
  float v = height / generator.terrainData->heightMultiplier;
  const auto& layers = generator.textureData->layers;
  // Layer 0 is never consulted: below layer 1 is water.
  for (size_t i = layers.size(); i-- > 1;) {
    if (layers[i].startHeight <= v) return layers[i].type;
  }
  return TextureData::TerrainType::Water;
}

}  // namespace borl
