// The powerup counts and the factors derived from them through the stacking curve.
#include <gtest/gtest.h>

#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

// Checks the factors that PowerupInventory derives from its powerup counts. A factor reads either
// the component's own counts or a vector passed by pointer, indexed by powerup id, and ids come
// from the static map powerupIds. The fixture fills that map before it creates the component,
// whose counts then have the map's size, and empties it afterwards because a static outlives the
// test. PowerupNames does the same by hand, without this fixture.
class PowerupInventoryTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The shipped table's numbering, as the item registry hands it over.
    for (const auto& powerup : PowerupTable::Get().All()) PowerupInventory::powerupIds[powerup->name] = powerup->id;
    inventory = &engine::Object::Create("Powerups").Add<PowerupInventory>();
    Step();
  }
  void TearDown() override {
    PowerupInventory::powerupIds.clear();
    EngineTest::TearDown();
  }
  // at() throws on a misspelt name, where operator[] would insert it with id 0 and change Kinds()
  // as well.
  static int Id(const std::string& name) { return PowerupInventory::powerupIds.at(name); }
  static size_t Kinds() { return PowerupInventory::powerupIds.size(); }
  PowerupInventory* inventory = nullptr;
};

// Neutral depends on how a factor is used: 1 for most multipliers, 0 for those that add something,
// a base of 0.1 for the critical chance and -1 for lightning.
TEST_F(PowerupInventoryTest, WithNoPowerupsEveryFactorIsNeutral) {
  EXPECT_EQ(inventory->powerups.size(), Kinds());
  EXPECT_FLOAT_EQ(inventory->GetSpeedMultiplier(), 1);
  EXPECT_FLOAT_EQ(inventory->GetJumpMultiplier(), 1);
  EXPECT_EQ(inventory->GetExtraJumps(), 0);
  EXPECT_FLOAT_EQ(inventory->GetCritChance(), 0.1f);
  EXPECT_FLOAT_EQ(inventory->GetStrengthMultiplier(), 1);
  EXPECT_FLOAT_EQ(inventory->GetLifestealMultiplier(), 0);
  EXPECT_FLOAT_EQ(inventory->GetHungerMultiplier(), 1);
  EXPECT_FLOAT_EQ(inventory->GetHealingMultiplier(), 0);
  EXPECT_FLOAT_EQ(inventory->GetStaminaMultiplier(), 1);
  EXPECT_FLOAT_EQ(inventory->GetResourceMultiplier(), 1);
  EXPECT_FLOAT_EQ(inventory->GetLootMultiplier(), 1);
  EXPECT_FLOAT_EQ(inventory->GetDefenseMultiplier(), 0);
  EXPECT_FLOAT_EQ(inventory->GetLightningMultiplier(), -1);
  EXPECT_FLOAT_EQ(inventory->GetFallWingsMultiplier(), 1);
  EXPECT_FLOAT_EQ(inventory->GetEnforcerMultiplier(nullptr, -1), 1);
  EXPECT_FLOAT_EQ(inventory->GetSniperScopeMultiplier(), 1);
  EXPECT_EQ(inventory->GetMaxHpAndShield(), 100);
}

TEST_F(PowerupInventoryTest, CountsRiseAlongTheSaturatingCurve) {
  struct Case {
    const char* name;
    int count;
    // A pointer to member lets each row name the method it tests; the methods listed must share
    // this signature.
    float (PowerupInventory::*factor)(const PowerupInventory::Counts*) const;
    float expected;
  };
  // The curve flattens: one Sneaker adds 0.1345, but five add 0.5769 rather than 5 * 0.1345 =
  // 0.6725.
  const Case cases[] = {
      {"Sneaker", 1, &PowerupInventory::GetSpeedMultiplier, 1.1345f},
      {"Sneaker", 5, &PowerupInventory::GetSpeedMultiplier, 1.5769f},
      {"Yorvs Milk", 3, &PowerupInventory::GetDefenseMultiplier, 10.37f},
      {"Adrenaline", 1, &PowerupInventory::GetAdrenalineBoost, 2.2642f},
  };
  for (const Case& c : cases) {
    // The counts are passed in, so the inventory itself stays empty and the cases cannot affect
    // each other.
    PowerupInventory::Counts counts(Kinds(), 0);
    counts[static_cast<size_t>(Id(c.name))] = c.count;
    EXPECT_NEAR((inventory->*c.factor)(&counts), c.expected, 0.005f) << c.name << " x" << c.count;
  }
  // A count of zero gives zero on the curve, whatever the other two arguments here would scale it
  // to.
  EXPECT_FLOAT_EQ(PowerupInventory::CumulativeDistribution(0, 0.3f, 4), 0);
}

