// Pictures of a height map: grey by height, or coloured by the terrain's layers (the minimap's picture).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "world/map/HeightMap.h"

namespace engine::render {
class Texture;
}

namespace borl {

class TextureData;

class TextureGenerator {
 public:
  /// A width x height picture, point-filtered and clamped: colour y * width + x is pixel (x, y), row 0 at the
  /// bottom. Colours are linear RGBA.
  static std::shared_ptr<engine::render::Texture> textureFromColorMap(const std::vector<glm::vec4>& colours,
                                                                      int32_t width, int32_t height);
  /// Black at 0 to white at 1.
  static std::shared_ptr<engine::render::Texture> TextureFromHeightMap(const HeightMap& heightMap);
  /// Each cell's layer tint, the rows mirrored so that the map's north is at the top; maps 241 cells tall
  /// only (throws std::invalid_argument for others).
  static std::shared_ptr<engine::render::Texture> ColorTextureFromHeightMap(const HeightMap& heightMap,
                                                                            const TextureData& textureData);
  /// The tint of the highest layer that starts below height - 0.1; layer 0's when none does.
  static glm::vec4 GetColor(float height, const TextureData& textureData);
};

}  // namespace borl
