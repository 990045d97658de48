// Every name that the code looks up in the tables is there: a lookup that comes back empty in play would leave a
// coin grant, a resource's drop, the boat's map or a set bonus silently without its item.
#include <gtest/gtest.h>

#include <string>

#include "content/world/ResourceTemplates.h"
#include "items/loot/LootDrop.h"
#include "items/registry/ItemNames.h"
#include "items/registry/ItemTable.h"

namespace {

TEST(LookedUpNames, EveryItemTheCodeNamesIsInTheItemTable) {
  for (const char* name : borl::item_names::kAll) {
    EXPECT_NE(borl::ItemTable::Get().Find(name), nullptr) << "no item named \"" << name << "\"";
  }
}

TEST(LookedUpNames, EveryResourceThatCanBeHitFindsItsLootTableAndItsDrop) {
  auto kinds = borl::HitableResourceKinds();
  ASSERT_FALSE(kinds.empty());
  for (const auto& names : kinds) {
    EXPECT_NE(borl::LootTable::Get().Find(names.kind), nullptr) << "no loot table named \"" << names.kind << "\"";
    EXPECT_NE(borl::ItemTable::Get().Find(names.dropItem), nullptr) << "no item named \"" << names.dropItem << "\"";
  }
}

}  // namespace
