/*
 * Drives a wave over the ground at its item's projectile speed; a first wave also spawns four side
 * waves at fixed yaws. Each update sets the velocity anew, then corrects the height, then eases
 * the visual blade into the slope. Ground holding and damage inheritance come from the rolling
 * rock's helpers. Without a rigidbody the updates do nothing, tilt included.
 */
#include "combat/bosses/GroundSwordAttack.h"

#include <algorithm>

#include "combat/bosses/GroundRollAttack.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "items/registry/BowComponent.h"
#include "items/registry/InventoryItem.h"

namespace borl {

float GroundSwordAttack::Speed() const {
  // Without an item or its bow settings the wave stands still; the speed field is not consulted.
  return projectile != nullptr && projectile->bowComponent ? projectile->bowComponent->projectileSpeed : 0;
}

void GroundSwordAttack::OnStart() {
  engine::log::Error("Spawned");
  glm::vec3 forward = transform().Forward();
  glm::vec3 flat(forward.x, 0, forward.z);
  // A wave facing straight up or down has no flat direction, and normalising a zero vector would
  // give NaN.
  glm::vec3 velocity = glm::length(flat) > 0 ? glm::normalize(flat) * Speed() : glm::vec3(0);
  if (rb) {
    rb->SetVelocity(velocity);
    rb->SetAngularVelocity(glm::vec3(0));
  }
  rollAxis = glm::cross(velocity, glm::vec3(0, 1, 0));
  if (auto* collider = GetObject().Get<engine::Collider>()) collider->SetEnabled(true);
  if (!child) SpawnSides();
}

void GroundSwordAttack::SpawnSides() {
  if (!rollPrefab) return;
  auto* own = GetObject().Get<engine::Collider>();
  glm::vec3 euler = transform().EulerAngles();
  for (float yaw : kSideYaws) {
    engine::Object& side =
        engine::Object::Instantiate(rollPrefab, transform().Position(), engine::Euler(euler.x, euler.y + yaw, euler.z));
    // The mark has to be in place before the side wave's OnStart, which spawns sides for any
    // unmarked wave.
    if (auto* wave = side.Get<GroundSwordAttack>()) wave->child = true;
    InheritDamage(GetObject(), side);
    auto* theirs = side.Get<engine::Collider>();
    if (own != nullptr && theirs != nullptr) engine::PhysicsWorld::Get().IgnoreCollision(*own, *theirs);
  }
}

void GroundSwordAttack::OnUpdate() {
  if (!rb) return;
  // Written every frame, so drag or a bump cannot slow the wave for long, and a turn of the object
  // steers it.
  rb->SetVelocity(transform().Forward() * Speed());
  HoldOnGround(*rb, transform(), whatIsGround, kRayAbove, kRayLength);
  TiltToSlope();
}

void GroundSwordAttack::TiltToSlope() {
  if (!rollRock) return;
  glm::vec3 p = transform().Position();
  auto hit = engine::PhysicsWorld::Get().Raycast(p + glm::vec3(0, kTiltRayAbove, 0), glm::vec3(0, -1, 0),
                                                 kTiltRayLength, whatIsGround);
  if (!hit) return;
  // Signed angle from up to the ground's normal about the wave's right axis.
  glm::vec3 right = transform().Right();
  glm::vec3 up(0, 1, 0);
  // Dropping the part of the normal along the right axis leaves the pitch alone. With right at +x
  // and a normal of (0, 0.866, -0.5), the cross product is (-0.5, 0, 0) and the angle is
  // atan2(-0.5, 0.866), or -30 degrees.
  glm::vec3 n = glm::normalize(hit->normal - right * glm::dot(hit->normal, right));
  float angle = glm::degrees(std::atan2(glm::dot(glm::cross(up, n), right), glm::dot(up, n)));
  auto& blade = rollRock->transform();
  glm::vec3 current = blade.EulerAngles();
  // A 0.02 second frame covers 0.3 of the remaining turn; the clamp keeps a long frame from
  // overshooting.
  float t = std::clamp(kTiltRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
  blade.SetRotation(engine::Slerp(blade.Rotation(), engine::Euler(angle, current.y, current.z), t));
}

}  // namespace borl
