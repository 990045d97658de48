/*
 * Builds sprites from whole textures and turns pixel rectangles into texture coordinates.
 */
#include "engine/ui/Sprite.h"

#include "engine/render/Texture.h"

namespace engine::ui {

Sprite Sprite::Whole(std::shared_ptr<render::Texture> texture, float pixelsPerUnit, Vec4 border) {
  Sprite s;
  // The size must be read before the move below empties `texture`, which must not be null.
  s.rect = Vec4(0, 0, texture->Width(), texture->Height());
  s.texture = std::move(texture);
  s.pixelsPerUnit = pixelsPerUnit;
  s.border = border;
  return s;
}

Vec4 Sprite::Uv() const {
  if (!texture) return Vec4(0, 0, 1, 1);
  float w = static_cast<float>(texture->Width());
  float h = static_cast<float>(texture->Height());
  // In a 256 by 128 texture, rect (64, 0, 64, 128) gives (0.25, 0, 0.5, 1).
  return Vec4(rect.x / w, rect.y / h, (rect.x + rect.z) / w, (rect.y + rect.w) / h);
}

}  // namespace engine::ui
