/*
 * Turns one radius, multiplied by the largest scale factor, into both the physics shape and the
 * world bounds, so that the two agree.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/detail/Shape.h"

namespace engine {
namespace {
float LargestScale(Vec3 scale) {
  // Mirrored objects have negative factors, so sizes are compared: (-3, 1, 2) gives 3.
  Vec3 a = glm::abs(scale);
  return std::max({a.x, a.y, a.z});
}
}  // namespace

void SphereCollider::SetRadius(float radius) {
  if (!(radius >= 0) || !std::isfinite(radius))
    throw std::invalid_argument("a sphere collider needs a radius of 0 or more");
  radius_ = radius;
  ShapeChanged();
}

std::unique_ptr<physdetail::Shape> SphereCollider::BuildShape(Vec3 scale) const {
  return physdetail::Shape::Sphere(radius_ * LargestScale(scale));
}

render::Bounds SphereCollider::ComputeBounds() const {
  return Around(WorldCenter(), Vec3(radius_ * LargestScale(transform().LossyScale())));
}

}  // namespace engine
