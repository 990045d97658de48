/*
 * Resolves a contact's collider reference to the object that carries it.
 */
#include "engine/physics/Collision.h"

#include "engine/physics/Collider.h"

namespace engine {

Object& Collision::GetObject() const {
  return collider.Get().GetObject();
}

}  // namespace engine
