/*
 * Sets the fireball moving once, at its start, and uses that same heading and speed to work out
 * where and when it will reach the ground, so the warning depends on the flight staying straight
 * and even.
 */
#include "combat/dragon/Fireball.h"

#include "combat/bosses/EnemyAttackIndicator.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "items/registry/BowComponent.h"
#include "items/registry/InventoryItem.h"

namespace borl {

void Fireball::OnStart() {
  if (auto* shape = model.TryGet()) {
    shape->transform().SetLocalRotation(shape->transform().LocalRotation() *
                                        engine::AngleAxis(kModelTurn, glm::vec3(0, 0, 1)));
  }
  float speed = fireball != nullptr && fireball->bowComponent ? fireball->bowComponent->projectileSpeed : 0;
  glm::vec3 heading = transform().Forward();
  if (auto* body = GetObject().Get<engine::Rigidbody>()) {
    body->SetVelocity(heading * speed);
    body->SetMaxAngularVelocity(kMostSpin);
    // The torque is computed from the launch spin, so this has to come before the spin is zeroed.
    body->AddRelativeTorque(kTumble * body->AngularVelocity());
    body->SetAngularVelocity(glm::vec3(0));
  }
  // A speed of zero also ends here, which keeps the division below valid: 120 units at speed 60
  // give a warning of 2 seconds.
  if (!warningFx || speed <= 0) return;
  auto hit = engine::PhysicsWorld::Get().Raycast(transform().Position(), heading, kWarningRay, whatIsGround);
  if (!hit) return;
  engine::Object& warning = engine::Object::Instantiate(warningFx, hit->point);
  if (auto* indicator = warning.Get<EnemyAttackIndicator>()) indicator->SetWarning(hit->distance / speed, kWarningSize);
}

}  // namespace borl
