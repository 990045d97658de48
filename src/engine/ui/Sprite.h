// A picture for an image: a rectangle of a texture, with the margins that stay unstretched when it is drawn
// nine-sliced (a rounded panel keeps its corners at any size).
#pragma once

#include <memory>

#include "engine/math/Rotation.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

struct Sprite {
  std::shared_ptr<render::Texture> texture;
  Vec4 rect{0};    // x, y, width, height in texture pixels, y from the bottom
  Vec4 border{0};  // left, bottom, right, top margins in texture pixels
  float pixelsPerUnit = 1;

  /// The whole texture as a sprite.
  static Sprite Whole(std::shared_ptr<render::Texture> texture, float pixelsPerUnit = 1, Vec4 border = Vec4(0));
  bool Empty() const { return texture == nullptr; }
  /// The sprite's size in canvas units.
  Vec2 NativeSize() const { return Vec2(rect.z, rect.w) / pixelsPerUnit; }
  /// The texture coordinates of the rectangle: u0, v0, u1, v1.
  Vec4 Uv() const;
};

}  // namespace engine::ui
