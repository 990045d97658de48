// The terrain's height layers (water, sand, grass, lowest first) and what the terrain material receives from
// them: one colour, start height, blend width, tint strength and picture scale per layer, the pictures as one
// texture array, and the height range that the layers' start heights are shares of. The biome rule of the
// generators reads the same layers (WorldUtility).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "world/map/UpdatableData.h"

namespace engine {
class Material;
namespace render {
class Texture;
}
}  // namespace engine

namespace borl {

class TextureData : public UpdatableData {
 public:
  enum class TerrainType : int32_t { Water = 0, Sand = 1, Grass = 2 };

  struct Layer {
    /// May be absent: the layer is then its tint alone.
    std::shared_ptr<engine::render::Texture> texture;
    glm::vec4 tint{1.0f};  ///< linear RGBA
    /// 1: the tint alone; 0: the picture alone.
    float tintStrength = 1;
    /// Share of the terrain's height range where the layer begins.
    float startHeight = 0;
    float blendStrength = 0;
    /// World units that one repeat of the picture covers.
    float textureScale = 1;
    TerrainType type = TerrainType::Water;
  };

  /// Width and height of each slice of the texture array.
  static constexpr int32_t textureSize = 512;
  /// The array's pixel format: 16-bit RGB 5-6-5.
  static constexpr int32_t textureFormat = 7;

  std::vector<Layer> layers;
  float savedMinHeight = 0;
  float savedMaxHeight = 0;

  /// Hands every layer to the material: "layerCount", "baseColours", "baseStartHeights", "baseBlends",
  /// "baseColourStrength", "baseTextureScales" and "baseTextures".
  void ApplyToMaterial(engine::Material& material);
  /// Remembers the height range and hands it to the material as "minHeight" and "maxHeight".
  void UpdateMeshHeights(engine::Material& material, float minHeight, float maxHeight);
  /// A mipmapped array of textureSize pixels on a side, slice i holding picture i in 5-6-5 colour; an absent
  /// picture leaves its slice black.
  static std::shared_ptr<engine::render::Texture> GenerateTextureArray(
      const std::vector<std::shared_ptr<engine::render::Texture>>& pictures);
};

}  // namespace borl
