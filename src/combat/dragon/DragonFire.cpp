/*
 * Runs a fire breath with two components. RotateNeck spawns the breath when enabled, then in each
 * late step eases neck and head towards the mob's target, or back to the start pose once done is
 * set, and carries the breath along at the mouth. DragonFire times the breath's collider and keeps
 * re-arming its HitboxDamage, so a player who stays in the fire is hurt repeatedly.
 */
#include "combat/dragon/DragonFire.h"

#include <algorithm>
#include <cmath>

#include "combat/damage/HitboxDamage.h"
#include "combat/mobs/Mob.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace borl {
namespace {

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

float Rate(float perSecond) {
  return std::clamp(perSecond * engine::Time::DeltaTime(), 0.0f, 1.0f);
}

/// Euler angles folded into -180..180, so that eased angles take the short way.
glm::vec3 Signed(glm::vec3 degrees) {
  // Expects angles from 0 to 360: 350 becomes -10, while 180 stays as it is.
  for (int i = 0; i < 3; ++i) {
    if (degrees[i] > 180) degrees[i] -= 360;
  }
  return degrees;
}

}  // namespace

// --- the neck ---

void RotateNeck::OnCreate() {
  mob = GetObject().GetInParent<Mob>();
}

void RotateNeck::OnEnable() {
  // The start pose is kept in oldRot and oldHeadRot as well, as the goal of the return.
  desiredRot = oldRot = engine::Euler(neckStart);
  desiredHeadRot = oldHeadRot = engine::Euler(headStart);
  done = false;
  // A reset left from an earlier enabling would end this breath's aiming too soon.
  CancelInvoke(&RotateNeck::ResetNeck);
  Invoke(&RotateNeck::ResetNeck, kFollowTime);
  if (fireBreathPrefab) {
    glm::vec3 at = head ? head->transform().Position() : transform().Position();
    currentBreath = engine::Object::Instantiate(fireBreathPrefab, at);
    // The volume spares the dragon and burns as hard as the dragon is strong.
    if (mob) {
      for (auto* volume : currentBreath->GetAllInChildren<HitboxDamage>(true)) {
        volume->owner = mob->GetObject().Root();
        volume->baseDamage = static_cast<int32_t>(mob->multiplier * static_cast<float>(volume->baseDamage));
      }
    }
  }
}

float RotateNeck::YawTo(glm::vec3 target) const {
  if (!neckForward) return 0;
  const engine::Transform& from = neckForward->transform();
  glm::vec3 ahead = Flat(from.Forward());
  glm::vec3 to = Flat(target - from.Position());
  // A target straight above or below leaves no horizontal direction, and normalizing a zero vector
  // would give NaN, so the neck aims straight ahead.
  if (glm::length(ahead) < 1e-5f || glm::length(to) < 1e-5f) return 0;
  ahead = glm::normalize(ahead);
  to = glm::normalize(to);
  // The cross product's y gives the side and the dot product the front or back, so atan2 yields a
  // signed angle: ahead +z with the target at +x gives 1 and 0, hence 90 degrees before the clamp.
  float yaw = glm::degrees(std::atan2(glm::cross(ahead, to).y, glm::dot(ahead, to)));
  return std::clamp(yaw, -kMostYaw, kMostYaw);
}

float RotateNeck::PitchFor(float distance) {
  // Grows linearly with distance from kPitchLeast at 0 until it is held at kPitchMost.
  return std::clamp(kPitchPerUnit * distance + kPitchLeast, kPitchLeast, kPitchMost);
}

void RotateNeck::OnLateUpdate() {
  if (!neck || !realHead) return;
  if (!done) {
    // With no target nothing is applied in this step; desiredRot and desiredHeadRot keep their
    // values, and the easing resumes from them.
    if (!mob || !mob->target) return;
    glm::vec3 target = mob->target->transform().Position();
    glm::vec3 current = Signed(neck->transform().LocalEulerAngles());
    // Only the yaw is replaced; pitch and roll are taken from the neck's present pose.
    glm::quat neckGoal = engine::Euler(current.x, YawTo(target), current.z);
    desiredRot = engine::Slerp(desiredRot, neckGoal, Rate(kNeckRate));
    float pitch = PitchFor(glm::distance(realHead->transform().Position(), target));
    glm::quat headGoal = engine::Euler(headStart.x + pitch, headStart.y, headStart.z);
    desiredHeadRot = engine::Slerp(desiredHeadRot, headGoal, Rate(kHeadRate));
  } else {
    desiredRot = engine::Slerp(desiredRot, oldRot, Rate(kReturnRate));
    desiredHeadRot = engine::Slerp(desiredHeadRot, oldHeadRot, Rate(kReturnRate));
  }
  Apply();
}

void RotateNeck::Apply() {
  neck->transform().SetLocalRotation(desiredRot);
  realHead->transform().SetLocalRotation(desiredHeadRot);
  auto* breath = currentBreath.TryGet();
  if (breath == nullptr || !head) return;
  const engine::Transform& mouth = head->transform();
  breath->transform().SetPosition(mouth.Position());
  // The fire leaves along the mouth's up axis, not its forward.
  breath->transform().SetRotation(engine::LookRotation(mouth.Up()));
}

// --- the breath's volume ---

void DragonFire::OnCreate() {
  c = GetObject().Get<engine::Collider>();
  hitbox = GetObject().Get<HitboxDamage>();
  if (auto* collider = c.TryGet()) collider->SetEnabled(false);
  InvokeRepeating(&DragonFire::ResetHitbox, kRehit, kRehit);
  Invoke(&DragonFire::Open, kOpenAfter);
  // Both delays count from creation, so the sum leaves the collider open for kOpenFor seconds.
  Invoke(&DragonFire::Close, kOpenAfter + kOpenFor);
}

void DragonFire::ResetHitbox() {
  // Emptying the hit list lets the volume's OnTriggerStay hurt what is still inside.
  if (auto* volume = hitbox.TryGet()) volume->Reset();
}

void DragonFire::Open() {
  if (auto* collider = c.TryGet()) collider->SetEnabled(true);
}

void DragonFire::Close() {
  if (auto* collider = c.TryGet()) collider->SetEnabled(false);
}

void DragonFire::OnLateUpdate() {
  engine::Object* parent = GetObject().Parent();
  if (parent == nullptr) return;
  // Only the parent's heading is taken, so the volume stays level however far the breath tilts up
  // or down.
  float yaw = engine::Yaw(parent->transform().Forward());
  transform().SetRotation(engine::Euler(0, yaw, 0));
}

}  // namespace borl
