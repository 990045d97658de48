/*
 * Checks the arithmetic of a melee blow with every random number handed in, so each result is
 * exact and no scene, physics or network is needed. Tool and Plain build an item and a roll by
 * hand; ResolveMelee combines them with the falloff, the target and the powerup factor into a
 * MeleeOutcome, and MeleeShake turns such an outcome into a shake of the view. The last two tests
 * cover what lies on either side of that step: the roll that supplies the damage multiplier, and
 * the colour and text in which a hit is shown.
 */
#include "combat/melee/MeleeRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "presentation/effects/HitNumber.h"

namespace borl {
namespace {

using Type = InventoryItem::ItemType;
using Roll = PowerupCalculations::DamageResult;

// The two damages are kept apart because the target picks between them: a resource takes
// resourceDamage, anything else attackDamage. Attack types and tag stay at their defaults, and
// tests that need them set them afterwards.
InventoryItem Tool(const char* name, Type type, int tier, int resourceDamage, int attackDamage = 10) {
  InventoryItem item;
  item.name = name;
  item.type = type;
  item.tier = tier;
  item.resourceDamage = resourceDamage;
  item.attackDamage = attackDamage;
  return item;
}

// What a resource asks of the tool. The tier counts only together with a tool kind: with
// Type::Item even a minTier of 3 lets a tier-0 item through, as the last row of the table shows.
struct Wants {
  Type tool;
  int minTier;
};

Roll Plain(float multiplier = 1) {
  Roll roll;
  roll.damageMultiplier = multiplier;
  return roll;
}

TEST(MeleeRules, TheToolRuleDecidesWhetherAResourceTakesDamage) {
  struct Case {
    const char* what;
    InventoryItem item;
    Wants wants;
    bool refused;
    int damage;
  };
  Case cases[] = {
      {"a tier-1 axe on a tree that wants tier 2", Tool("Wood Axe", Type::Axe, 1, 8), Wants{Type::Axe, 2}, true, 0},
      {"the same axe on a bush that takes anything", Tool("Wood Axe", Type::Axe, 1, 8), Wants{Type::Item, 0}, false, 8},
      {"a pickaxe on a tree", Tool("Wood Pickaxe", Type::Pickaxe, 3, 8), Wants{Type::Axe, 0}, true, 0},
      {"a rock, an axe of tier 0, on the first tree", Tool("Rock", Type::Axe, 0, 5), Wants{Type::Axe, 0}, false, 5},
      {"flint, a pickaxe of tier 0, on an iron rock", Tool("Flint", Type::Pickaxe, 0, 5), Wants{Type::Pickaxe, 1}, true,
       0},
      {"a higher tier than needed", Tool("Steel Pickaxe", Type::Pickaxe, 2, 12), Wants{Type::Pickaxe, 1}, false, 12},
      {"bare material of type Item on a resource that wants Item", Tool("Wood", Type::Item, 0, 1), Wants{Type::Item, 3},
       false, 1},
  };
  for (auto& c : cases) {
    HitableResource resource;
    resource.compatibleItem = c.wants.tool;
    resource.minTier = c.wants.minTier;
    MeleeTarget target{&resource, nullptr};
    // After the item and the roll come the falloff of this target in the sweep, the target, the
    // powerups' resource factor and whether an earlier target already showed a weakness. With both
    // factors at 1 and no weakness, only the tool rule can change the damage.
    MeleeOutcome out = ResolveMelee(c.item, Plain(), 1, target, 1, false);
    EXPECT_EQ(out.refused, c.refused) << c.what;
    EXPECT_EQ(out.damage, c.damage) << c.what;
  }
}

TEST(MeleeRules, DamageIsTruncatedAfterTheFalloffAndTheFactors) {
  InventoryItem axe = Tool("Steel Axe", Type::Axe, 2, 12);
  HitableResource tree;
  tree.compatibleItem = Type::Axe;
  MeleeTarget target{&tree, nullptr};
  // 12 x 0.9 = 10.8, then the falloffs of the second and third target of a sweep.
  EXPECT_EQ(ResolveMelee(axe, Plain(0.9f), 1, target, 1, false).damage, 10);
  // 12 x 0.9 x 0.5 = 5.4 gives 5, and with a falloff of 0.25 the 2.7 gives 2, not 3. The cut comes
  // once, at the end: below, 12 x 0.9 x 2.75 = 29.7 gives 29, where cutting 10.8 to 10 first would
  // give 27.
  EXPECT_EQ(ResolveMelee(axe, Plain(0.9f), 0.5f, target, 1, false).damage, 5);
  EXPECT_EQ(ResolveMelee(axe, Plain(0.9f), 0.25f, target, 1, false).damage, 2);
  // The resource factor of the powerups multiplies resources only.
  EXPECT_EQ(ResolveMelee(axe, Plain(0.9f), 1, target, 2.75f, false).damage, 29);
  // An empty target is no resource, so the attack damage counts and the factor is left out: 10 x
  // 0.9 = 9, not 24.
  EXPECT_EQ(ResolveMelee(axe, Plain(0.9f), 1, MeleeTarget{}, 2.75f, false).damage, 9);
}

TEST(MeleeRules, EachMatchedWeaknessDoublesAndMakesTheHitCritical) {
  InventoryItem sword = Tool("Steel Sword", Type::Sword, 2, 5, 15);
  sword.attackTypes = std::make_shared<const std::vector<Weakness>>(std::vector{Weakness::Sharp, Weakness::Fire});
  const std::vector<Weakness> both{Weakness::Sharp, Weakness::Fire};
  const std::vector<Weakness> blunt{Weakness::Blunt};
  // Both weaknesses match, so 15 x 2 x 2 = 60. The target only points at the list, which must
  // therefore outlive the call.
  MeleeOutcome x4 = ResolveMelee(sword, Plain(), 1, MeleeTarget{nullptr, &both}, 1, false);
  EXPECT_EQ(x4.damage, 60);
  EXPECT_TRUE(x4.weakness);
  EXPECT_EQ(x4.effect, HitEffect::Crit);
  MeleeOutcome none = ResolveMelee(sword, Plain(), 1, MeleeTarget{nullptr, &blunt}, 1, false);
  EXPECT_EQ(none.damage, 15);
  EXPECT_EQ(none.effect, HitEffect::Normal);
  // An earlier weakness of the same sweep keeps later targets critical.
  EXPECT_EQ(ResolveMelee(sword, Plain(), 1, MeleeTarget{}, 1, true).effect, HitEffect::Crit);

  InventoryItem twice = sword;
  // Matches are counted per attack type of the weapon, duplicates included: Fire listed twice
  // against a single Fire weakness still doubles twice. The copied item gets a list of its own, so
  // the sword keeps its two types.
  twice.attackTypes = std::make_shared<const std::vector<Weakness>>(std::vector{Weakness::Fire, Weakness::Fire});
  const std::vector<Weakness> fire{Weakness::Fire};
  EXPECT_EQ(ResolveMelee(twice, Plain(), 1, MeleeTarget{nullptr, &fire}, 1, false).damage, 60);
}

TEST(MeleeRules, AnArrowHeldInTheHandHitsWithTheRolledFactorAlone) {
  InventoryItem arrow = Tool("Steel Arrow", Type::Item, 0, 1, 40);
  arrow.tag = InventoryItem::ItemTag::Arrow;
  // The factor 1.2 is cut to 1. The arrow's attack damage plays no part; it would have made 40 x
  // 1.2 = 48.
  EXPECT_EQ(ResolveMelee(arrow, Plain(1.2f), 1, MeleeTarget{}, 1, false).damage, 1);
}

TEST(MeleeRules, TheEffectRanksSniperOverCriticalOverFalling) {
  InventoryItem sword = Tool("Wood Sword", Type::Sword, 1, 5, 9);
  Roll sniped = Plain();
  sniped.sniped = true;
  Roll falling = Plain();
  falling.falling = true;
  // The last argument, a weakness found earlier, would make the hit critical by itself; the sniped
  // roll still outranks it, and the falling one does not.
  EXPECT_EQ(ResolveMelee(sword, sniped, 1, MeleeTarget{}, 1, true).effect, HitEffect::Big);
  EXPECT_EQ(ResolveMelee(sword, falling, 1, MeleeTarget{}, 1, true).effect, HitEffect::Crit);
  EXPECT_EQ(ResolveMelee(sword, falling, 1, MeleeTarget{}, 1, false).effect, HitEffect::Falling);
  EXPECT_EQ(ResolveMelee(Tool("Rock", Type::Axe, 0, 5), Plain(), 1, MeleeTarget{}, 1, false).type, WeaponHitType::Rock);
  EXPECT_EQ(ResolveMelee(sword, Plain(), 1, MeleeTarget{}, 1, false).type, WeaponHitType::Melee);
}

TEST(MeleeRules, ResourcesShakeTheViewLessThanFoesAndAUselessBlowNotAtAll) {
  MeleeOutcome landed;
  MeleeOutcome refused;
  refused.refused = true;
  // The second argument marks a resource. For one, the shake depends on whether the last two flags
  // agree: 0.2 when both are set or both clear, 0.1 when they differ. A refused blow gives 0 even
  // with flags that would otherwise give 0.2.
  EXPECT_FLOAT_EQ(MeleeShake(landed, false, false, true), 0.4f);
  EXPECT_FLOAT_EQ(MeleeShake(landed, true, false, true), 0.1f);
  EXPECT_FLOAT_EQ(MeleeShake(landed, true, true, true), 0.2f);
  EXPECT_FLOAT_EQ(MeleeShake(landed, true, false, false), 0.2f);
  EXPECT_FLOAT_EQ(MeleeShake(landed, true, true, false), 0.1f);
  EXPECT_FLOAT_EQ(MeleeShake(refused, true, true, true), 0);
}

TEST(HitEffects, ColoursAndTheFloatingNumbersText) {
  struct Case {
    HitEffect effect;
    const char* name;
    glm::vec4 colour;
  };
  const Case cases[] = {
      {HitEffect::Normal, "white", {1, 1, 1, 1}},        {HitEffect::Crit, "yellow", {1, 0.92f, 0.016f, 1}},
      {HitEffect::Big, "yellow", {1, 0.92f, 0.016f, 1}}, {HitEffect::Electro, "#FFEB04", {1, 0.92f, 0.016f, 1}},
      {HitEffect::Falling, "#00FFFF", {0, 1, 1, 1}},
  };
  // Name and colour come from separate functions and must be changed together. Crit and Electro
  // share one colour under two spellings.
  for (const auto& c : cases) {
    EXPECT_EQ(HitEffectExtension::GetColorName(c.effect), c.name);
    EXPECT_EQ(HitEffectExtension::GetColor(c.effect), c.colour) << c.name;
  }
  // A number that is no effect falls back to Normal here, whereas the host drops a whole hit that
  // carries 9.
  EXPECT_EQ(HitEffectFromWire(9), HitEffect::Normal);
  EXPECT_EQ(HitEffectFromWire(4), HitEffect::Falling);
  EXPECT_EQ(HitNumber::Text(0, HitEffect::Normal), "<color=white>0");
  EXPECT_EQ(HitNumber::Text(12, HitEffect::Falling), "<color=#00FFFF>12");
  EXPECT_EQ(HitNumber::Text(2.5f, HitEffect::Crit), "<color=yellow>2.5");
}

TEST(DamageRoll, ACriticalRollDoublesAndTheAttackItemMultipliesAgain) {
  using Calc = PowerupCalculations;
  // Without powerups the crit chance is 0.1 and the spread runs 0.4 to 1.2.
  auto plain = Calc::Roll(nullptr, false, -1, 0.5f, 0.5f, 1);
  // The two fractions are the critical roll and the place in the spread. 0.5 is not below the
  // chance of 0.1, so no crit, and 0.4 + 0.5 x 0.8 = 0.8. A critical roll of 0.05 doubles that to
  // 1.6.
  EXPECT_FALSE(plain.crit);
  EXPECT_FLOAT_EQ(plain.damageMultiplier, 0.8f);
  auto crit = Calc::Roll(nullptr, false, -1, 0.05f, 0.5f, 1);
  EXPECT_TRUE(crit.crit);
  EXPECT_FLOAT_EQ(crit.damageMultiplier, 1.6f);
  // The top of the spread, the crit and an attack item of 2 multiply together: 1.2 x 2 x 2 = 4.8.
  EXPECT_FLOAT_EQ(Calc::Roll(nullptr, false, -1, 0.05f, 1, 2).damageMultiplier, 4.8f);
  EXPECT_FLOAT_EQ(Calc::Roll(nullptr, false, -1, 0.5f, 0, 1).damageMultiplier, 0.4f);
  EXPECT_LE(plain.hammerMultiplier, 0);
  EXPECT_FALSE(plain.sniped);
  EXPECT_FALSE(Calc::Roll(nullptr, true, -1, 0.5f, 0.5f, 1).falling);  // no wings, no falling bonus
}

}  // namespace
}  // namespace borl
