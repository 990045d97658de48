/*
 * Turns height maps into textures by first building one colour per cell, then handing the list to
 * textureFromColorMap, which does the conversion to bytes. The grey picture uses the height itself
 * as the colour, while the layered one asks GetColor for each cell. Heights here are compared
 * directly with the layers' start heights, so they are shares of the range and not world units.
 */
#include "world/terrain/TextureGenerator.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/math/Scalar.h"
#include "engine/render/Texture.h"
#include "world/map/MapGenerator.h"
#include "world/terrain/TextureData.h"

namespace borl {
namespace {

// The colour picture's rows are mirrored against this fixed last row.
constexpr int kLastRow = MapGenerator::mapChunkSize - 1;
constexpr float kColourLift = 0.1f;

uint8_t Byte(float channel) {
  return static_cast<uint8_t>(std::lround(engine::Clamp01(channel) * 255.0f));
}

}  // namespace

std::shared_ptr<engine::render::Texture> TextureGenerator::textureFromColorMap(const std::vector<glm::vec4>& colours,
                                                                               int32_t width, int32_t height) {
  // The signs are tested separately because two negative sizes could pass the product test: -2 by
  // -2 wraps to 4 as size_t.
  if (width < 0 || height < 0 || colours.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw std::invalid_argument(fmt::format("{} colours do not fill a {} x {} picture", colours.size(), width, height));
  }
  auto texture = std::make_shared<engine::render::Texture>(width, height);
  texture->filter = engine::render::TextureFilter::Nearest;
  texture->repeat = false;
  auto& pixels = texture->Pixels();
  for (size_t i = 0; i < colours.size(); ++i) {
    for (int c = 0; c < 4; ++c) pixels[i * 4 + static_cast<size_t>(c)] = Byte(colours[i][c]);
  }
  texture->MarkDirty();
  return texture;
}

std::shared_ptr<engine::render::Texture> TextureGenerator::TextureFromHeightMap(const HeightMap& heightMap) {
  int w = heightMap.Width();
  int h = heightMap.Height();
  std::vector<glm::vec4> colours(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float v = heightMap(x, y);
      colours[static_cast<size_t>(y) * w + x] = glm::vec4(v, v, v, 1.0f);
    }
  }
  return textureFromColorMap(colours, w, h);
}

std::shared_ptr<engine::render::Texture> TextureGenerator::ColorTextureFromHeightMap(const HeightMap& heightMap,
                                                                                     const TextureData& textureData) {
  // The mirroring below reads rows counted back from kLastRow, so the height must match it
  // exactly; the width is free.
  if (heightMap.Height() != kLastRow + 1) {
    throw std::invalid_argument(fmt::format("the colour picture needs a map {} cells tall", kLastRow + 1));
  }
  int w = heightMap.Width();
  int h = heightMap.Height();
  std::vector<glm::vec4> colours(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      colours[static_cast<size_t>(y) * w + x] = GetColor(heightMap(x, kLastRow - y), textureData);
    }
  }
  return textureFromColorMap(colours, w, h);
}

glm::vec4 TextureGenerator::GetColor(float height, const TextureData& textureData) {
  if (textureData.layers.empty()) throw std::invalid_argument("the terrain has no layers to colour with");
  // With starts 0, 0.3 and 0.5, a height of 0.55 is tested as 0.45 and takes layer 1. The scan
  // runs from the last layer down, so it relies on layers being ordered lowest first.
  float v = height - kColourLift;
  for (size_t i = textureData.layers.size(); i-- > 0;) {
    if (textureData.layers[i].startHeight < v) return textureData.layers[i].tint;
  }
  return textureData.layers[0].tint;
}

}  // namespace borl
