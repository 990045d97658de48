/*
 * Turns clip events into aimed shots. Each handler picks a launch point, works out an aim from the
 * mob's target and then takes one of two paths: ProjectileAttack builds its template directly and
 * pushes the body, while ProjectileAttackNoGravity goes through HostTarget and Fire, which sends
 * the shot and hands the same values to ProjectileController. The free functions hold the shared
 * ballistics and keep no state. OnCreate has to run first, since it finds the mob and binds the
 * events.
 */
#include "combat/projectiles/ProjectileAttack.h"

#include <algorithm>
#include <cmath>

#include "combat/mobs/Mob.h"
#include "combat/projectiles/EnemyProjectile.h"
#include "combat/projectiles/ProjectileController.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "items/registry/InventoryItem.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerSend.h"

namespace borl {
namespace {

// The steepest launch: at 90 degrees the arc has no horizontal reach at all.
constexpr float kSteepestAngle = 89;
// Distances up to this many units count as zero, which keeps the helpers from dividing by them or
// normalising a null vector.
constexpr float kNoReach = 1e-4f;

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

// Signed, so below 0 for a downward pull; FindLaunchVelocity relies on that sign to get a positive
// square.
float Gravity() {
  return engine::PhysicsWorld::Get().Gravity().y;
}

/// The horizontal velocity of `target`'s body; zero for a target without one.
glm::vec3 FlatVelocity(engine::Object& target) {
  auto* body = target.Get<engine::Rigidbody>();
  return body != nullptr ? Flat(body->Velocity()) : glm::vec3(0);
}

glm::vec3 TowardsOrForward(glm::vec3 from, glm::vec3 to) {
  glm::vec3 d = to - from;
  return glm::length(d) > kNoReach ? glm::normalize(d) : glm::vec3(0, 0, 1);
}

}  // namespace

glm::vec3 FindLaunchVelocity(glm::vec3 from, glm::vec3 target, float launchAngle, float gravity) {
  glm::vec3 flat(target.x, from.y, target.z);
  float range = glm::distance(from, flat);
  float t = std::tan(glm::radians(launchAngle));
  // Speed v for which the arc of slope t through `from` passes through the target:
  // dy = R t - g' R^2 / (2 v^2) with g' = -gravity.
  float v2 = range * (range * gravity) / ((target.y - from.y - range * t) * 2);
  // v is the horizontal part of the velocity; the vertical part is t times it. From the origin to
  // a level target 10 away at 45 degrees under gravity -10, v2 is -1000 / -20 = 50, so v is about
  // 7.07 both forward and up. A target 12 high at the same range makes the divisor +4, v2 -250 and
  // the root NaN.
  float v = std::sqrt(v2);
  // Beyond reach at this angle the square root has no answer; the shot then goes straight at the target.
  if (range <= kNoReach || !std::isfinite(v)) return TowardsOrForward(from, target);
  glm::vec3 forward = (flat - from) / range;
  return forward * v + glm::vec3(0, t * v, 0);
}

float ElevationAngle(glm::vec3 from, glm::vec3 target) {
  glm::vec3 d = target - from;
  float length = glm::length(d);
  if (length <= kNoReach) return 0;
  // Rounding can push the ratio just past 1, where asin returns NaN, hence the clamp. A target 3
  // up and 4 across is 5 away, and asin(0.6) gives about 36.9 degrees.
  return glm::degrees(std::asin(std::clamp(d.y / length, -1.0f, 1.0f)));
}

float ShotAngle(float launchAngle, bool useLowestLaunchAngle, glm::vec3 from, glm::vec3 target) {
  float angle = useLowestLaunchAngle ? launchAngle + ElevationAngle(from, target) : launchAngle;
  // With an authored 40 degrees and the elevation added, a target seen 30 degrees up gives 70, and
  // one seen 60 up gives 100, which is cut to 89; just past 90 the tangent turns negative.
  return std::min(angle, kSteepestAngle);
}

// --- the lobbing thrower ---

void ProjectileAttack::OnCreate() {
  mob = GetObject().GetInParent<Mob>();
  OnMessage("SpawnProjectile", &ProjectileAttack::SpawnProjectile);
}

void ProjectileAttack::SpawnProjectile() {
  if (!projectile || !mob || !mob->target) return;
  engine::Transform& from = spawnPos ? spawnPos->transform() : transform();
  glm::vec3 origin = from.Position();
  glm::vec3 aim = mob->target->transform().Position();
  float angle = ShotAngle(launchAngle, useLowestLaunchAngle, origin, aim);
  glm::vec3 v = FindLaunchVelocity(origin, aim, angle, Gravity());
  engine::Object& thrown = engine::Object::Instantiate(projectile, origin);
  if (auto* shot = thrown.Get<EnemyProjectile>()) {
    shot->damage = static_cast<int32_t>(mob->multiplier * static_cast<float>(shot->damage));
  }
  auto* body = thrown.Get<engine::Rigidbody>();
  if (body == nullptr) return;
  // One physics step of this force gives the body velocity v.
  body->AddForce(v * body->Mass() / engine::Time::FixedDeltaTime());
  body->SetAngularVelocity(angularVel);
}

// --- the host's item shots ---

void ProjectileAttackNoGravity::OnCreate() {
  mob = GetObject().GetInParent<Mob>();
  OnMessage("SpawnProjectile", &ProjectileAttackNoGravity::SpawnProjectile);
  OnMessage("SpawnPredictedWarningAttack", &ProjectileAttackNoGravity::SpawnPredictedWarningAttack);
  OnMessage("SpawnProjectilePredictionTrajectory", &ProjectileAttackNoGravity::SpawnProjectilePredictionTrajectory);
  OnMessage("SpawnProjectilePredictNextPosition", &ProjectileAttackNoGravity::SpawnProjectilePredictNextPosition);
}

// The clip plays on every peer, so each handler asks here first; a null result ends the shot on
// all but the host.
engine::Object* ProjectileAttackNoGravity::HostTarget() const {
  if (!LocalClient::serverOwner || !mob) return nullptr;
  return mob->target.TryGet();
}

void ProjectileAttackNoGravity::Fire(glm::vec3 pos, glm::vec3 dir, float force, const InventoryItem& item) {
  int32_t mobId = mob ? mob->id : -1;
  ServerSend::MobSpawnProjectile(pos, dir, force, item.id, mobId);
  if (auto* controller = ProjectileController::Instance.TryGet()) {
    controller->SpawnMobProjectile(pos, dir, force, item.id, mobId);
  }
}

void ProjectileAttackNoGravity::SpawnProjectile() {
  engine::Object* target = HostTarget();
  if (target == nullptr || projectile == nullptr || !projectile->bowComponent) return;
  glm::vec3 from = spawnPos ? spawnPos->transform().Position() : transform().Position();
  glm::vec3 aim = target->transform().Position() + glm::vec3(0, kAimAbove, 0);
  Fire(from, TowardsOrForward(from, aim), projectile->bowComponent->projectileSpeed * attackForce, *projectile);
}

void ProjectileAttackNoGravity::SpawnPredictedWarningAttack() {
  engine::Object* target = HostTarget();
  if (target == nullptr || warningAttack == nullptr || !warningAttack->bowComponent) return;
  // Only the horizontal velocity counts, so a jump does not shift the marker further: at 4 units
  // per second and 1.5 seconds to impact it appears 6 units ahead.
  glm::vec3 spot = target->transform().Position() + FlatVelocity(*target) * warningAttack->bowComponent->timeToImpact;
  Fire(spot, glm::vec3(0), 0, *warningAttack);
}

void ProjectileAttackNoGravity::SpawnProjectilePredictionTrajectory() {
  engine::Object* target = HostTarget();
  auto* controller = ProjectileController::Instance.TryGet();
  if (target == nullptr || projectile == nullptr || controller == nullptr) return;
  glm::vec3 from = spawnPos ? spawnPos->transform().Position() : transform().Position();
  glm::vec3 aim = target->transform().Position();
  float angle = ShotAngle(launchAngle, useLowestLaunchAngle, from, aim);
  glm::vec3 v = FindLaunchVelocity(from, aim, angle, Gravity());
  float speed = glm::length(v);
  float force = controller->TemplateMass(*projectile) * speed / engine::Time::FixedDeltaTime();
  Fire(from, speed > 0 ? v / speed : v, force, *projectile);
}

void ProjectileAttackNoGravity::SpawnProjectilePredictNextPosition() {
  engine::Object* target = HostTarget();
  if (target == nullptr || predictionProjectile == nullptr || !predictionProjectile->bowComponent) return;
  glm::vec3 from = predictionPos ? predictionPos->transform().Position() : transform().Position();
  glm::vec3 there = target->transform().Position();
  float speed = predictionProjectile->bowComponent->projectileSpeed;
  // A single estimate from the present distance, not solved again for the moved target: 20 units
  // at speed 10 take 2 seconds, so a target moving at 3 is led by 6. Speed 0 gives no lead.
  float flight = speed > 0 ? glm::distance(there, from) / speed : 0;
  glm::vec3 ahead = there + FlatVelocity(*target) * flight;
  // Not normalised: the projectile's own template flies it along this heading.
  Fire(from, ahead - from, 0, *predictionProjectile);
}

}  // namespace borl
