// The rules that both melee detectors share for one target: whether the held tool may damage a resource, the
// damage with its falloff, the doubling for each weakness the weapon strikes, the hit's effect and its weapon
// kind. Kept apart from the physics so the numbers can be read and checked on their own.
#pragma once

#include <cstdint>
#include <vector>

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

/// Camera shake of one target: players and mobs shake harder than resources; a useless blow does not shake.
/// The first-person sweep shakes resources more on a critical roll, the third-person box less.
float MeleeShake(const MeleeOutcome& outcome, bool resource, bool rollCrit, bool firstPerson);

}  // namespace borl
