#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/detail/Shape.h"

namespace engine {

void BoxCollider::SetSize(Vec3 size) {
  if (!glm::all(glm::greaterThanEqual(size, Vec3(0.0f))) || !std::isfinite(size.x + size.y + size.z)) {
    throw std::invalid_argument("a box collider needs a finite size of 0 or more");
  }
  size_ = size;
  ShapeChanged();
}

std::unique_ptr<physdetail::Shape> BoxCollider::BuildShape(Vec3 scale) const {
  return physdetail::Shape::Box(0.5f * size_ * glm::abs(scale));
}

render::Bounds BoxCollider::ComputeBounds() const {
  // The box turned into the world: each world axis gets the absolute sum of the box's axes along it.
  const Mat4& m = transform().LocalToWorld();
  Vec3 half = 0.5f * size_;
  Vec3 extents{0.0f};
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vec3(m[axis])) * half[axis];
  return Around(WorldCenter(), extents);
}

}  // namespace engine
