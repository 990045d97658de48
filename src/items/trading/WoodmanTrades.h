// What a trader of the woodman camps can offer: a table of rows, each an item, the amount that one trade hands
// over and its price in coins. A trader draws its own buy and sell lists from the table of its kind with the
// woodman's seeded generator, so every peer draws the same lists for the same woodman.
//
// The five tables are data (assets/tables/trades.json), read once for each process and never changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "core/random/ConsistentRandom.h"

namespace borl {

class InventoryItem;
class ItemTable;

class WoodmanTrades {
 public:
  struct Trade {
    const InventoryItem* item = nullptr;  // a definition; a trade hands out a copy
    /// Coins.
    int32_t price = 0;
    /// Items handed over by one trade.
    int32_t amount = 0;

    /// Rows order by their item's id: 1 when this id is larger, -1 when smaller, 0 when equal.
    int CompareTo(const Trade& other) const;
  };

  std::vector<Trade> trades;

  /// Draws between `min` and `max` - 1 distinct rows (never more than the table holds) with prices multiplied by
  /// `priceMultiplier` and truncated, sorted by item id. Draws the count first, then one index for each row.
  std::vector<Trade> GetTrades(int32_t min, int32_t max, ConsistentRandom& rand, float priceMultiplier) const;
};

/// The five trade tables by trader kind.
struct TradeTables {
  WoodmanTrades archerTrades;
  WoodmanTrades smithTrades;
  WoodmanTrades woodTrades;
  WoodmanTrades chefTrades;
  WoodmanTrades wildcardTrades;

  /// The process's tables, read the first time they are asked for.
  static const TradeTables& Get();
  /// Reads `file` against `items`; errors name it as "tables/trades.json".
  static std::unique_ptr<TradeTables> Load(const std::filesystem::path& file, const ItemTable& items);
};

}  // namespace borl
