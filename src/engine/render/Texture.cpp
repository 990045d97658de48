/*
 * Keeps all layers as RGBA bytes in one zero-filled block, into which Write copies checked
 * rectangles before it marks the texture dirty.
 */
#include "engine/render/Texture.h"

#include <cstring>
#include <stdexcept>

namespace engine::render {

Texture::Texture(int width, int height, int layers) : width_(width), height_(height), layers_(layers) {
  if (width <= 0 || height <= 0 || layers <= 0) throw std::invalid_argument("texture size must be positive");
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(layers) * 4, 0);
}

// The device's copy, if any, is released by the renderer, which tracks every name it made.
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba) {
  auto t = std::make_shared<Texture>(width, height);
  t->Write(0, 0, width, height, rgba);
  return t;
}

void Texture::Write(int x, int y, int width, int height, const uint8_t* rgba, int layer) {
  // Checked before any copying, so a refused write leaves the pixels as they were. An empty block
  // passes and still marks the texture dirty.
  if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_ || layer < 0 ||
      layer >= layers_) {
    throw std::out_of_range("texture write outside the texture");
  }
  size_t layerOffset = static_cast<size_t>(layer) * static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4;
  for (int row = 0; row < height; ++row) {
    // In a 4 x 4 texture, layer 1 starts at byte 64, and x = 1, y = 2 adds 36, so that row is
    // copied to byte 100.
    size_t dst =
        layerOffset + (static_cast<size_t>(y + row) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
    std::memcpy(pixels_.data() + dst, rgba + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                static_cast<size_t>(width) * 4);
  }
  dirty_ = true;
}

}  // namespace engine::render
