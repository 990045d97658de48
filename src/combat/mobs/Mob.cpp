/*
 * Turns orders into movement and animation for one mob. Creation gathers the components, the
 * host's AI and the clip lengths that time each attack. Every frame then animates, runs the
 * subclass hook, drops footsteps and walks off the position correction, and the late update turns
 * the mob to a close target. Attack and Knockback each end through a delayed call, which a new one
 * cancels and restarts. Attack, SetDestination and Knockback share the agent's isStopped flag, so
 * the latest of them decides whether the mob walks.
 */
#include "combat/mobs/Mob.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobType.h"
#include "core/match/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr const char* kSpeedParameter = "Speed";
constexpr const char* kKnockbackParameter = "Knockback";
// The footstep accumulator: a step is due every kStepUnits / frequency, gathered at kStepRate per unit of speed.
constexpr float kStepUnits = 300;
constexpr float kStepRate = 50;
constexpr float kStepSpeedFactor = 3;
constexpr float kStepMostSpeed = 20;

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

}  // namespace

void Mob::SetId(int32_t value) {
  id = value;
  if (hitable) hitable->SetId(value);
}

bool Mob::IsRangedIndex(int32_t index) const {
  // With 5 clips of which 2 are ranged, indices 3 and 4 are ranged.
  return index >= static_cast<int32_t>(attackAnimations.size()) - nRangedAttacks;
}

void Mob::OnCreate() {
  hitable = GetObject().Get<HitableMob>();
  agent = GetObject().Get<engine::NavMeshAgent>();
  animator = GetObject().GetInChildren<engine::Animator>();
  if (agent) {
    if (mobType != nullptr) agent->speed = mobType->speed;
    defaulAngularSpeed = agent->angularSpeed;
  }
  // Only the host thinks for mobs; the dragon's own body adds its AI.
  if (LocalClient::serverOwner && mobType != nullptr) {
    switch (mobType->behaviour) {
      case MobType::MobBehaviour::Neutral:
        GetObject().Add<MobServerNeutral>();
        break;
      case MobType::MobBehaviour::Enemy:
        GetObject().Add<MobServerEnemy>();
        break;
      case MobType::MobBehaviour::EnemyMeleeAndRanged:
        GetObject().Add<MobServerEnemyMeleeAndRanged>();
        break;
      case MobType::MobBehaviour::Dragon:
        break;
    }
  }
  // Kept parallel to attackAnimations, because Attack uses one index for both. A missing clip or
  // animator therefore still adds an entry, of length 0.
  attackTimes.clear();
  for (const std::string& clip : attackAnimations) {
    float length = 0;
    if (animator) {
      try {
        length = animator->ClipLength(clip);
      } catch (const std::out_of_range&) {
        engine::log::Error("mob {}: no attack clip {}", GetObject().Name(), clip);
      }
    }
    attackTimes.push_back(length);
  }
}

void Mob::OnStart() {
  // The buff is read once, here, so multiplier has to be set before the mob starts.
  if (IsBuff()) transform().SetLocalScale(transform().LocalScale() * kBuffScale);
}

void Mob::SetSpeed(float factor) {
  // Computed from the type's speed, so calls do not compound: at a type speed of 4, a factor of
  // 0.5 and then 2 gives 8.
  if (agent && mobType != nullptr) agent->speed = mobType->speed * factor;
}

bool Mob::AgentOnMesh() const {
  return agent && agent->IsOnNavMesh();
}

void Mob::OnUpdate() {
  Animate();
  ExtraUpdate();
  Footsteps();
  CorrectionWalk();
}

void Mob::Animate() {
  if (!animator || !agent) return;
  float configured = agent->speed;
  float speed = glm::length(agent->Velocity());
  // The parameter is the share of the set speed actually walked, near 1 at full pace. A set speed
  // of 0 yields 0 instead of a division by zero.
  animator->SetFloat(kSpeedParameter, configured > 0 ? speed / configured : 0);
}

void Mob::Footsteps() {
  if (!footstepFx || !agent) return;
  auto* movement = PlayerMovement::Instance.TryGet();
  if (movement == nullptr || !movement->playerCam) return;
  glm::vec3 camera = movement->playerCam->transform().Position();
  if (glm::distance(camera, transform().Position()) > kFootstepDistance) return;
  float speed = glm::length(agent->Velocity());
  // At frequency 1 and speed 4 this gathers 12 * 50 = 600 a second against a threshold of 300, so
  // a step falls every half second. Frequency also divides the threshold, so doubling it makes
  // steps four times as frequent. Above a speed of about 6.7 the pace no longer rises.
  distance +=
      footstepFrequency * engine::Time::DeltaTime() * std::min(kStepSpeedFactor * speed, kStepMostSpeed) * kStepRate;
  if (distance > kStepUnits / footstepFrequency) {
    engine::Object::Instantiate(footstepFx, transform().Position());
    distance = 0;
  }
}

