// The dragon's fire breath. `RotateNeck` sits on the object that the breath clip switches on: it lights the
// breath at the mouth and, for three seconds, swings the neck round to the target (at most 130 degrees either
// way) and tips the head down to it, the nearer the target the steeper; then it eases both back to where they
// started while the clip ends. The breath follows the mouth, blowing along the mouth's up direction.
// `DragonFire` is the breath's hit volume: dark while the flame builds, then open for a second and a half,
// hurting each player in it again every tenth of a second, and always level, whatever the pitch of the head.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace borl {

class HitboxDamage;
class Mob;

class RotateNeck : public engine::Component {
 public:
  /// Seconds the neck follows the target before it turns back.
  static constexpr float kFollowTime = 3;
  /// Degrees either way that the neck turns at most.
  static constexpr float kMostYaw = 130;
  /// The head's tip towards the target: kPitchPerUnit per unit of distance from kPitchLeast, at most kPitchMost.
  static constexpr float kPitchPerUnit = 1.5f;
  static constexpr float kPitchLeast = -40;
  static constexpr float kPitchMost = 3;
  /// Rates per second of the neck's and the head's follow, and of their return.
  static constexpr float kNeckRate = 2.5f;
  static constexpr float kHeadRate = 4;
  static constexpr float kReturnRate = 3;

  // --- authored ---
  engine::Ref<engine::Object> neck;
  /// Its flat forward is the neck's straight-ahead, whichever way the neck has turned.
  engine::Ref<engine::Object> neckForward;
  /// The mouth: the breath sits here and blows along its up direction.
  engine::Ref<engine::Object> head;
  /// The head bone that tips; the distance to the target is measured from it.
  engine::Ref<engine::Object> realHead;
  ObjectTemplate fireBreathPrefab;
  /// The neck's and the head's local rotations as the breath begins, Euler degrees.
  glm::vec3 neckStart{-8, 2, 0};
  glm::vec3 headStart{-34, 0, 0};

  // --- state ---
  engine::Ref<Mob> mob;
  glm::quat desiredRot{1, 0, 0, 0};
  glm::quat desiredHeadRot{1, 0, 0, 0};
  glm::quat oldRot{1, 0, 0, 0};
  glm::quat oldHeadRot{1, 0, 0, 0};
  engine::Ref<engine::Object> currentBreath;
  bool done = false;

  void ResetNeck() { done = true; }
  /// The neck's turn, degrees about the up axis, that faces `target` from `neckForward`, within kMostYaw.
  float YawTo(glm::vec3 target) const;
  /// The head's added tip for a target `distance` units from it.
  static float PitchFor(float distance);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  void Apply();
};

class DragonFire : public engine::Component {
 public:
  /// Seconds from the breath's start to the volume's opening, and how long it stays open.
  static constexpr float kOpenAfter = 1.35f;
  static constexpr float kOpenFor = 1.5f;
  /// Seconds between the volume's resets: each player in it is hurt again this often.
  static constexpr float kRehit = 0.1f;

  engine::Ref<engine::Collider> c;
  engine::Ref<HitboxDamage> hitbox;

  void ResetHitbox();
  void Open();
  void Close();

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace borl
