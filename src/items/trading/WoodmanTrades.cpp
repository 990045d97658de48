/*
 * Loads the trade tables from JSON and draws a trader's offers from them. Get runs Load once and
 * then hands out the same tables; Load ties each row to an item definition, so drawn rows carry
 * its pointer. The draw takes its randomness from the caller's generator, so the number and order
 * of the Next calls are part of the result that peers must share.
 */
#include "items/trading/WoodmanTrades.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/assets/AssetPaths.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemTable.h"
#include "items/registry/TableReader.h"

namespace borl {
namespace {

// A trade for less than this would sell for nothing at the half price traders pay.
constexpr int32_t kLeastPrice = 2;
// Small enough for a float to hold exactly, so GetTrades loses nothing before it multiplies.
constexpr int32_t kMostPrice = 100000;
// A trader draws up to nine rows for each list, so a table has at least that many to choose from.
constexpr size_t kLeastRows = 9;

}  // namespace

int WoodmanTrades::Trade::CompareTo(const Trade& other) const {
  // A row without an item counts as id -1 and sorts ahead of ids from 0.
  int32_t mine = item != nullptr ? item->id : -1;
  int32_t theirs = other.item != nullptr ? other.item->id : -1;
  return mine > theirs ? 1 : mine < theirs ? -1 : 0;
}

std::vector<WoodmanTrades::Trade> WoodmanTrades::GetTrades(int32_t min, int32_t max, ConsistentRandom& rand,
                                                           float priceMultiplier) const {
  // Rows are removed from a copy, which keeps the draw free of repeats and the table whole for the
  // next trader.
  std::vector<Trade> pool = trades;
  int32_t count = rand.Next(min, max);
  std::vector<Trade> drawn;
  // With a count of 12 and 9 rows this stops after 9 draws, before Next would be asked to pick
  // from an empty pool.
  for (int32_t i = 0; i < count && static_cast<size_t>(i) < trades.size(); ++i) {
    int32_t k = rand.Next(static_cast<int32_t>(pool.size()));
    const Trade& row = pool[static_cast<size_t>(k)];
    // At a multiplier of 0.5 a price of 15 becomes 7 and the least price of 2 becomes 1.
    drawn.push_back({row.item, static_cast<int32_t>(static_cast<float>(row.price) * priceMultiplier), row.amount});
    // `row` refers into the pool, so it is read before this. Later rows move down, and the next k
    // counts the rows still left in table order.
    pool.erase(pool.begin() + k);
  }
  std::stable_sort(drawn.begin(), drawn.end(), [](const Trade& a, const Trade& b) { return a.CompareTo(b) < 0; });
  return drawn;
}

const TradeTables& TradeTables::Get() {
  static std::unique_ptr<TradeTables> tables;
  static std::once_flag once;
  // Threads that arrive during the first load wait for it. If Load throws, the flag stays unset
  // and the next call tries again.
  std::call_once(
      once, [] { tables = Load(engine::assets::AssetPaths::Root() / "tables" / "trades.json", ItemTable::Get()); });
  return *tables;
}

std::unique_ptr<TradeTables> TradeTables::Load(const std::filesystem::path& file, const ItemTable& items) {
  auto tables = std::make_unique<TradeTables>();
  auto [document, root] = TableReader::Open(file, "tables/trades.json");
  root.AllowOnly({"traders"});
  TableReader traders = root["traders"];
  const std::array<std::pair<std::string_view, WoodmanTrades*>, 5> kinds{{{"Archer", &tables->archerTrades},
                                                                          {"Smith", &tables->smithTrades},
                                                                          {"Woodcutter", &tables->woodTrades},
                                                                          {"Chef", &tables->chefTrades},
                                                                          {"Wildcard", &tables->wildcardTrades}}};
  traders.AllowOnly({"Archer", "Smith", "Woodcutter", "Chef", "Wildcard"});
  for (const auto& [kind, table] : kinds) {
    TableReader rows = traders[kind];
    std::set<int32_t> seen;
    // A row: [item name, amount, price].
    for (const TableReader& row : rows.Entries()) {
      auto fields = row.Entries();
      if (fields.size() != 3) row.Fail("a row is [item, amount, price]");
      std::string itemName = fields[0].Text();
      const InventoryItem* item = items.Find(itemName);
      if (item == nullptr) fields[0].Fail(fmt::format("no item is named \"{}\"", itemName));
      // The lists are sorted by item id, so a second row of one item would make their order depend on the draw.
      if (!seen.insert(item->id).second) fields[0].Fail(fmt::format("\"{}\" is listed twice", itemName));
      int32_t most = item->stackable ? item->max : 1;
      int32_t amount = fields[1].IntIn(1, most);
      int32_t price = fields[2].IntIn(kLeastPrice, kMostPrice);
      // Trade holds price before amount, the reverse of the row in the file; both are int32_t, so
      // swapping them would still compile.
      table->trades.push_back({item, price, amount});
    }
    if (table->trades.size() < kLeastRows) rows.Fail(fmt::format("a trader needs at least {} rows", kLeastRows));
  }
  return tables;
}

}  // namespace borl
