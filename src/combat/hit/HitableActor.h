// The hit target of a player avatar. A blow on it is a request to the host to hurt that player (only with
// friendly fire on); the host's answer shows here as particles and a floating number. The player's hit points
// live in the player's vitals on its own peer, so the target's own hit points never change.
#pragma once

#include <cstdint>

#include "combat/hit/Hitable.h"

namespace borl {

class HitableActor : public Hitable {
 public:
  enum class ActorType : int32_t { Player = 0, Enemy = 1 };

  ActorType actorType = ActorType::Player;

  /// Asks the host to hurt this player, when the match lets players hurt each other.
  void Hit(int32_t damage, float sharpness, HitEffect hitEffect, glm::vec3 pos, WeaponHitType type) override;
  /// Shows a blow of `damage` from `fromClient` landing at `pos`; returns the target's hit points unchanged.
  int32_t Damage(int32_t damage, int32_t fromClient, int32_t hitEffect, glm::vec3 pos) override;
  void OnKill(glm::vec3) override {}
  void ExecuteHit() override {}
};

}  // namespace borl