TEST_F(PowerupInventoryTest, AddingCountsAndRefusingUnknownIds) {
  inventory->AddPowerup(Id("Simbels Frog"), 2);
  inventory->AddPowerup(Id("Red Pill"), 3);
  EXPECT_EQ(inventory->GetExtraJumps(), 2);
  // Each Red Pill is worth 10, so three give 30.
  EXPECT_EQ(inventory->GetHpMultiplier(), 30);
  EXPECT_EQ(inventory->GetAmount("Red Pill"), 3);
  EXPECT_THROW(inventory->GetAmount("No Such Thing"), std::logic_error);
  // Valid ids run from 0 to Kinds() - 1, so this is the first one past the end and the next line
  // tries the one before the start.
  EXPECT_THROW(inventory->AddPowerup(static_cast<int>(Kinds()), 1), std::out_of_range);
  EXPECT_THROW(inventory->AddPowerup(-1, 1), std::out_of_range);
  // The host's view of another player's counts leaves the local ones alone.
  PowerupInventory::Counts theirs(Kinds(), 0);
  // The local count is still 2 here, so a result of 0 can only come from the vector passed in.
  EXPECT_EQ(inventory->GetExtraJumps(&theirs), 0);
}

class PowerupNames : public test::EngineTest {};

TEST_F(PowerupNames, EveryNameTheFactorsAskForIsInTheShippedTable) {
  PowerupInventory::powerupIds.clear();
  for (const auto& powerup : PowerupTable::Get().All()) PowerupInventory::powerupIds[powerup->name] = powerup->id;
  auto& inventory = engine::Object::Create("Powerups").Add<PowerupInventory>();
  Step();
  // One of each, so no factor is worked out from a zero count.
  inventory.powerups.assign(PowerupInventory::powerupIds.size(), 1);
  const PowerupInventory::Counts* mine = nullptr;
  // The results do not matter. GetAmount throws on a name missing from the map, so a factor asking
  // for a powerup that the table lacks fails here.
  EXPECT_NO_THROW({
    inventory.GetSpeedMultiplier(mine);
    inventory.GetExtraJumps(mine);
    inventory.GetJumpMultiplier(mine);
    inventory.GetAttackSpeedMultiplier(mine);
    inventory.GetRobinMultiplier(mine);
    inventory.GetMaxHpAndShield(mine);
    inventory.GetHungerMultiplier(mine);
    inventory.GetHealingMultiplier(mine);
    inventory.GetStaminaMultiplier(mine);
    inventory.GetMaxDraculaStacks();
    inventory.GetCritChance(mine);
    inventory.GetStrengthMultiplier(mine);
    inventory.GetLifestealMultiplier(mine);
    inventory.GetSniperScopeDamageMultiplier(mine);
    inventory.GetLightningMultiplier(mine);
    inventory.GetFallWingsMultiplier(mine);
    inventory.GetEnforcerMultiplier(mine, 10);
    inventory.GetDefenseMultiplier(mine);
    inventory.GetResourceMultiplier(mine);
    inventory.GetLootMultiplier(mine);
    inventory.GetJuiceMultiplier(mine);
    inventory.GetKnockbackMultiplier(mine);
  });
  // This fixture has no TearDown of its own, so the static map is emptied by hand.
  PowerupInventory::powerupIds.clear();
}

}  // namespace
}  // namespace borl
