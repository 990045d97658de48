// Loot tables: the seeded roll takes one draw per row and its amount from that draw, so every peer fills a
// generated chest alike; the shipped tables name real items and give each resource what it should drop.
#include "items/loot/LootDrop.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetError.h"
#include "items/registry/ItemTable.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

// Exercises loot rolling from a single row up to the loaded tables. Hand-built tables point at the
// shared definitions in ItemTable, looked up by name. The seeded GetLoot takes a ConsistentRandom
// and can be compared draw for draw, while the overload without arguments is checked by range and
// frequency, or exactly where a row leaves no room for chance. The remaining tests turn to
// LootTable: the shared instance for its content and numbering, and Load with broken JSON from a
// temporary file.
const InventoryItem& Named(const char* name) {
  return ItemTable::Get().Named(name);
}

TEST(LootDrop, ASeededAmountComesFromTheRowsOneDraw) {
  struct Case {
    int32_t min, max;
    float chance;
    double r;
    int32_t amount;
  };
  // The expected amounts fit min + floor(r / chance * (max - min + 1)). For 1..3 at chance 0.5, r
  // 0.17 gives 0.34 * 3 = 1.02, so 1 + 1 = 2, and r 0.49 gives 2.94, so 3. Each r lies below its
  // row's chance, as it must for a row that drops.
  const Case cases[] = {
      {1, 1, 1.0f, 0.99, 1},                           // min = max gives exactly that
      {2, 5, 1.0f, 0.0, 2},                            // the lowest draw gives the least
      {2, 5, 1.0f, 0.249, 2},                          // four amounts share the range evenly
      {2, 5, 1.0f, 0.25, 3},  {2, 5, 1.0f, 0.999, 5},  // the highest draw gives the most, never more
      {1, 3, 0.5f, 0.49, 3},                           // a draw just under the chance spans the whole range
      {1, 3, 0.5f, 0.17, 2},
  };
  for (const Case& c : cases) {
    LootDrop::LootItems row{&Named("Wood"), c.min, c.max, c.chance};
    EXPECT_EQ(LootDrop::SeededAmount(row, c.r), c.amount) << c.min << ".." << c.max << " r " << c.r;
  }
}

TEST(LootDrop, TheSeededRollDrawsOncePerRowAndPeersAgree) {
  LootDrop table;
  // The first three rows can miss and the last cannot, so the result's last element is known for
  // any seed, provided drops keep the order of the rows.
  table.loot = {{&Named("Coin"), 5, 25, 0.9f},
                {&Named("Wood"), 1, 8, 0.5f},
                {&Named("Rope"), 1, 3, 0.2f},
                {&Named("Coal"), 2, 2, 1.0f}};
  for (int32_t seed : {1, 77, 4242}) {
    // Rolling advances a generator, so each peer needs its own; sharing one would hand the second
    // roll later draws.
    ConsistentRandom mine(seed);
    ConsistentRandom theirs(seed);
    auto a = table.GetLoot(mine);
    auto b = table.GetLoot(theirs);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].id, b[i].id);
      EXPECT_EQ(a[i].amount, b[i].amount);
    }
    // A row of chance 1 always drops.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.back().name, "Coal");
    EXPECT_EQ(a.back().amount, 2);
    // Exactly four draws were made, whatever dropped.
    ConsistentRandom counted(seed);
    for (int i = 0; i < 4; ++i) counted.NextDouble();
    // Equal next values put both generators at the same point of the sequence. A missed row that
    // skipped its draw, or a drop that took a second one for its amount, would leave them out of
    // step.
    EXPECT_EQ(mine.Next(), counted.Next()) << "seed " << seed;
  }
}

TEST(LootDrop, RollsHandOutCopiesAndLeaveTheDefinitionAlone) {
  const InventoryItem& coin = Named("Coin");
  int32_t before = coin.amount;
  LootDrop table;
  // With min equal to max and chance 1 even the unseeded roll has one possible result.
  table.loot = {{&coin, 7, 7, 1.0f}};
  ConsistentRandom rand(3);
  auto seeded = table.GetLoot(rand);
  auto host = table.GetLoot();
  ASSERT_EQ(seeded.size(), 1u);
  ASSERT_EQ(host.size(), 1u);
  EXPECT_EQ(seeded[0].amount, 7);
  EXPECT_EQ(host[0].amount, 7);
  EXPECT_EQ(coin.amount, before);
}

