// The item table and the recipe table, read from assets/tables/items.json and recipes.json. Rows are read in
// order and the order is the item id, which packets, saved games and chest records carry: new items are only
// ever appended. The recipes are listed by the station that offers them (or by hand), in the tabs of its
// crafting window; reading them fills each crafted item's requirements, yield and station. A bad entry of
// either file stops the load with an AssetError naming the file, the key and the reason.
//
// The tables are read once for each process (`Get`), before any match: the lobby counts on them too. The
// definitions live as long as the table and are never changed once it is read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/registry/InventoryItem.h"
#include "items/registry/ItemNames.h"

namespace borl {

/// One tab of a crafting window: a label and its recipes in display order.
struct CraftingTab {
  std::string name;
  std::vector<const InventoryItem*> items;
};

/// The crafting windows of one station, or of crafting by hand when `station` is none.
struct StationRecipes {
  const InventoryItem* station = nullptr;
  std::vector<CraftingTab> tabs;
};

class ItemTable {
 public:
  /// The name under which recipes.json lists what is crafted by hand.
  static constexpr std::string_view kHand = "Hand";
  /// The station whose recipes are cooked from one of each ingredient at a time.
  static constexpr std::string_view kCauldron = item_names::kCauldron;

  /// The process's tables, read from the asset folder the first time they are asked for.
  static const ItemTable& Get();
  /// Reads `tables`/items.json and `tables`/recipes.json; `models` is the folder that each row's model must be
  /// in. Errors name the files as "tables/items.json" and "tables/recipes.json".
  static std::unique_ptr<ItemTable> Load(const std::filesystem::path& tables, const std::filesystem::path& models);

  ItemTable(const ItemTable&) = delete;
  ItemTable& operator=(const ItemTable&) = delete;

  /// Every definition, in id order.
  const std::vector<std::unique_ptr<InventoryItem>>& Items() const { return items_; }
  size_t Count() const { return items_.size(); }
  /// The definition of an id; none for an id out of range.
  const InventoryItem* ById(int32_t id) const;
  /// The first definition (by id) of that exact name; none when there is none.
  const InventoryItem* Find(std::string_view name) const;
  /// The definition of a name the code relies on; throws std::out_of_range when the table lacks it.
  const InventoryItem& Named(std::string_view name) const;

  /// The crafting windows: crafting by hand first, then each station in the order of recipes.json.
  const std::vector<StationRecipes>& Stations() const { return stations_; }
  /// The windows of one station (none: by hand); none when it offers no recipe.
  const StationRecipes* RecipesAt(const InventoryItem* station) const;
  /// The recipes of the cauldron, in order: what it cooks from its ingredient cells.
  std::vector<const InventoryItem*> CauldronRecipes() const;

 private:
  ItemTable() = default;

  std::vector<std::unique_ptr<InventoryItem>> items_;
  std::vector<StationRecipes> stations_;
};

}  // namespace borl
