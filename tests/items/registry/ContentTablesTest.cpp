// The shipped item, recipe and powerup tables hold what the game needs of them: every name the code looks up,
// stations of the right kinds, armour sets that the set bonus can recognise, a tool for every tier of ore and
// damage that survives the hit roll.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "items/powerups/PowerupData.h"
#include "items/registry/ItemTable.h"

namespace {

using borl::InventoryItem;
using borl::ItemTable;
using borl::PowerupTable;
using ItemType = InventoryItem::ItemType;
using ItemTag = InventoryItem::ItemTag;

const ItemTable& Items() {
  return ItemTable::Get();
}

bool HasChinese(const std::string& text) {
  // Every CJK ideograph of the basic block is three bytes in UTF-8, led by 0xE4 to 0xE9.
  for (unsigned char c : text) {
    if (c >= 0xE4 && c <= 0xE9) return true;
  }
  return false;
}

TEST(ContentTables, HoldEveryNameTheCodeLooksUp) {
  const char* names[] = {"Coin",
                         "Rock",
                         "Flint",
                         "Workbench",
                         "Anvil",
                         "Cauldron",
                         "Fletching Table",
                         "Furnace",
                         "Boat Map",
                         "Night Blade",
                         "Scarlet Shroom",
                         "Wolfskin",
                         "Bouldrite bar",
                         "Red Gem",
                         "Yellow Gem",
                         "Green Gem",
                         "Blue Gem",
                         "Pink Gem",
                         "Bread",
                         "Cooked Meat",
                         "Chiefs Spear",
                         "Steel Axe",
                         "Steel Pickaxe",
                         "Steel Sword",
                         "Steel Helmet",
                         "Steel Chestplate",
                         "Steel Pants",
                         "Steel Boots",
                         "Adamantite Axe",
                         "Adamantite Pickaxe",
                         "Zelkium Helmet",
                         "Zelkium Chestplate",
                         "Zelkium Pants",
                         "Zelkium Boots",
                         "Gem Map",
                         "Ancient Core"};
  for (const char* name : names) EXPECT_NE(Items().Find(name), nullptr) << name;
  EXPECT_GE(Items().Named("Coin").max, 1000);
  for (const char* gem : {"Red Gem", "Yellow Gem", "Green Gem", "Blue Gem", "Pink Gem"}) {
    EXPECT_EQ(Items().Named(gem).tag, ItemTag::Gem) << gem;
  }
  // Bare hands cannot hit: the rock fells trees and the flint breaks rocks.
  EXPECT_EQ(Items().Named("Rock").type, ItemType::Axe);
  EXPECT_EQ(Items().Named("Flint").type, ItemType::Pickaxe);

  // The names whose counts the powerup effects read (every GetAmount("...") of PowerupInventory): the table holds
  // exactly these.
  const char* powerups[] = {"Sneaker",      "Simbels Frog",    "Jetpack",       "Orange Juice", "Robin Hood Hat",
                            "Red Pill",     "Blue Pill",       "Trail Bean",    "Broccoli",     "Peanut Butter",
                            "Dracula",      "Horseshoe",       "Dumbbell",      "Berserk",      "Crimson Dagger",
                            "Sniper Scope", "Wings of Glory",  "Wembos Hammer", "Enforcer",     "Yorvs Milk",
                            "Adrenaline",   "Checkered Shirt", "Piggybank",     "Juice",        "Bulldozer"};
  EXPECT_EQ(PowerupTable::Get().Count(), std::size(powerups));
  for (const char* name : powerups) EXPECT_NE(PowerupTable::Get().Find(name), nullptr) << name;
  for (auto tier :
       {borl::Powerup::PowerTier::White, borl::Powerup::PowerTier::Blue, borl::Powerup::PowerTier::Orange}) {
    EXPECT_FALSE(PowerupTable::Get().Tier(tier).empty());
  }
}

TEST(ContentTables, EveryItemAndPowerupHasAChineseNameAndAModelOfItsOwn) {
  std::set<std::string> models;
  for (const auto& item : Items().Items()) {
    EXPECT_TRUE(HasChinese(item->showName)) << item->name;
    EXPECT_TRUE(models.insert(item->model).second) << item->name << " shares " << item->model;
  }
  for (const auto& powerup : PowerupTable::Get().All()) {
    EXPECT_TRUE(HasChinese(powerup->showName)) << powerup->name;
    EXPECT_TRUE(models.insert(powerup->model).second) << powerup->name << " shares " << powerup->model;
  }
}

TEST(ContentTables, StationsAreOfTheirKindAndEveryCraftingStationOffersRecipes) {
  for (const char* name : {"Furnace", "Cauldron"}) EXPECT_EQ(Items().Named(name).type, ItemType::Storage) << name;
  for (const char* name : {"Workbench", "Anvil", "Fletching Table"}) {
    const InventoryItem& station = Items().Named(name);
    EXPECT_EQ(station.type, ItemType::Station) << name;
    EXPECT_NE(Items().RecipesAt(&station), nullptr) << name;
  }
  for (const auto& item : Items().Items()) {
    if (item->type == ItemType::Station || item->type == ItemType::Storage) {
      EXPECT_TRUE(item->buildable) << item->name;
    }
    if (item->buildable) {
      EXPECT_FALSE(item->prefab.empty()) << item->name;
    }
  }
  EXPECT_NE(Items().RecipesAt(nullptr), nullptr);  // crafting by hand
  EXPECT_FALSE(Items().CauldronRecipes().empty());
  // Something cooks and something smelts: the campfire and the furnace have work.
  std::set<InventoryItem::ProcessType> processes;
  for (const auto& item : Items().Items()) {
    if (item->processable) processes.insert(item->processType);
  }
  EXPECT_TRUE(processes.count(InventoryItem::ProcessType::Smelt));
  EXPECT_TRUE(processes.count(InventoryItem::ProcessType::Cook));
}

TEST(ContentTables, ArmourSetsShareTheirFirstRequirementAndTopOutNearSixty) {
  // The set bonus recognises a set by the first crafting requirement of its four pieces.
  std::map<const InventoryItem*, std::map<ItemTag, const InventoryItem*>> sets;
  for (const auto& item : Items().Items()) {
    if (!item->IsArmour()) continue;
    ASSERT_TRUE(item->HasRecipe()) << item->name;
    ASSERT_NE(item->armorComponent, nullptr) << item->name;
    auto& set = sets[(*item->requirements)[0].item];
    EXPECT_TRUE(set.emplace(item->tag, item.get()).second) << item->name << " repeats a slot of its set";
  }
  int best = 0;
  for (const auto& [material, pieces] : sets) {
    EXPECT_EQ(pieces.size(), 4u) << material->name;
    int total = 0;
    for (const auto& [tag, piece] : pieces) total += piece->armor;
    best = std::max(best, total);
  }
  EXPECT_GE(best, 55);
  EXPECT_LE(best, 65);
  EXPECT_TRUE(sets.count(Items().Find("Wolfskin")));
  EXPECT_TRUE(sets.count(Items().Find("Bouldrite bar")));
  EXPECT_TRUE(sets.count(Items().Find("Zelkium Bar")));
}

TEST(ContentTables, DamageSurvivesTheHitRollAndEveryTierHasItsTools) {
  // A hit rolls 0.4 to 1.2 of the damage and is truncated: below 5 a weapon often hits for 0 or 1.
  constexpr int kLeastDamage = 5;
  std::map<ItemType, std::set<int>> tiers;
  for (const auto& item : Items().Items()) {
    bool weapon = item->type == ItemType::Axe || item->type == ItemType::Pickaxe || item->type == ItemType::Sword ||
                  item->type == ItemType::Shovel || item->type == ItemType::Bow;
    if (weapon) {
      EXPECT_GE(item->attackDamage, kLeastDamage) << item->name;
    }
    if (item->type == ItemType::Axe || item->type == ItemType::Pickaxe) {
      EXPECT_GE(item->resourceDamage, kLeastDamage) << item->name;
      tiers[item->type].insert(item->tier);
    }
    if (item->type == ItemType::Bow) {
      EXPECT_NE(item->bowComponent, nullptr) << item->name;
    }
    // Arrow damage multiplies the bow's.
    if (item->tag == ItemTag::Arrow) {
      EXPECT_GE(item->attackDamage, 1) << item->name;
      EXPECT_LE(item->attackDamage, 5) << item->name;
    }
    if (item->fuel) {
      EXPECT_EQ(item->fuel->currentUses, item->fuel->maxUses) << item->name;
    }
  }
  // Each ore of tier t falls to a pickaxe of tier t, and each harder tree to an axe of its tier.
  for (int tier = 0; tier <= 4; ++tier) {
    EXPECT_TRUE(tiers[ItemType::Axe].count(tier)) << "no axe of tier " << tier;
    EXPECT_TRUE(tiers[ItemType::Pickaxe].count(tier)) << "no pickaxe of tier " << tier;
  }
}

TEST(ContentTables, EveryCraftedMaterialCanBeMade) {
  // What a recipe consumes is gathered (no recipe of its own) or made by a recipe or a station's processing; an
  // item made only of itself, through a loop of recipes, could never be had.
  std::set<const InventoryItem*> processed;
  for (const auto& item : Items().Items()) {
    if (item->processedItem) processed.insert(item->processedItem);
  }
  std::function<int(const InventoryItem*, int)> Depth = [&](const InventoryItem* item, int guard) -> int {
    if (guard > 32) return 1000;
    if (!item->HasRecipe()) return 0;
    int deepest = 0;
    for (const auto& need : *item->requirements) deepest = std::max(deepest, Depth(need.item, guard + 1));
    if (item->stationRequirement) deepest = std::max(deepest, Depth(item->stationRequirement, guard + 1));
    return deepest + 1;
  };
  for (const auto& item : Items().Items()) EXPECT_LT(Depth(item.get(), 0), 1000) << item->name << " is in a loop";
  for (const char* bar : {"Steel Bar", "Silver Bar", "Adamantite Bar", "Zelkium Bar"}) {
    EXPECT_TRUE(processed.count(Items().Find(bar))) << bar << " is smelted from nothing";
  }
}

}  // namespace
