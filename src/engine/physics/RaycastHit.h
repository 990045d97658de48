// One thing that a ray or a sweep met.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};
  /// Unit normal of the surface hit, facing the ray.
  glm::vec3 normal{0.0f};
  /// From the origin along the direction, in metres; 0 for a sweep that started overlapping.
  float distance = 0.0f;
  Ref<Collider> collider;
  /// The triangle of a mesh collider that was hit, else -1.
  int triangleIndex = -1;

  /// The body the collider belongs to, or nullptr.
  Rigidbody* GetRigidbody() const;
  /// The collider's object. Throws EmptyRef when the collider is gone.
  Object& GetObject() const;
  Transform& transform() const;
};

}  // namespace engine