TEST(LootDrop, TheHostsRollStaysWithinTheRange) {
  LootDrop table;
  table.loot = {{&Named("Wood"), 2, 4, 1.0f}, {&Named("Rope"), 1, 1, 0.5f}};
  int ropes = 0;
  for (int i = 0; i < 400; ++i) {
    auto loot = table.GetLoot();
    ASSERT_GE(loot.size(), 1u);
    EXPECT_GE(loot[0].amount, 2);
    EXPECT_LE(loot[0].amount, 4);
    // Wood always drops, so a size of 2 means the rope came too.
    ropes += loot.size() == 2;
  }
  // The mean is 200 with a standard deviation of 10, so these bounds lie eight deviations out and
  // chance failures are negligible.
  EXPECT_GT(ropes, 120);  // about half of 400
  EXPECT_LT(ropes, 280);
}

TEST(LootTables, EachResourceDropsWhatItShould) {
  const LootTable& tables = LootTable::Get();
  struct Case {
    const char* resource;
    std::vector<const char*> drops;
  };
  const Case cases[] = {
      {"Rock", {"Rock", "Flint", "Coal"}},
      {"Iron Rock", {"Iron Ore"}},
      {"Silver Rock", {"Silver Ore"}},
      {"Adamantite Rock", {"Adamantite Ore"}},
      {"Zelkium Rock", {"Zelkium Ore"}},
      {"Bush", {"Red Berry"}},
      {"Pine", {"Wood"}},
      {"Oak", {"Wood"}},
      {"Birch", {"Wood"}},
      {"Palm", {"Wood"}},
  };
  for (const Case& c : cases) {
    const LootDrop* table = tables.Find(c.resource);
    ASSERT_NE(table, nullptr) << c.resource;
    for (const char* drop : c.drops) {
      // Only the presence of each listed drop is checked; a table may hold further rows.
      bool found = std::any_of(table->loot.begin(), table->loot.end(),
                               [&](const LootDrop::LootItems& row) { return row.item->name == drop; });
      EXPECT_TRUE(found) << c.resource << " drops " << drop;
    }
    // The resource's main drop always comes.
    EXPECT_EQ(table->loot.front().dropChance, 1.0f) << c.resource;
  }
  // An id doubles as the table's index in All().
  for (size_t i = 0; i < tables.All().size(); ++i) EXPECT_EQ(tables.All()[i]->id, static_cast<int32_t>(i));
}

class LootFile : public test::EngineTest {
 public:
  std::filesystem::path Write(const std::string& json) {
    auto path = dir.path() / "loot.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(path) << json;
    return path;
  }
  test::TempDir dir;
};

TEST_F(LootFile, ABadEntryStopsTheLoadNamingItsKey) {
  struct Case {
    const char* json;
    const char* fragment;
  };
  // Each entry has one fault. In the second, min 3 exceeds max 2, and the trailing [2] is the
  // zero-based place of max within the row.
  const Case cases[] = {
      {R"({"tables": [{"name": "A", "loot": [["Nothing", 1, 1, 1]]}]})", "no item is named"},
      {R"({"tables": [{"name": "A", "loot": [["Wood", 3, 2, 1]]}]})", "tables[0].loot[0][2]"},
      {R"({"tables": [{"name": "A", "loot": [["Wood", 1, 2]]}]})", "a row is"},
      {R"({"tables": [{"name": "A", "loot": [["Wood", 1, 2, 0]]}]})", "never drops"},
      {R"({"tables": [{"name": "A", "loot": []}]})", "no row"},
      {R"({"tables": [{"name": "A", "loot": [["Wood", 1, 1, 1]]}, {"name": "A", "loot": [["Wood", 1, 1, 1]]}]})",
       "listed twice"},
  };
  for (const Case& c : cases) {
    try {
      LootTable::Load(Write(c.json), ItemTable::Get());
      // Without this a load that succeeds would pass unnoticed, since the other checks sit in the
      // catch.
      ADD_FAILURE() << "loaded: " << c.json;
    } catch (const engine::assets::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("tables/loot.json"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace borl
