// Small turning helpers that ride on mob templates. `RotateTowardsPlayer` turns a mob that has come to a halt
// towards its target, so one that stopped short of its prey (or beside it) still faces it and can strike.
// `RotateWhenRangedAttack` keeps a thrower squarely on its target for the whole of a ranged attack, so the shot
// leaves the hand towards the player. `MobLookAtPlayer` keeps track of where the target stands as seen from the
// mob (its bearing), beside the head's and torso's rest angles, for a model whose head and torso follow the prey;
// it turns no bone itself, so the clips keep the whole pose.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Object;
}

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

class MobLookAtPlayer : public engine::Component {
 public:
  // --- authored ---
  bool lookAtPlayer = true;
  engine::Ref<engine::Object> torso;
  engine::Ref<engine::Object> head;
  /// Degrees the torso and the head may turn away from their rest angles, per axis.
  glm::vec3 maxTorsoRotation{0};
  glm::vec3 maxHeadRotation{0};

  engine::Ref<Mob> mob;
  /// Local Euler angles, in degrees, of the head and the torso when the mob was made.
  glm::vec3 defaultHeadRotation{0};
  glm::vec3 defaultTorsoRotation{0};
  /// Degrees about the up axis from the mob's facing to its target, positive to its right; 0 without a target.
  float bearing = 0;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

class RotateWhenRangedAttack : public engine::Component {
 public:
  engine::Ref<Mob> mob;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace borl
