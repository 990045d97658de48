// The host's thinking for mobs. When a mob is created on the host its body adds one of these by its type's
// behaviour: a neutral mob wanders and runs when hit; an enemy chases the nearest living player it can reach and
// strikes in melee; a mixed enemy also attacks from range. Each runs on timers of its own with random phases,
// moves the host's copy and tells the other peers with the mob packets (31 position, 55 target, 32 destination,
// 33 attack), which they replay on their copies. Draws use the global generator: only the host draws.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class Mob;

class MobServer : public engine::Component {
 public:
  /// Seconds between position broadcasts.
  float syncPositionInterval = 2;
  /// Range of the random phase of the first path search.
  float FindPositionInterval = 0.5f;
  /// Seconds between timed behaviour steps.
  float behaviourInterval = 0.1f;
  /// Path search intervals for a near, a middle and a far target.
  std::array<float, 3> findPositionInterval{0.5f, 2, 5};
  /// The target id announced last.
  int32_t previousTargetId = -1;

  engine::Ref<Mob> mob;

  /// Starts the position broadcast, the first path search and the behaviour steps.
  void StartRoutines();
  /// Sends packet 31 with the mob's position, once per entry of the player table.
  void SyncPosition();
  /// One path search: the next destination and target, applied and announced.
  void SyncFindNextPosition();

  virtual void Behaviour() = 0;
  /// Called after a hit on the mob has been applied on the host.
  virtual void TookDamage() = 0;
  /// The next destination, or the zero vector for none; schedules the next search.
  virtual glm::vec3 FindNextPosition() = 0;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void RunBehaviour() { Behaviour(); }
};

class MobServerEnemy : public MobServer {
 public:
  /// Line-of-sight and distance bands of the chase, as multiples of the type's followPlayerDistance.
  static constexpr float kNearBand = 10;
  static constexpr float kMiddleBand = 25;
  static constexpr float kNoTargetDistance = 15;
  /// A player farther than this gets a scattered destination.
  static constexpr float kExactChase = 12;
  static constexpr float kSightLength = 2000;
  /// A sight ray runs this far past the player's origin.
  static constexpr float kSightMargin = 1;

  bool serverReadyToAttack = true;

  void Behaviour() override { TryAttack(); }
  void TookDamage() override {}
  glm::vec3 FindNextPosition() override;
  void TryAttack();
  virtual void AttackBehaviour();
  void GetReady() { serverReadyToAttack = true; }

 protected:
  void OnStart() override;
  /// Starts attack `index` on the host's copy, announces it and rests until the clip and a random cool-down end.
  void StartAttack(int32_t index);
  /// The signed angle, in degrees about the up axis, from the mob's facing to the flat direction to the target.
  float AngleToTarget() const;
};

class MobServerEnemyMeleeAndRanged : public MobServerEnemy {
 public:
  float rangedCooldown = 6;
  bool readyForRangedAttack = false;

  void AttackBehaviour() override;
  void GetReadyForRangedAttack() { readyForRangedAttack = true; }

 protected:
  void OnStart() override;
};

class MobServerNeutral : public MobServer {
 public:
  /// Seconds between the wanderer's searches, and how much faster it runs once hit.
  static constexpr float kWanderInterval = 12;
  static constexpr float kFirstSearchPhase = 10;
  static constexpr float kFleeSpeed = 2;
  /// Without its zone, it roams this far about where it was created.
  static constexpr float kHomeRoam = 30;

  int32_t mobZoneId = -1;

  void Behaviour() override {}
  void TookDamage() override;
  glm::vec3 FindNextPosition() override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec3 home_{0};
};

}  // namespace borl
