// A mob's projectile in flight: a spear, a gob of venom, a rock. Every peer flies its own copy (the host tells the
// others where and how with host packet 47, or the clip that throws it plays everywhere). At its first counted
// contact it goes, and where it lands it leaves its impact, whose damage volume judges this peer's own player. An
// impact that lands far from this peer's camera is not made here at all: its player is out of reach anyway.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace borl {

class EnemyProjectile : public engine::Component {
 public:
  /// Seconds a projectile that never lands flies before it is removed.
  static constexpr float kLifetime = 10;
  /// No impact farther than this from the local camera, in units.
  static constexpr float kDefaultHideFxDistance = 40;

  // --- authored ---
  /// The impact; the damage volumes among its children take this projectile's damage.
  ObjectTemplate hitFx;
  /// Only players and objects (trees, rocks, builds) stop it.
  bool collideWithPlayerAndBuildOnly = false;
  /// It flies through the ground.
  bool ignoreGround = false;
  /// When set, the impact appears here in place of where the projectile was.
  engine::Ref<engine::Object> spawnPos;
  float hideFxDistance = kDefaultHideFxDistance;

  // --- set by the spawner ---
  int32_t damage = 0;
  /// The mob that shot it: its impact never hurts that mob.
  engine::Ref<engine::Object> owner;
  bool done = false;

  /// Switches the collider off for `time` seconds, so it leaves its own mob without touching it.
  void DisableCollider(float time);
  void ActivateCollider();
  void DestroySelf();

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnCreate() override;

 private:
  void Land(engine::Object& other, glm::vec3 normal);
};

}  // namespace borl
