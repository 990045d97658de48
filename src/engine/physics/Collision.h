// What a contact event tells each side: the other collider and body, the points of contact and how fast the
// two met. Each side gets its own copy, with normals pointing out of the other collider towards itself.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0.0f};
  /// Unit normal out of the other collider, towards the receiver.
  glm::vec3 normal{0.0f};
  /// Below 0 when the colliders overlap, in metres.
  float separation = 0.0f;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

struct Collision {
  /// The other side.
  Ref<Collider> collider;
  /// The other side's body; empty for a collider without one.
  Ref<Rigidbody> rigidbody;
  std::vector<ContactPoint> contacts;
  /// The receiver's velocity minus the other's, in metres per second.
  glm::vec3 relativeVelocity{0.0f};
  /// The impulse that kept the two apart in the step, in newton-seconds, pointing towards the receiver.
  glm::vec3 impulse{0.0f};

  /// The other side's object. Throws EmptyRef when the other collider is gone.
  Object& GetObject() const;
};

}  // namespace engine
