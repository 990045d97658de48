// The dragon's body, run on every peer. It has no navigation agent: it flies by itself, turning towards where
// the host sends it and always moving forward, so it sweeps in wide curves between the waypoints above the boat.
// When told to land it flies the boat's two landing waypoints in order and settles on the landing place, where
// it stands and fights until the host sends it up again. The host's AI (MobServerDragon) decides the changes and
// announces them with host packet 57; each peer flies the approach on its own.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "combat/mobs/Mob.h"
#include "engine/scene/Ref.h"

namespace borl {

class ProjectileAttackNoGravity;

class BobMob : public Mob {
 public:
  enum class DragonState : int32_t { Flying = 0, Landing = 1, Grounded = 2 };
  /// The two updates of packet 57.
  static constexpr int32_t kTakeOff = 0;
  static constexpr int32_t kStartLanding = 1;

  /// Units per second of the flight; the approach to the landing place flies faster.
  static constexpr float kDefaultSpeed = 50;
  static constexpr float kLandingSpeedFactor = 1.3f;
  /// Rates of the turns, per second: in flight, on the approach, and towards the landing place's facing.
  static constexpr float kFlightTurnRate = 0.6f;
  static constexpr float kLandingTurnRate = 6;
  static constexpr float kGroundedTurnRate = 2;
  /// Rate per second at which the grounded body settles onto its destination.
  static constexpr float kGroundedSettleRate = 2;
  /// A landing waypoint counts as reached this close.
  static constexpr float kNodeReached = 10;
  /// Strength of the jolt felt when it touches down.
  static constexpr float kTouchDownShake = 1;

  // --- authored ---
  float speed = kDefaultSpeed;

  // --- state ---
  /// The landing waypoint being approached.
  int32_t landingNode = 0;
  DragonState state = DragonState::Flying;
  /// Where it flies to, or, grounded, where it settles.
  glm::vec3 desiredPos{0};
  /// The launcher of the fireballs fired in flight.
  engine::Ref<ProjectileAttackNoGravity> projectileController;

  /// Packet 57: kTakeOff sends it up, kStartLanding begins the approach; other values are ignored.
  void DragonUpdate(int32_t update);
  void StartLanding();
  void GroundedToFlight();

  void ExtraUpdate() override;
  /// Plays attack `index` at player `targetId` and aims at that player: the dragon never stops for an attack
  /// and never counts as attacking.
  void Attack(int32_t targetId, int32_t index) override;
  void FinishAttacking() override {}
  void Animate() override {}
  void SetDestination(glm::vec3 dest) override { desiredPos = dest; }
  /// Faces player `targetId`; an id that names no player keeps the body it faced before.
  void SetTarget(int32_t targetId) override;

 protected:
  void OnCreate() override;
  void OnStart() override;
  /// It never turns to its target the way walking mobs do.
  void OnLateUpdate() override {}

 private:
  void Fly(float dt);
  void Approach(float dt);
  void Settle(float dt);
  void TouchDown();
};

}  // namespace borl
