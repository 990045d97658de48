// Turns the interface's shapes into the renderer's 2D draw list.
//
// Graphics give their geometry in their own units; the painter maps it through the element's transform to
// canvas units and then to pixels, multiplies the group alpha in, and starts a new draw command whenever the
// texture or the clip rectangle changes, so consecutive shapes of one texture share a command.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

/// A vertex in an element's own units.
struct LocalVertex {
  Vec2 position;
  Vec2 uv;
  Color color;
};

class Painter {
 public:
  Painter(render::DrawList2D& out, float pixelsPerUnit);

  float PixelsPerUnit() const { return pixelsPerUnit_; }
  void SetTransform(const glm::mat3& localToCanvas) { transform_ = localToCanvas; }
  const glm::mat3& Transform() const { return transform_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  float Alpha() const { return alpha_; }

  /// Narrows the clip to a rectangle in canvas units until the matching PopClip.
  void PushClip(const Rect& canvasRect);
  void PopClip();

  /// An axis-aligned rectangle of own units with a texture rectangle (u0, v0, u1, v1).
  void Quad(const Rect& local, Color color, const std::shared_ptr<render::Texture>& texture = nullptr,
            Vec4 uv = Vec4(0, 0, 1, 1));
  /// Triangles of own-unit vertices.
  void Mesh(std::span<const LocalVertex> vertices, std::span<const uint32_t> indices,
            const std::shared_ptr<render::Texture>& texture = nullptr);
  /// Moves a point of own units so that it lands on a whole pixel; keeps text crisp.
  Vec2 SnapToPixel(Vec2 local) const;

 private:
  void BeginCommand(const std::shared_ptr<render::Texture>& texture);
  Vec2 ToPixels(Vec2 local) const;

  render::DrawList2D& out_;
  float pixelsPerUnit_;
  glm::mat3 transform_{1.0f};
  float alpha_ = 1;
  std::vector<Rect> clips_;  // pixels
};

}  // namespace engine::ui
