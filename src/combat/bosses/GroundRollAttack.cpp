/*
 * Launches a rock along the flat part of its facing, and a first rock also spawns two side rocks
 * as it starts. From then on physics carries it forward, while each update pulls its height back
 * to the ground and spins the visual rock. The two free functions also serve the sword waves.
 */
#include "combat/bosses/GroundRollAttack.h"

#include "combat/damage/HitboxDamage.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace borl {

bool HoldOnGround(engine::Rigidbody& body, engine::Transform& at, engine::LayerMask ground, float above, float length) {
  glm::vec3 p = at.Position();
  // The length counts from the raised start: with 50 above and 100 long, a body at y = 3 is probed
  // from y = 53 down to y = -47.
  auto hit = engine::PhysicsWorld::Get().Raycast(p + glm::vec3(0, above, 0), glm::vec3(0, -1, 0), length, ground);
  if (!hit) return false;
  body.MovePosition(glm::vec3(p.x, hit->point.y, p.z));
  return true;
}

void InheritDamage(engine::Object& parent, engine::Object& side) {
  auto* source = parent.GetInChildren<HitboxDamage>(true);
  if (source == nullptr) return;
  for (auto* volume : side.GetAllInChildren<HitboxDamage>(true)) {
    volume->baseDamage = source->baseDamage;
    volume->owner = source->owner;
  }
}

void GroundRollAttack::OnStart() {
  glm::vec3 forward = transform().Forward();
  glm::vec3 velocity = glm::vec3(forward.x, 0, forward.z) * speed;
  if (rb) rb->SetVelocity(velocity);
  // Facing +z at speed 60 gives (-60, 0, 0): the length keeps the speed, so a rollSpeed of 10
  // spins the rock 600 degrees a second.
  rollAxis = glm::cross(velocity, glm::vec3(0, 1, 0));
  if (auto* collider = GetObject().Get<engine::Collider>()) collider->SetEnabled(true);
  if (!child) SpawnSides();
}

void GroundRollAttack::SpawnSides() {
  if (!rollPrefab) return;
  auto* own = GetObject().Get<engine::Collider>();
  glm::vec3 euler = transform().EulerAngles();
  for (float yaw : {-kSideYaw, kSideYaw}) {
    engine::Object& side =
        engine::Object::Instantiate(rollPrefab, transform().Position(), engine::Euler(euler.x, euler.y + yaw, euler.z));
    // Must be set before the side rock's OnStart runs, or that rock could fan out in turn.
    if (auto* roll = side.Get<GroundRollAttack>()) roll->child = true;
    InheritDamage(GetObject(), side);
    auto* theirs = side.Get<engine::Collider>();
    // Both start at the same position, so their colliders would otherwise meet at once.
    if (own != nullptr && theirs != nullptr) engine::PhysicsWorld::Get().IgnoreCollision(*own, *theirs);
  }
}

void GroundRollAttack::OnUpdate() {
  if (rb) HoldOnGround(*rb, transform(), whatIsGround, kRayAbove, kRayLength);
  // A zero axis, left by a rock without flat speed, cannot be normalised below.
  if (!rollRock || glm::length(rollAxis) <= 0) return;
  // The axis is given in the world; the spin is applied in the rock's parent space.
  float degrees = glm::length(rollAxis) * rollSpeed * engine::Time::DeltaTime();
  glm::vec3 axis = transform().InverseTransformDirection(glm::normalize(rollAxis));
  auto& rock = rollRock->transform();
  rock.SetLocalRotation(engine::AngleAxis(degrees, axis) * rock.LocalRotation());
}

}  // namespace borl
