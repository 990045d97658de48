/*
 * Registers lines and trails with the renderer while they are enabled, and records a trail's path
 * as timed points.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Time.h"

namespace engine {

void LineRenderer::OnEnable() {
  Renderer::Get().Add(*this);
}
void LineRenderer::OnDisable() {
  Renderer::Get().Remove(*this);
}

void TrailRenderer::OnEnable() {
  Renderer::Get().Add(*this);
  // A trail enabled again must not join up with its old path.
  points_.clear();
}
void TrailRenderer::OnDisable() {
  Renderer::Get().Remove(*this);
}

void TrailRenderer::OnLateUpdate() {
  const double now = Time::Now();
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  // Old points are dropped before this check, so a trail that stops emitting still runs out.
  if (!emitting) return;
  Vec3 p = transform().Position();
  // The distance is measured from the last stored point, so slow movement adds up until it reaches
  // the minimum.
  if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) {
    points_.push_back({p, now});
  }
}

}  // namespace engine
