// The rules that both melee detectors share for one target: whether the held tool may damage a resource, the
// damage with its falloff, the doubling for each weakness the weapon strikes, the hit's effect and its weapon
// kind; arrows share the weaknesses and the effect. Kept apart from the physics so the numbers can be read and
// checked on their own, beside the few steps that follow every landed blow.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "combat/hit/Hitable.h"
#include "items/powerups/PowerupCalculations.h"

namespace borl {

struct MeleeTarget {
  /// The resource rule applies: the collider is on the "Object" layer and the target is a resource.
  const HitableResource* resource = nullptr;
  /// The weaknesses of a mob target; none for everything else.
  const std::vector<Weakness>* weaknesses = nullptr;
};

struct MeleeOutcome {
  int32_t damage = 0;
  /// The tool may not damage this resource: a useless blow, shown as "0" and never sent.
  bool refused = false;
  /// A weakness matched (the roll's own critical flag is the caller's).
  bool weakness = false;
  HitEffect effect = HitEffect::Normal;
  WeaponHitType type = WeaponHitType::Melee;
};

/// One target's damage. `falloff` is 1 for the first target and halves for each further one of a sweep;
/// `critical` is the sweep's critical flag so far (the roll's, or a weakness earlier in the same sweep).
MeleeOutcome ResolveMelee(const InventoryItem& item, const PowerupCalculations::DamageResult& roll, float falloff,
                          const MeleeTarget& target, float resourceMultiplier, bool critical);

/// An arrow's damage on a player or mob: the roll's factor on `damage`, then doubled for each weakness the arrow
/// item strikes. Arrows are always ranged.
MeleeOutcome ResolveArrow(const InventoryItem& arrow, int32_t damage, const PowerupCalculations::DamageResult& roll,
                          const std::vector<Weakness>* weaknesses);

/// Camera shake of one target: players and mobs shake harder than resources; a useless blow does not shake.
/// The first-person sweep shakes resources more on a critical roll, the third-person box less.
float MeleeShake(const MeleeOutcome& outcome, bool resource, bool rollCrit, bool firstPerson);

/// After each target: the lifesteal heal (rounded up, also for 0), and the juice of a critical hit.
void AfterTarget(const PowerupCalculations::DamageResult& roll, int32_t damage, bool critical);
/// After a blow or shot that landed: the sniper's ring, and the lightning strike at `point` (shown to the peers).
void AfterStrike(const PowerupCalculations::DamageResult& roll, glm::vec3 point, int32_t damage);

}  // namespace borl
