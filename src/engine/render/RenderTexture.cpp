#include "engine/render/RenderTexture.h"

#include <stdexcept>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a render texture needs a positive size");
  color_ = std::make_shared<render::Texture>(width, height);
  color_->filter = render::TextureFilter::Linear;
  color_->ClearDirty();  // its pixels come from drawing, not from the CPU side
}

}  // namespace engine
