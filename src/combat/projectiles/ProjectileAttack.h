// The ranged attacks of mobs, fired by the attack clips' events at the frame the throw leaves the hand.
//
// `ProjectileAttack` lobs a template from its launch point on every peer where the clip plays (the clip plays
// everywhere, so nothing is sent). `ProjectileAttackNoGravity` shoots the projectile items of the item table: on
// the host only, which tells every other peer with host packet 47 and then spawns its own copy, so all peers fly
// the same shot. Both aim with the same ballistic solve at a fixed launch angle.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class Object;
}

namespace borl {

class InventoryItem;
class Mob;

/// The launch velocity that carries a body from `from` to `target` under `gravity` (its vertical part, below 0)
/// at `launchAngle` degrees above the horizon. A target that this angle cannot reach, or one straight overhead,
/// gives the unit vector from `from` towards it.
glm::vec3 FindLaunchVelocity(glm::vec3 from, glm::vec3 target, float launchAngle, float gravity);

/// Degrees above the horizon at which `target` is seen from `from`, below 0 when it lies lower.
float ElevationAngle(glm::vec3 from, glm::vec3 target);

/// The launch angle of one shot: the authored angle, raised by the target's elevation when the emitter asks for
/// the lowest arc; kept below a vertical throw.
float ShotAngle(float launchAngle, bool useLowestLaunchAngle, glm::vec3 from, glm::vec3 target);

class ProjectileAttack : public engine::Component {
 public:
  static constexpr float kDefaultLaunchAngle = 40;

  // --- authored ---
  ObjectTemplate projectile;
  engine::Ref<engine::Object> spawnPos;
  float launchAngle = kDefaultLaunchAngle;
  bool useLowestLaunchAngle = false;
  /// Radians per second of spin given to what is thrown.
  glm::vec3 angularVel{0};

  engine::Ref<Mob> mob;

  /// The clip event: throws `projectile` at the mob's target; nothing without a target.
  void SpawnProjectile();

 protected:
  void OnCreate() override;
};

class ProjectileAttackNoGravity : public engine::Component {
 public:
  static constexpr float kDefaultAttackForce = 1000;
  static constexpr float kDefaultLaunchAngle = 40;
  /// A straight shot aims this far above the target's origin.
  static constexpr float kAimAbove = 1;

  // --- authored ---
  /// The straight or ballistic shot, the shot aimed where the target will be, and the marker placed there.
  const InventoryItem* projectile = nullptr;
  const InventoryItem* predictionProjectile = nullptr;
  const InventoryItem* warningAttack = nullptr;
  engine::Ref<engine::Object> spawnPos;
  engine::Ref<engine::Object> predictionPos;
  float attackForce = kDefaultAttackForce;
  float launchAngle = kDefaultLaunchAngle;
  bool useLowestLaunchAngle = false;

  engine::Ref<Mob> mob;

  /// Host: a straight shot of `projectile` at the target, pushed by its speed times `attackForce`.
  void SpawnProjectile();
  /// Host: `warningAttack` where the target will be when it lands, unpushed and unturned.
  void SpawnPredictedWarningAttack();
  /// Host: `projectile` on the ballistic arc that lands on the target.
  void SpawnProjectilePredictionTrajectory();
  /// Host: `predictionProjectile` aimed where the target will be when it arrives.
  void SpawnProjectilePredictNextPosition();

 protected:
  void OnCreate() override;

 private:
  /// The mob's target when this peer is the host and there is one; none otherwise.
  engine::Object* HostTarget() const;
  /// Tells the other peers, then spawns this peer's copy.
  void Fire(glm::vec3 pos, glm::vec3 dir, float force, const InventoryItem& item);
};

}  // namespace borl
