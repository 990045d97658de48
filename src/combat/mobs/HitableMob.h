// A mob's hit target. The attacker's peer caps its blow and asks the host (client packet 21); every peer shows
// the host's answer, flinches the body, and at 0 removes the mob from the registry and the world. Its hit points
// follow the day curve and the mob's multipliers, fixed when the mob starts.
#pragma once

#include <cstdint>

#include "combat/hit/Hitable.h"
#include "engine/scene/Ref.h"

namespace borl {

class LootDrop;
class Mob;
class MobServer;

class HitableMob : public Hitable {
 public:
  // --- authored ---
  /// The largest share of maxHp that one hit may ask for; 0 or less: no cap.
  float maxFractionHit = 0;
  /// Rolled by the host when the mob dies.
  const LootDrop* dropTable = nullptr;

  engine::Ref<Mob> mob;
  /// The host's AI on the same object; none on the other peers.
  engine::Ref<MobServer> mobServer;

  /// The blow after the cap of maxFractionHit.
  int32_t CappedDamage(int32_t damage) const;

  void Hit(int32_t damage, float sharpness, HitEffect hitEffect, glm::vec3 pos, WeaponHitType type) override;
  /// Another mob's blow, capped as a player's is; the host applies it and no player is credited.
  void HitByMob(int32_t damage, HitEffect hitEffect, glm::vec3 pos) override;
  void OnKill(glm::vec3 dir) override;
  void ExecuteHit() override;

 protected:
  void OnStart() override;
};

}  // namespace borl
