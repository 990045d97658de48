#include "combat/melee/MeleeRules.h"

#include "items/registry/ItemNames.h"

namespace borl {
namespace {

constexpr const char* kRockName = item_names::kRock;
constexpr float kActorShake = 0.4f;
constexpr float kResourceShake = 0.1f;
constexpr float kResourceShakeStrong = 0.2f;

}  // namespace

MeleeOutcome ResolveMelee(const InventoryItem& item, const PowerupCalculations::DamageResult& roll, float falloff,
                          const MeleeTarget& target, float resourceMultiplier, bool critical) {
  MeleeOutcome out;
  if (target.resource != nullptr) {
    if (target.resource->AcceptsItem(item)) {
      out.damage = static_cast<int32_t>(falloff * (resourceMultiplier * (roll.damageMultiplier * item.resourceDamage)));
    } else {
      out.refused = true;
    }
  } else {
    float base = item.tag == InventoryItem::ItemTag::Arrow ? 1.0f : static_cast<float>(item.attackDamage);
    out.damage = static_cast<int32_t>(falloff * (roll.damageMultiplier * base));
    if (target.weaknesses != nullptr && item.attackTypes) {
      for (Weakness weakness : *target.weaknesses) {
        for (Weakness attack : *item.attackTypes) {
          if (attack != weakness) continue;
          out.damage *= 2;
          out.weakness = true;
        }
      }
    }
  }
  bool crit = critical || out.weakness;
  if (roll.sniped) {
    out.effect = HitEffect::Big;
  } else if (crit) {
    out.effect = HitEffect::Crit;
  } else if (roll.falling) {
    out.effect = HitEffect::Falling;
  }
  out.type = item.name == kRockName ? WeaponHitType::Rock : WeaponHitType::Melee;
  return out;
}

float MeleeShake(const MeleeOutcome& outcome, bool resource, bool rollCrit, bool firstPerson) {
  if (!resource) return kActorShake;
  if (outcome.refused) return 0;
  bool strong = firstPerson == rollCrit;
  return strong ? kResourceShakeStrong : kResourceShake;
}

}  // namespace borl
