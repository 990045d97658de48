// The loot tables: what a resource, a mob or a generated chest hands out. Each table is a list of rows, each row
// one item with an amount range and a chance, rolled in order and independently of each other. The tables are
// data (assets/tables/loot.json), read once for each process and never changed; a roll hands out fresh stacks
// copied from the item definitions.
//
// Two rolls exist. The host's roll (`GetLoot()`) decides drops that it then announces, so it uses the engine's
// shared generator. The seeded roll (`GetLoot(rand)`) fills generated chests identically on every peer: each row
// takes exactly one draw r from the match's generator, drops when r < dropChance, and takes its amount from the
// same draw, so peers agree on the amounts too and the number of draws never depends on them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/random/ConsistentRandom.h"
#include "items/registry/InventoryItem.h"

namespace borl {

class ItemTable;

class LootDrop {
 public:
  struct LootItems {
    const InventoryItem* item = nullptr;  // a definition; rolls copy it
    int32_t amountMin = 1;
    int32_t amountMax = 1;
    float dropChance = 1;  // 0 to 1
  };

  std::string name;
  std::vector<LootItems> loot;
  /// For resources: drop exactly one of the resource's own drop item instead of the rolled rows.
  bool dropOne = false;
  /// The table's index in the item registry's list of drop tables.
  int32_t id = 0;

  /// The host's roll, on the engine's shared generator.
  std::vector<InventoryItem> GetLoot() const;
  /// The seeded roll: one draw of `rand` for each row.
  std::vector<InventoryItem> GetLoot(ConsistentRandom& rand) const;

  /// The amount that a seeded draw `r` (below dropChance) gives a row: amountMin + floor(r / dropChance x the
  /// number of amounts), never above amountMax.
  static int32_t SeededAmount(const LootItems& row, double r);
};

/// The loot tables by name, in file order (the order is their id).
class LootTable {
 public:
  /// The process's tables, read from the asset folder the first time they are asked for.
  static const LootTable& Get();
  /// Reads `file` against the items of `items`; errors name the file as "tables/loot.json".
  static std::unique_ptr<LootTable> Load(const std::filesystem::path& file, const ItemTable& items);

  const std::vector<std::unique_ptr<LootDrop>>& All() const { return tables_; }
  /// The table of that name; none when the file has no such table.
  const LootDrop* Find(std::string_view name) const;
  /// The table of a name the code or content relies on; throws std::out_of_range when it is missing.
  const LootDrop& Named(std::string_view name) const;

 private:
  std::vector<std::unique_ptr<LootDrop>> tables_;
};

}  // namespace borl
