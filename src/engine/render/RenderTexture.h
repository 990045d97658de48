// A picture that cameras draw into: the held item, the map, icons drawn from the models. Its colour is an
// ordinary Texture, so materials and the interface can show it; the renderer keeps the device side.
#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture {
 public:
  RenderTexture(int width, int height);
  static std::shared_ptr<RenderTexture> Create(int width, int height) {
    return std::make_shared<RenderTexture>(width, height);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  /// What was drawn, for materials and the interface. Its CPU-side pixels are filled only by
  /// Renderer::ReadPixels.
  const std::shared_ptr<render::Texture>& Color() const { return color_; }

 private:
  int width_;
  int height_;
  std::shared_ptr<render::Texture> color_;
};

}  // namespace engine
