/*
 * Appends vertices, indices and commands to the draw list. Quad builds four corners and hands them
 * to Mesh, which continues or opens a command and then writes the geometry. Transform, alpha and
 * clip are state to set beforehand: they are applied as a shape is added, so later changes leave
 * earlier shapes alone.
 */
#include "engine/ui/Painter.h"

#include <cmath>
#include <stdexcept>

namespace engine::ui {

Painter::Painter(render::DrawList2D& out, float pixelsPerUnit) : out_(out), pixelsPerUnit_(pixelsPerUnit) {}

void Painter::PushClip(const Rect& canvasRect) {
  Rect px{canvasRect.min * pixelsPerUnit_, canvasRect.size * pixelsPerUnit_};
  // Intersecting with the clip below means a nested clip can narrow the area but never widen it.
  if (!clips_.empty()) px = px.Intersect(clips_.back());
  clips_.push_back(px);
}

void Painter::PopClip() {
  if (clips_.empty()) throw std::logic_error("clip stack is empty");
  clips_.pop_back();
}

Vec2 Painter::ToPixels(Vec2 local) const {
  return Vec2(transform_ * glm::vec3(local, 1)) * pixelsPerUnit_;
}

Vec2 Painter::SnapToPixel(Vec2 local) const {
  Vec2 px = ToPixels(local);
  // Rounds to the nearest pixel, 10.4 to 10 and 10.6 to 11, then goes back through the inverse,
  // which needs a transform that is not scaled to zero.
  Vec2 snapped = glm::floor(px + Vec2(0.5f));
  glm::vec3 back = glm::inverse(transform_) * glm::vec3(snapped / pixelsPerUnit_, 1);
  return Vec2(back);
}

void Painter::BeginCommand(const std::shared_ptr<render::Texture>& texture) {
  bool clipped = !clips_.empty();
  Vec4 clip = clipped ? Vec4(clips_.back().min, clips_.back().size) : Vec4(0);
  if (!out_.commands.empty()) {
    auto& last = out_.commands.back();
    // Compares with the last command alone, because joining an earlier one would change the
    // drawing order.
    if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip)) return;
  }
  render::DrawCommand2D cmd;
  cmd.texture = texture;
  cmd.firstIndex = static_cast<uint32_t>(out_.indices.size());
  cmd.clipped = clipped;
  cmd.clip = clip;
  out_.commands.push_back(cmd);
}

void Painter::Quad(const Rect& local, Color color, const std::shared_ptr<render::Texture>& texture, Vec4 uv) {
  Vec2 lo = local.min;
  Vec2 hi = local.Max();
  LocalVertex v[4] = {{lo, Vec2(uv.x, uv.y), color},
                      {Vec2(lo.x, hi.y), Vec2(uv.x, uv.w), color},
                      {hi, Vec2(uv.z, uv.w), color},
                      {Vec2(hi.x, lo.y), Vec2(uv.z, uv.y), color}};
  // The corners run round the edge from the minimum, so both triangles share the diagonal from 0
  // to 2.
  static constexpr uint32_t kQuad[6] = {0, 1, 2, 0, 2, 3};
  Mesh(v, kQuad, texture);
}

void Painter::Mesh(std::span<const LocalVertex> vertices, std::span<const uint32_t> indices,
                   const std::shared_ptr<render::Texture>& texture) {
  if (vertices.empty() || indices.empty()) return;
  if (!clips_.empty() && (clips_.back().size.x <= 0 || clips_.back().size.y <= 0)) return;  // clipped away
  BeginCommand(texture);
  // Taken before the vertices are added: a mesh's indices count from its own first vertex, so with
  // 8 vertices present, index 2 becomes 10.
  auto base = static_cast<uint32_t>(out_.vertices.size());
  for (const auto& v : vertices) {
    Color c = v.color;
    c.a *= alpha_;
    out_.vertices.push_back(render::Vertex2D{ToPixels(v.position), v.uv, PackColor(c)});
  }
  for (uint32_t i : indices) out_.indices.push_back(base + i);
  out_.commands.back().indexCount += static_cast<uint32_t>(indices.size());
}

}  // namespace engine::ui
