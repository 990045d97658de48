/*
 * Steers a beam in the late step: its end eases towards the target, a ray cuts it short at an
 * obstacle, and the particles and line are stretched to the resulting length. Enabling takes the
 * target from the mob and schedules both the repeating damage effect and the stop. Stopping makes
 * the beam its own target, so the same late step that extended it draws it back in.
 */
#include "combat/damage/LaserTest.h"

#include "combat/damage/HitboxDamage.h"
#include "combat/hit/Hitable.h"
#include "combat/mobs/Mob.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"

namespace borl {

void LaserTest::OnCreate() {
  if (auto* line = lr.TryGet()) {
    // Local points let the line move and turn with this object; ShapeBeam then has only the length
    // to set.
    line->useWorldSpace = false;
    line->points.assign(2, glm::vec3(0));
  }
  mob = GetObject().Root().Get<Mob>();
}

void LaserTest::OnEnable() {
  // Starting at the source makes the beam reach out afresh each time instead of resuming where it
  // last ended.
  currentPos = transform().Position();
  target = mob ? mob->target : engine::Ref<engine::Object>();
  // Without a target the beam goes out again in its first late step.
  if (!target) return;
  // A stop still pending from an earlier switching on would cut this beam short.
  CancelInvoke(&LaserTest::StopLaser);
  Invoke(&LaserTest::StopLaser, kBeamSeconds);
  if (hitParticles) hitParticles->SetActive(true);
  CancelInvoke(&LaserTest::DamageEffect);
  InvokeRepeating(&LaserTest::DamageEffect, damageUpdateRate, damageUpdateRate);
}

void LaserTest::StopLaser() {
  // The beam shrinks back into its source.
  target = GetObject();
  if (hitParticles) hitParticles->SetActive(false);
  CancelInvoke(&LaserTest::DamageEffect);
}

void LaserTest::DamageEffect() {
  if (!damageFx || !hitParticles) return;
  engine::Object& fx =
      engine::Object::Instantiate(damageFx, hitParticles->transform().Position(), hitParticles->transform().Rotation());
  // The burn where the beam lands never hurts the mob whose beam it is.
  if (mob) {
    for (auto* volume : fx.GetAllInChildren<HitboxDamage>(true)) volume->owner = mob->GetObject().Root();
  }
}

void LaserTest::OnLateUpdate() {
  if (!hitable) {
    engine::log::Error("Stopping");
    if (sfx) sfx->SetActive(false);
    StopLaser();
    GetObject().SetActive(false);
    return;
  }
  if (!target) {
    GetObject().SetActive(false);
    return;
  }
  glm::vec3 from = transform().Position();
  // Covers a share of the remaining way each frame: at 0.02 s a frame the share is 0.3, so a
  // target 10 units off is approached by 3 units, then by 2.1.
  currentPos = engine::Lerp(currentPos, target->transform().Position(), engine::Time::DeltaTime() * kFollowRate);
  glm::vec3 forward = transform().Forward();
  float reach = glm::distance(from, currentPos);
  if (auto hit = engine::PhysicsWorld::Get().Raycast(from, forward, reach, whatIsHittable)) {
    currentPos = hit->point - forward * kHitInset;
    hitNormal_ = hit->normal;
    hitSomething = true;
  }
  if (targetParticles) targetParticles->transform().SetPosition(currentPos);
  glm::vec3 towards = target->transform().Position() - from;
  // Once StopLaser has made the beam its own target this vector is zero and gives no direction, so
  // the last facing stays.
  if (glm::length(towards) > 0) transform().SetRotation(engine::LookRotation(towards));
  ShapeBeam(glm::distance(from, currentPos));
  if (hitParticles) {
    hitParticles->transform().SetPosition(currentPos);
    hitParticles->transform().SetRotation(engine::LookRotation(hitNormal_));
  }
}

void LaserTest::ShapeBeam(float length) {
  if (auto* core = ps.TryGet()) {
    core->shape.type = engine::EmitShape::Box;
    core->shape.boxSize.z = length;
    core->transform().SetLocalPosition(glm::vec3(0, 0, length / 2));
  }
  if (auto* swirl = psSwirl.TryGet()) swirl->velocityOverLife.z = length / 2;
  if (auto* line = lr.TryGet()) {
    float scale = GetObject().Root().transform().LocalScale().x;
    // The points are local, so the world length is divided by the root's scale: 12 units under a
    // root scaled by 3 become 4. A zero scale is taken as 1 to avoid the division.
    line->points.assign({glm::vec3(0), glm::vec3(0, 0, length / (scale != 0 ? scale : 1))});
  }
}

}  // namespace borl