void Mob::CorrectionWalk() {
  float remaining = glm::length(offsetPosition);
  if (remaining <= 0) return;
  // Capped at what remains, so the walk cannot overshoot. The step is added to the current
  // position, which leaves the agent's own movement intact meanwhile. At syncSpeed 5 an offset of
  // 1 is gone in 0.2 seconds.
  float step = std::min(syncSpeed * engine::Time::DeltaTime(), remaining);
  glm::vec3 move = offsetDir * step;
  transform().SetPosition(transform().Position() + move);
  offsetPosition -= move;
  // What is left after the last step is rounding, not a correction.
  if (step >= remaining) offsetPosition = glm::vec3(0);
}

void Mob::OnLateUpdate() {
  if (!target || attacking || !agent) return;
  glm::vec3 to = Flat(target->transform().Position() - transform().Position());
  // Only a target inside the stopping distance is turned to here. One almost exactly above or
  // below gives no direction to look in.
  if (glm::length(to) >= agent->stoppingDistance || glm::length(to) < 1e-4f) return;
  engine::Quat goal = engine::LookRotation(glm::normalize(to));
  // A frame of 0.02 seconds covers 0.12 of the remaining turn; the clamp keeps a long frame from
  // turning past the goal.
  float t = std::clamp(kFaceTargetRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
  transform().SetRotation(engine::Slerp(transform().Rotation(), goal, t));
}

float Mob::TargetDistance() const {
  if (!target) return std::numeric_limits<float>::infinity();
  // Height counts: a target 3 ahead and 4 up is 5 away.
  return glm::distance(target->transform().Position(), transform().Position());
}

void Mob::SetPosition(glm::vec3 nextPosition) {
  // Measured from where the body stands now, so a newer position replaces the unfinished
  // correction and does not add to it.
  offsetPosition = nextPosition - transform().Position();
  float length = glm::length(offsetPosition);
  offsetDir = length > 0 ? offsetPosition / length : glm::vec3(0);
}

void Mob::Attack(int32_t targetPlayer, int32_t attackAnimationIndex) {
  if (attackAnimationIndex < 0 || static_cast<size_t>(attackAnimationIndex) >= attackAnimations.size()) return;
  engine::log::Info("attacking. stoponattack: {}", stopOnAttack ? "True" : "False");
  // Without stopOnAttack the mob walks on through its attack and IsAttacking stays false, so the
  // late update may still turn it.
  if (stopOnAttack) {
    if (agent) agent->isStopped = true;
    attacking = true;
  }
  currentAttackType = IsRangedIndex(attackAnimationIndex) ? AttackType::Ranged : AttackType::Melee;
  // The end of an earlier attack, if still pending, would otherwise cut this one short.
  CancelInvoke(&Mob::FinishAttacking);
  Invoke(&Mob::FinishAttacking, attackTimes[static_cast<size_t>(attackAnimationIndex)]);
  if (animator) animator->Play(attackAnimations[static_cast<size_t>(attackAnimationIndex)], -1, 0);
  targetPlayerId = targetPlayer;
}

void Mob::FinishAttacking() {
  attacking = false;
  currentAttackType = AttackType::Melee;
  if (AgentOnMesh()) agent->isStopped = false;
}

void Mob::SetDestination(glm::vec3 dest) {
  if (!AgentOnMesh()) return;
  // A target's body stands above the ground; its destination is the ground beneath. One scattered off the
  // island (into the sea) is walked towards as far as the ground goes.
  auto& navigation = engine::Runtime::Current().Service<engine::NavMesh>();
  auto ground = navigation.SamplePosition(dest, kDestinationSearch);
  if (!ground.hit || !agent->SetDestination(ground.position)) {
    agent->SetDestination(navigation.Raycast(transform().Position(), dest).position);
  }
  // This also releases the standstill that Attack set.
  agent->isStopped = false;
}

void Mob::SetTarget(int32_t targetId) {
  if (!AgentOnMesh()) return;
  // The id is stored even if it names no player, while target then stays as it was.
  targetPlayerId = targetId;
  auto player = GameManager::players.find(targetId);
  if (player != GameManager::players.end() && player->second) target = player->second;
}

void Mob::Knockback(glm::vec3 dir) {
  // A further blow restarts the full push time; the earlier timer would end it too soon.
  CancelInvoke(&Mob::StopKnockback);
  knocked = true;
  if (animator) animator->SetBool(kKnockbackParameter, true);
  // A mob without an agent on the mesh only shows the flinch.
  if (AgentOnMesh()) {
    oldAngularSpeed = agent->angularSpeed;
    agent->SetDestination(transform().Position() + kKnockbackReach * dir);
    // A mob that stood still for its own blow is pushed all the same.
    agent->isStopped = false;
    agent->SetVelocity(agent->Velocity() + kKnockbackSpeed * dir);
    // With turning off, the mob slides without swinging round to face the way it is pushed.
    agent->angularSpeed = 0;
    agent->updateRotation = false;
  }
  Invoke(&Mob::StopKnockback, kKnockbackTime);
}

void Mob::StopKnockback() {
  if (animator) animator->SetBool(kKnockbackParameter, false);
  knocked = false;
  if (agent) {
    if (AgentOnMesh()) agent->SetVelocity(glm::vec3(0));
    // Restores the value taken at creation. A second blow during a push finds the agent's angular
    // speed already at 0 and stores that in oldAngularSpeed.
    agent->angularSpeed = defaulAngularSpeed;
    agent->updateRotation = true;
  }
}

}  // namespace borl
