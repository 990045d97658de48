// The body of a creature, run on every peer (the host included) for every live mob. It walks with a navigation
// agent, animates, plays its attacks and its knock-back, and walks off the difference to where the host says it
// stands. It decides nothing: destinations, targets and attacks come from the host's AI (MobServer), directly on
// the host and through the mob packets elsewhere. On the host it adds the AI that its type asks for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/SharedObject.h"
#include "world/WorldTemplate.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
}  // namespace engine

namespace borl {

class HitableMob;
class MobType;

class Mob : public engine::Component, public SharedObject {
 public:
  enum class BossType : int32_t { None = 0, BossNight = 1, BossShrine = 2 };
  enum class AttackType : int32_t { Melee = 0, Ranged = 1 };

  /// A buffed mob is drawn this much larger than its template.
  static constexpr float kBuffScale = 1.4f;
  /// Footsteps are heard no farther than this from the local camera.
  static constexpr float kFootstepDistance = 50;
  /// A knock-back pushes for this long, and aims this far along its direction at this added speed.
  static constexpr float kKnockbackTime = 0.75f;
  static constexpr float kKnockbackReach = 6;
  static constexpr float kKnockbackSpeed = 10;
  /// Rate of the turn towards a target that stands closer than the stopping distance, per second.
  static constexpr float kFaceTargetRate = 6;
  /// How far around a destination the walkable ground beneath it is looked for.
  static constexpr float kDestinationSearch = 8;

  // --- authored ---
  const MobType* mobType = nullptr;
  /// Seconds; upper bound of the random extra rest after an attack.
  float attackCooldown = 1;
  bool stopOnAttack = true;
  BossType bossType = BossType::None;
  /// The attack clips, each the name of the animator state that plays it; the last `nRangedAttacks` are ranged.
  std::vector<std::string> attackAnimations;
  int32_t nRangedAttacks = 0;
  /// Spawned at the mob's feet every so many units walked; none for a silent mob.
  ObjectTemplate footstepFx;
  float footstepFrequency = 1;
  /// Units per second of the walk towards the host's position.
  float syncSpeed = 5;

  // --- state ---
  int32_t id = -1;
  bool attacking = false;
  /// The kill of this mob has been counted for the achievements.
  bool countedKill = false;
  /// Footstep accumulator.
  float distance = 0;
  bool knocked = false;
  float defaulAngularSpeed = 0;
  float oldAngularSpeed = 0;
  AttackType currentAttackType = AttackType::Melee;
  /// The correction towards the host's position still to be walked, and its unit direction.
  glm::vec3 offsetPosition{0};
  glm::vec3 offsetDir{0};
  /// What the mob faces and chases: a player's body or, on the host, a building.
  engine::Ref<engine::Object> target;
  /// The targeted player, -1 for none or a building.
  int32_t targetPlayerId = -1;
  /// The host AI acts only while this is set.
  bool ready = true;
  float multiplier = 1;
  float bossMultiplier = 1;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<HitableMob> hitable;
  /// Seconds of each attack clip, in the order of `attackAnimations`.
  std::vector<float> attackTimes;

  void SetId(int32_t value) override;
  int32_t GetId() override { return id; }

  bool IsBuff() const { return multiplier > 1; }
  bool IsAttacking() const { return attacking; }
  bool IsRangedAttacking() const { return currentAttackType == AttackType::Ranged; }
  /// Whether attack `index` is one of the ranged clips at the end of the list.
  bool IsRangedIndex(int32_t index) const;
  /// The agent walks at the type's speed times `factor`.
  void SetSpeed(float factor);

  virtual void ExtraUpdate() {}
  /// Plays attack `attackAnimationIndex` at player `targetPlayerId`; an index outside the list does nothing.
  virtual void Attack(int32_t targetPlayerId, int32_t attackAnimationIndex);
  virtual void FinishAttacking();
  virtual void Animate();
  virtual void SetDestination(glm::vec3 dest);
  /// Faces and chases player `targetId`; an id that names no player keeps the body it faced before.
  virtual void SetTarget(int32_t targetId);

  /// Where the host's copy stands: the difference is walked off at `syncSpeed`.
  void SetPosition(glm::vec3 nextPosition);
  /// Pushed along the flat unit direction `dir` from the attacker for kKnockbackTime.
  void Knockback(glm::vec3 dir);
  void StopKnockback();

  /// Distance in the ground plane to the target's position; infinity without a target.
  float TargetDistance() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void Footsteps();
  void CorrectionWalk();
  bool AgentOnMesh() const;
};

}  // namespace borl
