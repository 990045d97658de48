// A player's arrow in flight. It turns along its velocity each frame and ends at its first contact: the
// shooter's own arrow hurts the player or mob it strikes (with the damage roll, the weaknesses and the on-hit
// powerups of the shooter), while a copy of another player's arrow only shows the shot and hurts nothing.
// Arrows do not hurt trees, rocks or builds; they stop on them with their little burst.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace borl {

class InventoryItem;

class Arrow : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::TrailRenderer> trail;
  ObjectTemplate hitFx;

  // --- set by the shot ---
  engine::Ref<engine::Rigidbody> rb;
  /// The shooter was falling, and how fast it moved, when it shot: both feed the damage roll.
  bool fallingWhileShooting = false;
  float speedWhileShooting = 0;
  /// The arrow item, whose attack types meet the target's weaknesses.
  const InventoryItem* item = nullptr;
  /// Damage before the roll.
  int32_t damage = 0;
  /// A copy of another player's arrow: hits nothing.
  bool otherPlayersArrow = false;

  bool done = false;

  /// Ends the flight at `other`: the arrow stops, its burst plays and it goes at the end of the frame.
  void StopArrow(engine::Collider& other);

  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  /// The shooter's own hit on a player or a mob; false when the object carries nothing to hit.
  bool HitTarget(engine::Collider& other, glm::vec3 point);
};

}  // namespace borl
