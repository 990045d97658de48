/*
 * Follows a hit's collider reference to its body, object and transform.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* RaycastHit::GetRigidbody() const {
  // TryGet lets a collider that is gone yield nullptr here instead of throwing.
  Collider* c = collider.TryGet();
  return c != nullptr ? c->AttachedRigidbody() : nullptr;
}

Object& RaycastHit::GetObject() const {
  return collider.Get().GetObject();
}

Transform& RaycastHit::transform() const {
  return collider.Get().transform();
}

}  // namespace engine
