// A blast where a projectile lands or a boss stomps. When it appears, each peer judges its own player: inside
// the radius it is hurt, by falloff with the distance when so authored (the first metre takes none), or in full
// when the blast was on the player itself. Whatever the blast touches in its first physics step the host
// damages as a hitbox would, crediting no player. The blast then goes, at the end of the frame of the second
// of its two events: its start and its first contact.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace borl {

class ImpactDamage : public engine::Component {
 public:
  static constexpr float kBuildShare = 0.5f;

  // --- authored ---
  float radius = 1;
  int32_t baseDamage = 0;
  /// Landed on the local player: full damage wherever it stands.
  bool hitPlayer = false;
  bool decreaseWithDistance = false;
  float multiplier = 1;
  /// The body that made the blast: never a target of it.
  engine::Ref<engine::Object> owner;

  // --- state ---
  std::vector<engine::Ref<engine::Object>> alreadyHit;
  /// The first of the two events has happened.
  bool race = false;

  void SetDamage(int32_t damage) { baseDamage = damage; }
  /// The damage a player `distance` metres away takes; 0 outside the radius.
  int32_t DamageAt(float distance) const;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void OnStart() override;

 private:
  void Race();
};

}  // namespace borl
