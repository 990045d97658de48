/*
 * Three components that work from the flat direction between a mob and its target. One gradually
 * turns a mob that is standing and not attacking, one snaps it round during a ranged attack, and
 * one only computes a bearing without turning anything.
 */
#include "combat/mobs/RotateTowardsPlayer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "combat/mobs/Mob.h"
#include "engine/math/Rotation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace borl {
namespace {

// Shorter vectors count as having no direction, since normalising a zero vector gives no usable
// result.
constexpr float kNoDirection = 1e-4f;

/// The rotation that faces `mob`'s target in the ground plane; none when the target stands on the mob.
std::optional<engine::Quat> FacingTarget(Mob& mob) {
  glm::vec3 to = mob.target->transform().Position() - mob.transform().Position();
  to.y = 0;
  if (glm::length(to) < kNoDirection) return std::nullopt;
  return engine::LookRotation(glm::normalize(to));
}

}  // namespace

void RotateTowardsPlayer::OnCreate() {
  mob = GetObject().Get<Mob>();
}

void RotateTowardsPlayer::OnUpdate() {
  if (!mob || !mob->target || mob->attacking) return;
  // A mob on the move is left alone; one without an agent counts as standing.
  if (mob->agent && glm::length(mob->agent->Velocity()) >= kStandingSpeed) return;
  auto goal = FacingTarget(*mob);
  if (!goal) return;
  // A frame longer than 1 / kTurnRate seconds would give a share above 1 and carry the turn past
  // the goal.
  float t = std::clamp(kTurnRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
  transform().SetRotation(engine::Slerp(transform().Rotation(), *goal, t));
}

void MobLookAtPlayer::OnCreate() {
  mob = GetObject().Get<Mob>();
  if (head) defaultHeadRotation = engine::EulerAngles(head->transform().LocalRotation());
  if (torso) defaultTorsoRotation = engine::EulerAngles(torso->transform().LocalRotation());
}

void MobLookAtPlayer::OnLateUpdate() {
  if (!lookAtPlayer || !mob || !mob->target) return;
  glm::vec3 to = mob->target->transform().Position() - transform().Position();
  glm::vec3 facing = transform().Forward();
  to.y = 0;
  facing.y = 0;
  if (glm::length(to) < kNoDirection || glm::length(facing) < kNoDirection) return;
  to = glm::normalize(to);
  facing = glm::normalize(facing);
  // Positive towards +x when facing +z: facing (0, 0, 1) with the target along (1, 0, 0) gives
  // atan2(1, 0), or 90 degrees.
  bearing = glm::degrees(std::atan2(facing.z * to.x - facing.x * to.z, glm::dot(facing, to)));
}

void RotateWhenRangedAttack::OnCreate() {
  mob = GetObject().Get<Mob>();
}

void RotateWhenRangedAttack::OnLateUpdate() {
  if (!mob || !mob->target || !mob->IsRangedAttacking()) return;
  if (auto goal = FacingTarget(*mob)) transform().SetRotation(*goal);
}

}  // namespace borl
