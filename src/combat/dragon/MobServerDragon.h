// The dragon's thinking, on the host. In flight it picks waypoints above the boat one after another and, while
// it faces the boat, shoots a fireball at a random living player, faster the more hurt it is. After some
// waypoints it comes down on the landing place beside the boat, makes a handful of attacks there, and goes up
// again once they are made or once it has lost a third of its hp since touching down. Every change of state is
// announced with host packet 57, each waypoint and the landing place with packet 32, each ground attack with 33.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "combat/dragon/BobMob.h"
#include "combat/mobs/MobServer.h"

namespace borl {

class MobServerDragon : public MobServer {
 public:
  /// Seconds of rest after it appears and after each take-off before it may fire.
  static constexpr float kRestAfterTakeOff = 4;
  /// The waypoints: this many, this far above the boat, scattered this far across and up and down.
  static constexpr int32_t kNodeCount = 6;
  static constexpr float kNodeHeight = 90;
  static constexpr float kNodeSpreadAcross = 130;
  static constexpr float kNodeSpreadUp = 40;
  /// Chance at each path search past minFlyingNodes that it comes down.
  static constexpr float kLandingChance = 0.09f;
  /// A waypoint equal to the current destination is drawn again at most this often.
  static constexpr int32_t kRedraws = 100;
  /// Share of max hp it may lose on the ground before it takes off.
  static constexpr float kFlightHpShare = 0.33f;
  /// The number of ground attacks is drawn from [kLeastAttacks, kMostAttacks).
  static constexpr int32_t kLeastAttacks = 6;
  static constexpr int32_t kMostAttacks = 12;
  /// It fires only while the boat lies within this many degrees of its heading.
  static constexpr float kFireAngle = 80;
  /// Seconds after touching down before the first attack, drawn between these.
  static constexpr float kFirstAttackLeast = 3.5f;
  static constexpr float kFirstAttackMost = 4.5f;
  static constexpr float kDefaultFireballCooldown = 2.25f;
  static constexpr int32_t kDefaultMinFlyingNodes = 6;
  static constexpr int32_t kDefaultMaxFlyingNodes = 40;

  /// Flight waypoints above the boat, drawn at the first path search.
  std::vector<glm::vec3> nodes;
  bool serverReadyToAttack = true;
  BobMob::DragonState previousState = BobMob::DragonState::Flying;
  int32_t hpOnLanding = 0;
  /// Below this hp the grounded dragon takes off.
  int32_t startFlightHp = 0;
  int32_t nAttacksBeforeFlight = 0;
  int32_t currentAttacks = 0;
  /// Seconds between fireballs at full hp; one less near death.
  float fireballCooldown = kDefaultFireballCooldown;
  int32_t minFlyingNodes = kDefaultMinFlyingNodes;
  int32_t maxFlyingNodes = kDefaultMaxFlyingNodes;
  /// Waypoints flown since the last take-off.
  int32_t currentNodes = 0;

  engine::Ref<BobMob> body;

  void Behaviour() override;
  void TookDamage() override {}
  glm::vec3 FindNextPosition() override;
  /// Begins the approach to the landing place and returns the place, the destination to send.
  glm::vec3 FlyingToGrounded();
  void GroundedToFlight();
  void GetReady() { serverReadyToAttack = true; }
  /// Seconds until the next fireball may fly at the dragon's present hp.
  float FireballDelay() const;

 protected:
  void OnStart() override;

 private:
  void FindNodes();
  void FlyingStep();
  void GroundedStep();
  /// The hitable's hp and max hp, 0 without one.
  int32_t Hp() const;
  int32_t MaxHp() const;
};

}  // namespace borl
