// A short-lived damage volume of a mob's melee attack: spawned by the attack clip at the moment the blow lands,
// it hurts what it touches once per arming. Every peer simulates it, but each peer reports only its own
// player's hurt (client packet 20 naming itself); the host applies armour and the day curve and tells
// everybody. What else it touches (builds, resources, other mobs) only the host damages, each further target
// taking half of what the one before took, and a build a quarter; no player is credited with those blows.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace borl {

class HitboxDamage : public engine::Component {
 public:
  /// Seconds the volume stays active after it appears.
  static constexpr float kDefaultHitboxTime = 0.15f;
  /// What each object hit leaves of the multiplier for the next, and the further share a build takes.
  static constexpr float kFalloff = 0.5f;
  static constexpr float kBuildShare = 0.5f;

  // --- authored ---
  /// Damage before the multiplier; the spawner scales it by the mob's strength.
  int32_t baseDamage = 0;
  float multiplier = 1;
  /// Velocity added to the local player when the blow lands.
  glm::vec3 pushPlayer{0};
  float hitboxTime = kDefaultHitboxTime;
  bool dontStopHitbox = false;
  /// The body that struck: never a target of its own blow.
  engine::Ref<engine::Object> owner;

  // --- state ---
  std::vector<engine::Ref<engine::Object>> alreadyHit;
  bool playerHit = false;

  void SetDamage(int32_t damage) { baseDamage = damage; }
  /// Forgets what it has hit, so it may hurt again: what it still overlaps is hurt at the next physics step.
  void Reset();
  void DisableHitbox();

  void OnTriggerEnter(engine::Collider& other) override;
  /// A standing overlap counts as touching anew once the volume has been reset.
  void OnTriggerStay(engine::Collider& other) override;

 protected:
  void OnCreate() override;

 private:
  void Touch(engine::Collider& other);
  void HurtLocalPlayer();
  void HitObject(engine::Collider& other, engine::Object& root);
};

}  // namespace borl
