// Small turning helpers that ride on mob templates. `RotateTowardsPlayer` turns a mob that has come to a halt
// towards its target, so one that stopped short of its prey (or beside it) still faces it and can strike.
// `RotateWhenRangedAttack` keeps a thrower squarely on its target for the whole of a ranged attack, so the shot
// leaves the hand towards the player.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class Mob;

class RotateTowardsPlayer : public engine::Component {
 public:
  /// Below this speed, in units per second, the mob counts as standing.
  static constexpr float kStandingSpeed = 0.05f;
  /// Rate of the turn, per second.
  static constexpr float kTurnRate = 5;

  engine::Ref<Mob> mob;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

class RotateWhenRangedAttack : public engine::Component {
 public:
  engine::Ref<Mob> mob;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace borl
