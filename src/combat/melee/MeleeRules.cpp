/*
 * Works out what a blow deals and what follows from it. ResolveMelee and ResolveArrow only compute
 * an outcome from the item, the roll and the target; AfterTarget and AfterStrike then act on the
 * local player's healing and powerups, and on on-hit effects. A caller must resolve first, because
 * the later steps take the finished damage.
 */
#include "combat/melee/MeleeRules.h"

#include <cmath>

#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemNames.h"
#include "net/client/ClientSend.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

constexpr const char* kRockName = item_names::kRock;
constexpr float kActorShake = 0.4f;
constexpr float kResourceShake = 0.1f;
constexpr float kResourceShakeStrong = 0.2f;
// The lightning strike is on-hit effect 0.
constexpr int kLightning = 0;

/// Doubles `damage` once for every pair of a weakness and an attack type that match; true when one did.
bool DoubleForWeaknesses(int32_t& damage, const InventoryItem& item, const std::vector<Weakness>* weaknesses) {
  // Leaves the damage as it is when either list is absent. Each matching pair counts, so 10 damage
  // with two matches becomes 40.
  if (weaknesses == nullptr || !item.attackTypes) return false;
  bool matched = false;
  for (Weakness weakness : *weaknesses) {
    for (Weakness attack : *item.attackTypes) {
      if (attack != weakness) continue;
      damage *= 2;
      matched = true;
    }
  }
  return matched;
}

HitEffect EffectOf(const PowerupCalculations::DamageResult& roll, bool critical) {
  // The order sets the priority: a sniped roll hides a critical, and a critical hides a falling
  // blow.
  if (roll.sniped) return HitEffect::Big;
  if (critical) return HitEffect::Crit;
  if (roll.falling) return HitEffect::Falling;
  return HitEffect::Normal;
}

}  // namespace

MeleeOutcome ResolveMelee(const InventoryItem& item, const PowerupCalculations::DamageResult& roll, float falloff,
                          const MeleeTarget& target, float resourceMultiplier, bool critical) {
  MeleeOutcome out;
  if (target.resource != nullptr) {
    if (target.resource->AcceptsItem(item)) {
      // The cast drops the fraction: 25 at falloff 0.5 gives 12.
      out.damage = static_cast<int32_t>(falloff * (resourceMultiplier * (roll.damageMultiplier * item.resourceDamage)));
    } else {
      out.refused = true;
    }
  } else {
    // An arrow used in melee has a base of 1, whatever its attack damage.
    float base = item.tag == InventoryItem::ItemTag::Arrow ? 1.0f : static_cast<float>(item.attackDamage);
    out.damage = static_cast<int32_t>(falloff * (roll.damageMultiplier * base));
    // Doubling follows the rounding down, so 12.5 with one match deals 24, not 25.
    out.weakness = DoubleForWeaknesses(out.damage, item, target.weaknesses);
  }
  out.effect = EffectOf(roll, critical || out.weakness);
  out.type = item.name == kRockName ? WeaponHitType::Rock : WeaponHitType::Melee;
  return out;
}

MeleeOutcome ResolveArrow(const InventoryItem& arrow, int32_t damage, const PowerupCalculations::DamageResult& roll,
                          const std::vector<Weakness>* weaknesses) {
  MeleeOutcome out;
  out.damage = static_cast<int32_t>(roll.damageMultiplier * static_cast<float>(damage));
  out.weakness = DoubleForWeaknesses(out.damage, arrow, weaknesses);
  out.effect = EffectOf(roll, roll.crit || out.weakness);
  out.type = WeaponHitType::Ranged;
  return out;
}

float MeleeShake(const MeleeOutcome& outcome, bool resource, bool rollCrit, bool firstPerson) {
  // Tested first, so a target that isn't a resource gives the same shake whatever the roll.
  if (!resource) return kActorShake;
  if (outcome.refused) return 0;
  bool strong = firstPerson == rollCrit;
  return strong ? kResourceShakeStrong : kResourceShake;
}

void AfterTarget(const PowerupCalculations::DamageResult& roll, int32_t damage, bool critical) {
  if (auto* status = PlayerStatus::Instance.TryGet()) {
    // Rounding up makes the smallest positive lifesteal worth at least 1 point: 0.1 of 12 damage
    // heals 2.
    status->Heal(static_cast<int>(std::ceil(roll.lifesteal * static_cast<float>(damage))));
  }
  if (critical && PowerupInventory::Instance) PowerupInventory::Instance->StartJuice();
}

void AfterStrike(const PowerupCalculations::DamageResult& roll, glm::vec3 point, int32_t damage) {
  auto* calculations = PowerupCalculations::Instance.TryGet();
  if (calculations == nullptr) return;
  if (roll.sniped) calculations->HitEffect(calculations->sniperSfx);
  if (roll.damageMultiplier > 0 && roll.hammerMultiplier > 0) {
    // The strike's damage scales with the finished blow: a hammer multiplier of 0.5 on 12 damage
    // passes 6.
    calculations->SpawnOnHitEffect(kLightning, true, point,
                                   static_cast<int>(roll.hammerMultiplier * static_cast<float>(damage)));
    ClientSend::SpawnEffect(kLightning, point);  // the other peers show the strike
  }
}

}  // namespace borl
