// The local player's vitals and the damage road: shield before hp, one-shot protection, drowning, stamina and
// hunger, and a death with no revive screen.
#include <gtest/gtest.h>

#include <fstream>

#include "core/match/GameManager.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "player/PlayerFixture.h"
#include "player/panel/OtherInput.h"

namespace borl {
namespace {

// Drives a real PlayerStatus on a spawned body: a test sets the vitals or equipment it needs, lets
// a hit or some time go by, and reads the fields back. Hits enter by HandleDamage where the split
// between shield and hp matters, and by DealDamage where the one-shot cap does. Advance lets time
// pass for cooldowns and drowning, while Hold also feeds the movement, because stamina depends on
// how the body moves. Powerup ids and match settings are static and outlive a test, so they are
// put back when it ends.
class PlayerStatusTest : public test::PlayerFixture {
 protected:
  // The ids and the settings are statics, not part of the spawned objects, so a difficulty or an
  // id left here would reach the next test in the same process.
  void TearDown() override {
    PowerupInventory::powerupIds.clear();
    GameManager::gameSettings = GameSettings();
    test::PlayerFixture::TearDown();
  }
};

// Only whole points of shield absorb damage. With 20.7 shield a hit of 30 loses 20 to the shield
// and passes 10 on to hp, leaving 90, and the odd 0.7 is dropped so that the shield ends at
// exactly 0. A hit of 15 on 20 stays within the shield and hp is untouched.
TEST_F(PlayerStatusTest, TheShieldTakesHitsFirstAndLosesItsFraction) {
  Spawn();
  struct Case {
    float shield;
    int hit;
    float shieldAfter;
    float hpAfter;
  };
  const Case cases[] = {{20, 15, 5, 100}, {20.7f, 30, 0, 90}, {0, 12, 0, 88}};
  for (const Case& c : cases) {
    // One body serves all the cases, so hp and both shield values are written afresh before each
    // hit.
    status->hp = 100;
    status->maxShield = 20;
    status->shield = c.shield;
    status->HandleDamage(c.hit, PlayerStatus::DamageType::Player, true, 1);
    EXPECT_FLOAT_EQ(status->shield, c.shieldAfter) << c.hit;
    EXPECT_FLOAT_EQ(status->hp, c.hpAfter) << c.hit;
  }
}

TEST_F(PlayerStatusTest, OneShotProtectionCapsOneHitInTwentySeconds) {
  Spawn();
  // The cap depends on the difficulty, so it is set here rather than left to the default.
  GameManager::gameSettings.difficulty = GameSettings::Difficulty::Normal;
  status->DealDamage(150, PlayerStatus::DamageType::Mob, false, -1);
  EXPECT_FLOAT_EQ(status->hp, 10) << "capped to 90 of the 100";
  // Hp is refilled but no time passes, so the protection is still spent: the same 150 that left 10
  // hp before now kills from full health.
  status->hp = 100;
  status->DealDamage(150, PlayerStatus::DamageType::Mob, false, -1);
  EXPECT_TRUE(status->dead) << "the second hit within 20 s is not capped";
}

TEST_F(PlayerStatusTest, OneShotProtectionComesBackAndNeverAppliesOnGamer) {
  Spawn();
  // A hit of 5 is far below the cap and still uses up the protection, so a small hit leaves the
  // player open to a big one until the cooldown ends.
  status->DealDamage(5, PlayerStatus::DamageType::Mob, false, -1);  // any protected hit spends it
  EXPECT_FALSE(status->protectionActive);
  Advance(status->oneShotProtectionCooldown + 0.1f);
  EXPECT_TRUE(status->protectionActive);
  status->hp = 100;
  status->DealDamage(150, PlayerStatus::DamageType::Mob, false, -1);
  EXPECT_FLOAT_EQ(status->hp, 10);

  GameManager::gameSettings.difficulty = GameSettings::Difficulty::Gamer;
  // The cooldown is waited out again, so a spent protection cannot explain the result. The hit of
  // 95 is chosen just above the cap of 90: capped it would leave 10 hp, uncapped it leaves 5.
  Advance(status->oneShotProtectionCooldown + 0.1f);
  status->hp = 100;
  status->DealDamage(95, PlayerStatus::DamageType::Mob, false, -1);
  EXPECT_FLOAT_EQ(status->hp, 5);
}

TEST_F(PlayerStatusTest, UnderWaterOutOfBreathThePlayerDrownsFiveASecond) {
  Spawn();
  sea->transform().SetPosition({0, 50, 0});
  // Almost no breath is left, so it runs out early in the first second. Hp is sampled only after
  // that, and the next second then holds exactly one helping of drowning damage.
  status->stamina = 0.05f;
  Advance(1.0f);
  float hp = status->hp;
  Advance(1.0f);
  EXPECT_FLOAT_EQ(status->hp, hp - PlayerStatus::kDrownDamage);
  // Ten seconds of invincibility outlast the two that follow, so hp must stay where the last
  // drowning damage left it.
  status->StartInvincible(10);
  Advance(2.0f);
  EXPECT_FLOAT_EQ(status->hp, hp - PlayerStatus::kDrownDamage) << "no damage while invincible";
}

TEST_F(PlayerStatusTest, SprintingDrainsStaminaAndStandingRegainsItWhileFed) {
  Spawn();
  // The first second only brings the body up to running speed. The drain is measured over the
  // second one, when it sprints throughout and the loss should match the rate per second.
  Hold({0, 1}, 1.0f, true);  // up to speed
  float before = status->stamina;
  Hold({0, 1}, 1.0f, true);
  EXPECT_NEAR(before - status->stamina, status->staminaDrainRate, 0.5f);
  Hold({0, 0}, 1.0f);  // to a stop
  // Set to the middle so that a second of regeneration has room and is not cut off at the cap.
  status->stamina = 50;
  Hold({0, 0}, 1.0f);
  EXPECT_NEAR(status->stamina, 50 + status->staminaRegenRate, 0.5f);
  status->hunger = 0;
  float fed = status->stamina;
  Hold({0, 0}, 1.0f);
  EXPECT_FLOAT_EQ(status->stamina, fed) << "starving, nothing comes back";
}

TEST_F(PlayerStatusTest, StarvingShowsItsTipOnlyOnce) {
  Spawn();
  auto& store = runtime().Service<engine::KeyValueStore>();
  // Small enough to be used up within the two steps below. Hunger must then stop at exactly 0, and
  // the stored flag records that the tip was shown.
  status->hunger = 0.001f;
  Step(2);
  EXPECT_EQ(status->hunger, 0);
  EXPECT_EQ(store.GetInt("hungerTips"), 1);
  EXPECT_FLOAT_EQ(status->hp, 100) << "hunger itself does not hurt";
}

TEST_F(PlayerStatusTest, LowHpStartsAdrenalineForFiveSecondsThenRestsTen) {
  Spawn();
  // Takes 100 hp down to 25, low enough to set off the boost. The boost is over by 5.1 s but
  // cannot start again yet; by 15.2 s after the hit it is ready. The extra tenths keep the checks
  // clear of the exact moment a timer ends.
  status->HandleDamage(75, PlayerStatus::DamageType::Player, true, -1);
  EXPECT_TRUE(status->adrenalineBoost);
  Advance(5.1f);
  EXPECT_FALSE(status->adrenalineBoost);
  EXPECT_FALSE(status->readyToAdrenalineBoost);
  Advance(10.1f);
  EXPECT_TRUE(status->readyToAdrenalineBoost);
}

TEST_F(PlayerStatusTest, WithoutAReviveScreenDeathGoesOnAndTimeRuns) {
  Spawn();
  auto& panels = engine::Object::Create("Panels").Add<OtherInput>();
  (void)panels;
  // The first argument is the hp to end up with, not the amount to take off: 0 kills a player who
  // had 100.
  status->Damage(0, PlayerStatus::DamageType::Mob, true);
  EXPECT_TRUE(status->dead);
  EXPECT_EQ(status->hp, 0);
  EXPECT_FALSE(movement->GetObject().ActiveSelf()) << "the body is put away";
  EXPECT_EQ(engine::Time::Scale(), 1) << "nothing is left paused behind the death";
  // A hit on a dead player must change nothing, so hp stays at 0 and does not go negative.
  status->DealDamage(10, PlayerStatus::DamageType::Mob, true, -1);
  EXPECT_EQ(status->hp, 0);

  // The body was only switched off, not destroyed, so the fixture's pointers still hold and the
  // same object comes back with full hp. Its invincibility after respawning has ended by 3.1 s.
  status->Respawn(false);
  EXPECT_FALSE(status->dead);
  EXPECT_TRUE(movement->GetObject().ActiveSelf());
  EXPECT_EQ(status->hp, status->maxHp);
  EXPECT_TRUE(status->invincible);
  Advance(3.1f);
  EXPECT_FALSE(status->invincible);
}

TEST_F(PlayerStatusTest, TheCapsFollowThePowerupsAndKillStacks) {
  // The inventory is asked by id and the test names powerups, so the static name map is filled
  // from the table before the first lookup; at() throws on a name that is not there.
  for (const auto& powerup : PowerupTable::Get().All()) PowerupInventory::powerupIds[powerup->name] = powerup->id;
  auto id = [](const char* name) { return PowerupInventory::powerupIds.at(name); };
  auto& powerups = engine::Object::Create("Powerups").Add<PowerupInventory>();
  Spawn();
  powerups.AddPowerup(id("Red Pill"), 3);
  powerups.AddPowerup(id("Blue Pill"), 2);
  status->draculaStacks = 7;
  status->UpdateStats();
  // The numbers add up as 100 base, 10 for each of three Red Pills and 1 for each of seven kill
  // stacks. Two Blue Pills give the 20 of shield in the same way.
  EXPECT_EQ(status->maxHp, 137);
  EXPECT_EQ(status->maxShield, 20);
  EXPECT_FLOAT_EQ(status->hp, 100) << "the caps move, hp does not";
  powerups.AddPowerup(id("Dracula"), 2);
  // One call adds a stack for each Dracula held, so two take 7 stacks to 9 and heal 2 hp. The
  // raised cap leaves room for hp to pass 100.
  status->Dracula();
  EXPECT_EQ(status->draculaStacks, 9);
  EXPECT_FLOAT_EQ(status->hp, 102);
}

TEST_F(PlayerStatusTest, AWholeSetOfOneMaterialGivesItsBonus) {
  auto& registry = engine::Object::Create("Registry").Add<ItemManager>();
  auto id = [&](const char* name) { return registry.GetItemByName(name)->id; };
  Spawn();
  const char* wolf[] = {"Wolf Helmet", "Wolf Chestplate", "Wolf Pants", "Wolf Boots"};
  // The set is worked out again on every change of a slot, so the multiplier can be checked before
  // the fourth piece goes on.
  for (int slot = 0; slot < 3; ++slot) status->UpdateArmor(slot, id(wolf[slot]));
  EXPECT_FLOAT_EQ(status->currentSpeedArmorMultiplier, 1) << "three pieces are no set";
  status->UpdateArmor(3, id(wolf[3]));
  EXPECT_FLOAT_EQ(status->currentSpeedArmorMultiplier, 1.5f);
  EXPECT_FLOAT_EQ(status->armorTotal, 18);
  // The ratio is the armour total over 100: 18 gives 0.18.
  EXPECT_FLOAT_EQ(status->GetArmorRatio(), 0.18f);
  status->UpdateArmor(1, id("Bouldrite Chestplate"));
  EXPECT_FLOAT_EQ(status->currentSpeedArmorMultiplier, 1) << "a mixed set gives nothing";
  EXPECT_FLOAT_EQ(status->currentChunkArmorMultiplier, 1);
  // An id of -1 empties the slot. The other three Wolf pieces add up to 11, so the chestplate
  // accounted for 7 of the 18.
  status->UpdateArmor(1, -1);
  EXPECT_FLOAT_EQ(status->armorTotal, 11);
  EXPECT_THROW(status->UpdateArmor(0, 100000), std::out_of_range);
  // Slots run from 0 to 3, and a slot outside them throws even when the call would only empty it.
  EXPECT_THROW(status->UpdateArmor(4, -1), std::out_of_range);
}

TEST_F(PlayerStatusTest, ArmourMadeOfNothingBelongsToNoSet) {
  // Four pieces: three made first of wolfskin, one with no recipe at all.
  test::TempDir dir;
  // The loader gets a directory of its own, with the one model that all the items name.
  std::filesystem::create_directories(dir.path() / "models");
  std::ofstream(dir.path() / "models" / "m.json") << "{}";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the table is loaded.
  std::ofstream(dir.path() / "items.json") << R"({"items": [
    {"name": "Wolfskin", "showName": "狼皮", "model": "m"},
    {"name": "Cap", "showName": "帽", "model": "m", "tag": "Helmet", "armor": 2, "setBonus": "无"},
    {"name": "Coat", "showName": "衣", "model": "m", "tag": "Torso", "armor": 2, "setBonus": "无"},
    {"name": "Legs", "showName": "裤", "model": "m", "tag": "Legs", "armor": 2, "setBonus": "无"},
    {"name": "Shoes", "showName": "鞋", "model": "m", "tag": "Feet", "armor": 2, "setBonus": "无"}
  ]})";
  std::ofstream(dir.path() / "recipes.json")
      << R"({"stations": [{"station": "Hand", "tabs": [{"name": "衣", "recipes": [
    {"item": "Cap", "requirements": [["Wolfskin", 1]]},
    {"item": "Coat", "requirements": [["Wolfskin", 1]]},
    {"item": "Legs", "requirements": [["Wolfskin", 1]]}
  ]}]}]})";
  auto table = ItemTable::Load(dir.path(), dir.path() / "models");
  auto& registry = engine::Object::Instantiate(
      [&table](engine::Object& o) { o.Add<ItemManager>().UseTables(*table, PowerupTable::Get()); });
  auto id = [&](const char* name) { return registry.Get<ItemManager>()->GetItemByName(name)->id; };
  Spawn();
  const char* pieces[] = {"Cap", "Coat", "Legs", "Shoes"};
  // The Shoes go in last, so the first three slots agree on Wolfskin and only the fourth has no
  // material to compare. Armour still counts without a set: four pieces of 2 give 8.
  for (int slot = 0; slot < 4; ++slot) status->UpdateArmor(slot, id(pieces[slot]));
  EXPECT_FLOAT_EQ(status->armorTotal, 8);
  EXPECT_FLOAT_EQ(status->currentSpeedArmorMultiplier, 1);
  EXPECT_FLOAT_EQ(status->currentChunkArmorMultiplier, 1);
  // With the unmade piece in the first slot the check ends there too.
  status->UpdateArmor(0, id("Shoes"));
  status->UpdateArmor(3, id("Cap"));
  EXPECT_FLOAT_EQ(status->currentSpeedArmorMultiplier, 1);
}

TEST_F(PlayerStatusTest, EatingFillsEachVitalUpToItsCap) {
  Spawn();
  InventoryItem food;
  food.heal = 20;
  food.stamina = 30;
  food.hunger = 10;
  // The cap is fixed at 100 so that the heal runs into it: 95 + 20 stops at 100, and so does
  // hunger at 95 + 10. Stamina, at 40 + 30, stays below its cap and gets the full amount.
  status->maxHp = 100;
  status->hp = 95;
  status->stamina = 40;
  status->hunger = 95;
  status->Eat(food);
  EXPECT_FLOAT_EQ(status->hp, 100);
  EXPECT_FLOAT_EQ(status->stamina, 70);
  EXPECT_FLOAT_EQ(status->hunger, 100);
}

}  // namespace
}  // namespace borl
