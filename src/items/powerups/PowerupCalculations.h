// Rolls each outgoing hit of the local player from the powerups it owns: the spread of the blow, the critical
// roll, strength, lifesteal, the sniper scope, the lightning hammer, the falling wings, the enforcer and the
// timed attack item. The draws come from the engine's unseeded generator: they differ between peers and runs,
// which is fine, since only the attacker's peer rolls and the host applies what it sent.
#pragma once

#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class PowerupInventory;

class PowerupCalculations : public engine::Component {
 public:
  /// One rolled hit.
  struct DamageResult {
    float damageMultiplier = 1;  // factor on the weapon's damage, doubled on a critical roll
    bool crit = false;
    float lifesteal = 0;          // share of the dealt damage healed back
    bool sniped = false;          // the sniper factor fired
    float hammerMultiplier = -1;  // lightning factor; 0 or less when the lightning did not fire
    bool falling = false;         // the falling bonus applied
  };

  static inline engine::Ref<PowerupCalculations> Instance;
  /// The spread of a hit: the base factor is drawn between these.
  static inline std::pair<float, float> randomDamageRange{0.4f, 1.2f};

  // --- authored ---
  /// On-hit effects by id; 0 is the lightning strike.
  std::vector<ObjectTemplate> onHitEffects;
  /// Plays a clip once and removes itself.
  ObjectTemplate hitFx;
  engine::ClipPtr sniperSfx;

  /// One hit of the local player; `speedWhileShooting` is -1 for melee.
  static DamageResult GetDamageMultiplier(bool falling, float speedWhileShooting);
  /// The same roll over the given powerups and draws, so the rule is one function: `r` decides the critical
  /// hit and `spread` (0..1) places the base factor in the range.
  static DamageResult Roll(const PowerupInventory* powerups, bool falling, float speedWhileShooting, float r,
                           float spread, float attackStatus);
  /// The best hit the local player can roll now, for the stats panel: the top of the spread, critical, with the
  /// sniper's and the wings' full factors (no speed bonus, no timed item).
  static DamageResult GetMaxMultiplier();
  /// Plays `clip` through an instance of `hitFx`.
  void HitEffect(const engine::ClipPtr& clip);
  /// Creates on-hit effect `id` at `position`; an owner's copy deals `damage`.
  void SpawnOnHitEffect(int id, bool owner, glm::vec3 position, int damage);

 protected:
  void OnCreate() override { Instance = *this; }
};

}  // namespace borl
