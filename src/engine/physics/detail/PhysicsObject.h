// Private to the physics folder: what the physics world knows about one Bullet collision object, namely which colliders
// it carries and which body it belongs to. Every Bullet object of the world points to one through its user pointer.
#pragma once

#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine::physdetail {

class BodyProxy;
class ColliderProxy;

class PhysicsObject {
 public:
  enum class Kind {
    Static,    ///< a collider without a body; moved only by its transform
    Attached,  ///< a trigger or triangle mesh that follows a body as its own object
    Body,      ///< a body, carrying its solid colliders as the children of one compound shape
  };

  explicit PhysicsObject(Kind kind) : kind(kind) {}

  static PhysicsObject* Of(const btCollisionObject* object) {
    return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
  }

  /// The collider that a contact or hit with this sub-shape index belongs to.
  ColliderProxy* ColliderAt(int index) const {
    if (colliders.empty()) return nullptr;
    if (kind != Kind::Body || index < 0 || static_cast<size_t>(index) >= colliders.size()) return colliders.front();
    return colliders[static_cast<size_t>(index)];
  }
  /// Whether any carried collider is a trigger.
  bool HasTrigger() const;
  /// A body that the simulation moves (neither kinematic nor out of the world).
  bool IsDynamicBody() const;
  /// Whether pairs with this object must be worked out in `step` even when the other side rests.
  bool IsAwake(uint64_t step) const;

  Kind kind;
  btCollisionObject* object = nullptr;
  BodyProxy* body = nullptr;  // a Body's own proxy, or the body an Attached object follows
  std::vector<ColliderProxy*> colliders;
  uint64_t stirredStep = 0;  // moved, made or changed for this step
};

}  // namespace engine::physdetail
