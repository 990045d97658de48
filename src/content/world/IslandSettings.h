// The island's authored settings: the height map's noise, the terrain's heights and falloff, its layers, the
// seeded tint ranges and the sea. Saves regenerate the island from the seed, so once the game is whole these
// values are as frozen as the generators' order.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace borl {

class NoiseData;
class TerrainData;
class TextureData;

struct IslandSettings {
  static std::shared_ptr<NoiseData> Noise();
  static std::shared_ptr<TerrainData> Terrain();
  /// Water, sand and grass, lowest first.
  static std::shared_ptr<TextureData> Layers();

  /// Ground, grass and fog colours that the seed blends between (linear).
  static std::vector<glm::vec4> GroundColours();
  static std::vector<glm::vec4> GrassColours();
  static std::vector<glm::vec4> FogColours();

  /// World units from map cell to cell; the terrain object's horizontal scale.
  static constexpr float kWorldScale = 12;
  /// World height of the sea: the sand layer's start.
  static float SeaLevel();
};

}  // namespace borl
