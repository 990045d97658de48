/*
 * Turns loot tables into fresh item stacks and loads those tables from JSON. Load checks each row
 * before storing it, and the rolls lean on that: they dereference the item, and the seeded one
 * divides by the chance, without checks of their own. Both walk the rows in order; they differ in
 * the generator and in how a row's amount is found.
 */
#include "items/loot/LootDrop.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

#include "engine/assets/AssetPaths.h"
#include "engine/math/Random.h"
#include "items/registry/ItemTable.h"
#include "items/registry/TableReader.h"

namespace borl {
namespace {

InventoryItem Stack(const LootDrop::LootItems& row, int32_t amount) {
  return InventoryItem::Of(*row.item, amount);
}

}  // namespace

std::vector<InventoryItem> LootDrop::GetLoot() const {
  std::vector<InventoryItem> out;
  auto& random = engine::Random::Global();
  for (const LootItems& row : loot) {
    float r = random.Value();
    if (!(row.dropChance > r)) continue;
    // The upper bound is exclusive, so the + 1 lets amountMax itself come up: a row of 2 to 4 asks
    // for Range(2, 5).
    out.push_back(Stack(row, random.Range(row.amountMin, row.amountMax + 1)));
  }
  return out;
}

std::vector<InventoryItem> LootDrop::GetLoot(ConsistentRandom& rand) const {
  std::vector<InventoryItem> out;
  for (const LootItems& row : loot) {
    // Drawn before the test, so a row that does not drop still uses up its draw; drawing only for
    // some rows would shift the results of all later ones.
    double r = rand.NextDouble();
    if (!(r < row.dropChance)) continue;
    out.push_back(Stack(row, SeededAmount(row, r)));
  }
  return out;
}

int32_t LootDrop::SeededAmount(const LootItems& row, double r) {
  int32_t span = row.amountMax - row.amountMin + 1;
  // Amounts 2 to 5 with chance 0.5 have span 4: r = 0.3 gives 0.6 x 4 = 2.4, so step 2 and amount
  // 4. The min below catches a quotient that rounds up to 1.
  auto step = static_cast<int32_t>(std::floor(r / static_cast<double>(row.dropChance) * span));
  return std::min(row.amountMax, row.amountMin + step);
}

// --- the tables ---

const LootTable& LootTable::Get() {
  static std::unique_ptr<LootTable> table;
  static std::once_flag once;
  // If Load throws, the flag stays unset and the next call tries again.
  std::call_once(once,
                 [] { table = Load(engine::assets::AssetPaths::Root() / "tables" / "loot.json", ItemTable::Get()); });
  return *table;
}

std::unique_ptr<LootTable> LootTable::Load(const std::filesystem::path& file, const ItemTable& items) {
  auto table = std::make_unique<LootTable>();
  auto [document, root] = TableReader::Open(file, "tables/loot.json");
  root.AllowOnly({"tables"});
  for (const TableReader& entry : root["tables"].Entries()) {
    entry.AllowOnly({"name", "dropOne", "loot"});
    auto drop = std::make_unique<LootDrop>();
    drop->name = entry["name"].Text();
    if (table->Find(drop->name) != nullptr) entry["name"].Fail(fmt::format("\"{}\" is listed twice", drop->name));
    drop->dropOne = entry.Bool("dropOne", false);
    drop->id = static_cast<int32_t>(table->tables_.size());
    // A row: [item name, least amount, most amount, chance].
    for (const TableReader& row : entry["loot"].Entries()) {
      auto fields = row.Entries();
      if (fields.size() != 4) row.Fail("a row is [item, amountMin, amountMax, dropChance]");
      LootDrop::LootItems rolled;
      std::string itemName = fields[0].Text();
      rolled.item = items.Find(itemName);
      // The item is dereferenced just below, so Fail must not return here.
      if (rolled.item == nullptr) fields[0].Fail(fmt::format("no item is named \"{}\"", itemName));
      rolled.amountMin = fields[1].IntIn(1, rolled.item->max);
      rolled.amountMax = fields[2].IntIn(rolled.amountMin, rolled.item->max);
      rolled.dropChance = fields[3].FloatIn(0, 1);
      // FloatIn lets 0 through, and SeededAmount would divide by it.
      if (!(rolled.dropChance > 0)) fields[3].Fail("a row that never drops");
      drop->loot.push_back(rolled);
    }
    // A dropOne table may be empty, because CheckDrop replaces its rolled rows when it has a drop
    // item.
    if (drop->loot.empty() && !drop->dropOne) entry["loot"].Fail("the table has no row");
    table->tables_.push_back(std::move(drop));
  }
  return table;
}

const LootDrop* LootTable::Find(std::string_view name) const {
  for (const auto& drop : tables_) {
    if (drop->name == name) return drop.get();
  }
  return nullptr;
}

const LootDrop& LootTable::Named(std::string_view name) const {
  if (const LootDrop* drop = Find(name)) return *drop;
  throw std::out_of_range(fmt::format("no loot table named \"{}\"", name));
}

}  // namespace borl
