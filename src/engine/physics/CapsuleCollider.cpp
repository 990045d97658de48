/*
 * Keeps a capsule's radius, height and axis, and derives its physics shape and world bounds from
 * them. Both go through ScaledDimensions, so they agree on how scale applies, and each setter
 * reports the change through ShapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/detail/Shape.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  if (!(radius >= 0) || !std::isfinite(radius)) {
    throw std::invalid_argument("a capsule collider needs a radius of 0 or more");
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!(height >= 0) || !std::isfinite(height)) {
    throw std::invalid_argument("a capsule collider needs a height of 0 or more");
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  axis_ = axis;
  ShapeChanged();
}

// Mirrored scales count as positive. With radius 0.5, height 2, axis Y and scale (3, 1, 2), the
// radius becomes 1.5 and the half height rises from 1 to 1.5, leaving a segment of 0: a sphere.
void CapsuleCollider::ScaledDimensions(Vec3 scale, float& radius, float& halfSegment) const {
  int along = static_cast<int>(axis_);
  Vec3 s = glm::abs(scale);
  radius = radius_ * std::max(s[(along + 1) % 3], s[(along + 2) % 3]);
  float halfHeight = std::max(height_ * s[along] * 0.5f, radius);
  halfSegment = halfHeight - radius;
}

std::unique_ptr<physdetail::Shape> CapsuleCollider::BuildShape(Vec3 scale) const {
  float radius = 0, halfSegment = 0;
  ScaledDimensions(scale, radius, halfSegment);
  return physdetail::Shape::Capsule(static_cast<int>(axis_), radius, 2.0f * (halfSegment + radius));
}

render::Bounds CapsuleCollider::ComputeBounds() const {
  float radius = 0, halfSegment = 0;
  ScaledDimensions(transform().LossyScale(), radius, halfSegment);
  Vec3 local{0.0f};
  local[static_cast<int>(axis_)] = 1.0f;
  Vec3 along = transform().Rotation() * local;
  // The box around the turned centre segment, widened by the radius on every side.
  return Around(WorldCenter(), glm::abs(along) * halfSegment + Vec3(radius));
}

}  // namespace engine
