/*
 * Answers whether a Bullet object carries a trigger, is moved by the simulation, or needs its
 * pairs worked out.
 */
#include "engine/physics/detail/PhysicsObject.h"

#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/ColliderProxy.h"

namespace engine::physdetail {

bool PhysicsObject::HasTrigger() const {
  for (const ColliderProxy* c : colliders) {
    if (c->IsTrigger()) return true;
  }
  return false;
}

bool PhysicsObject::IsDynamicBody() const {
  return kind == Kind::Body && !body->IsKinematic();
}

bool PhysicsObject::IsAwake(uint64_t step) const {
  // A stir marked for a later step counts too, hence not a plain equality.
  if (stirredStep >= step) return true;
  return IsDynamicBody() && object->isActive();
}

}  // namespace engine::physdetail
