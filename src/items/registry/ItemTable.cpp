/*
 * Builds the item definitions and the crafting lists from two JSON files, checking them as it
 * reads. Load first creates each item with its id and name, then fills the rows and their
 * processing data, and last reads the recipes, which write back into the items. Items refer to
 * each other by raw pointers, which hold because the table owns each item in its own allocation.
 * The code after a Fail call relies on Fail not returning. Lookups give null when nothing matches,
 * except Named, which throws.
 */
#include "items/registry/ItemTable.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "engine/assets/AssetPaths.h"
#include "items/registry/TableReader.h"

namespace borl {

namespace fs = std::filesystem;
using ItemType = InventoryItem::ItemType;
using ItemTag = InventoryItem::ItemTag;

namespace {

// Each of these lists follows the order of its enum, because the position that OneOf returns is
// cast straight to the enum. "Axe" stands at position 1 and so becomes ItemType::Axe, which is 1.
// A new enum value needs its name at the matching place, or the names after it shift to wrong
// values.
const std::vector<std::string_view> kTypeNames = {"Item",   "Axe",     "Pickaxe", "Sword", "Shield",
                                                  "Shovel", "Storage", "Station", "Food",  "Bow"};
const std::vector<std::string_view> kTagNames = {"None", "Fuel", "Food",  "LeftHanded", "Helmet", "Torso",
                                                 "Legs", "Feet", "Arrow", "Armor",      "Gem"};
const std::vector<std::string_view> kRarityNames = {"Common", "Uncommon", "Rare"};
const std::vector<std::string_view> kProcessNames = {"Smelt", "Cook", "None"};
const std::vector<std::string_view> kWeaknessNames = {"Sharp", "Blunt", "Water", "Fire", "Lightning"};

// Limits both an item's `max` and the amount one craft yields.
constexpr int32_t kLargestStack = 100000;
constexpr int32_t kLargestAmount = 10000;  // of one material in a recipe
constexpr float kLongestProcess = 600;     // seconds

using NameIndex = std::map<std::string, InventoryItem*, std::less<>>;

// The pointer is mutable because ReadRecipes writes the recipe into the item it finds here.
InventoryItem* Lookup(const NameIndex& names, const TableReader& at) {
  std::string name = at.Text();
  auto found = names.find(name);
  if (found == names.end()) at.Fail(fmt::format("no item \"{}\" in the item table", name));
  return found->second;
}

// Only `projectileSpeed` is required, and its lower bound rules out zero. Each other field passes
// the struct's default as its fallback, so those defaults are also the table's.
BowComponent ReadBow(const TableReader& at) {
  at.AllowOnly({"projectileSpeed", "nArrows", "angleDelta", "timeToImpact", "attackSize", "colliderDisabledTime"});
  BowComponent bow;
  bow.projectileSpeed = at["projectileSpeed"].FloatIn(0.01f, 10000);
  bow.nArrows = at.IntIn("nArrows", 1, 16, bow.nArrows);
  bow.angleDelta = at.IntIn("angleDelta", 0, 90, bow.angleDelta);
  bow.timeToImpact = at.FloatIn("timeToImpact", 0, 30, bow.timeToImpact);
  bow.attackSize = at.FloatIn("attackSize", 0, 1000, bow.attackSize);
  bow.colliderDisabledTime = at.FloatIn("colliderDisabledTime", 0, 10, bow.colliderDisabledTime);
  return bow;
}

/// The fields of one row that need no other row.
void ReadRow(const TableReader& row, InventoryItem& item, const fs::path& models) {
  // A new row field has to be added to this list as well as read below. `name` and `process` are
  // listed although Load handles them, since the check covers the whole row.
  row.AllowOnly({"name",        "showName",    "description", "type",  "tier",           "model",         "tag",
                 "rarity",      "important",   "stackable",   "max",   "resourceDamage", "attackDamage",  "attackSpeed",
                 "attackRange", "sharpness",   "buildable",   "grid",  "prefab",         "buildRotation", "process",
                 "heal",        "hunger",      "stamina",     "armor", "setBonus",       "swingFx",       "bow",
                 "fuel",        "attackTypes", "held"});
  item.showName = row["showName"].Text();
  item.description = row.String("description", "");
  if (auto type = row.Find("type")) item.type = static_cast<ItemType>(type->OneOf(kTypeNames));
  item.tier = row.IntIn("tier", 0, 100, item.tier);
  auto model = row["model"];
  item.model = model.Text();
  // A name with ".." is refused before the file system is asked. After that the model must exist
  // as a file: "tools/axe" is looked for as tools/axe.json under the models folder.
  if (item.model.find("..") != std::string::npos || !fs::is_regular_file(models / (item.model + ".json"))) {
    model.Fail(fmt::format("no model \"{}\" in models/", item.model));
  }
  if (auto tag = row.Find("tag")) item.tag = static_cast<ItemTag>(tag->OneOf(kTagNames));
  if (auto rarity = row.Find("rarity")) {
    item.rarity = static_cast<InventoryItem::ItemRarity>(rarity->OneOf(kRarityNames));
  }
  item.important = row.Bool("important", item.important);
  item.stackable = row.Bool("stackable", item.stackable);
  item.max = row.IntIn("max", 1, kLargestStack, item.max);
  item.resourceDamage = row.IntIn("resourceDamage", 0, 100000, item.resourceDamage);
  item.attackDamage = row.IntIn("attackDamage", 0, 100000, item.attackDamage);
  item.attackSpeed = row.FloatIn("attackSpeed", 0.05f, 20, item.attackSpeed);
  item.attackRange = row.FloatIn("attackRange", 0, 100, item.attackRange);
  item.sharpness = row.FloatIn("sharpness", 0, 100, item.sharpness);
  item.buildable = row.Bool("buildable", item.buildable);
  item.grid = row.Bool("grid", item.grid);
  item.prefab = row.String("prefab", "");
  item.buildRotation = row.Vector3("buildRotation", item.buildRotation);
  // A cross-field check, so it has to follow the reading of both fields; the checks on armour,
  // bows and fuel below depend on order in the same way.
  if (item.buildable && item.prefab.empty()) row.Fail("a buildable item needs a prefab");
  item.heal = row.FloatIn("heal", -1000, 1000, item.heal);
  item.hunger = row.FloatIn("hunger", -1000, 1000, item.hunger);
  item.stamina = row.FloatIn("stamina", -1000, 1000, item.stamina);
  item.armor = row.IntIn("armor", 0, 100, item.armor);
  item.swingFx = row.Bool("swingFx", item.swingFx);
  if (auto bonus = row.Find("setBonus"))
    item.armorComponent = std::make_shared<const ArmorComponent>(ArmorComponent{bonus->Text()});
  // Together with the next check this ties the set bonus to the four worn tags in both directions.
  // The tag Armor is not one of those, so a row tagged Armor may not carry a bonus.
  if (item.IsArmour() && !item.armorComponent) row.Fail("an armour piece needs a setBonus");
  if (!item.IsArmour() && item.armorComponent) row["setBonus"].Fail("only armour pieces carry a set bonus");
  if (auto bow = row.Find("bow")) item.bowComponent = std::make_shared<const BowComponent>(ReadBow(*bow));
  // The rule runs one way only: an item of another type may carry a bow record too, as the ranged
  // attacks of mobs do.
  if (item.type == ItemType::Bow && !item.bowComponent) row.Fail("a bow needs a \"bow\" record");
  if (auto fuel = row.Find("fuel")) {
    fuel->AllowOnly({"maxUses", "speedMultiplier"});
    ItemFuel state;
    state.maxUses = (*fuel)["maxUses"].IntIn(1, 1000);
    state.currentUses = state.maxUses;  // a fresh fuel item burns its whole count before one is used up
    state.speedMultiplier = fuel->FloatIn("speedMultiplier", 0.05f, 20, state.speedMultiplier);
    item.fuel = state;
  }
  // Comparing the two truth values refuses either one without the other.
  if ((item.tag == ItemTag::Fuel) != item.fuel.has_value()) row.Fail("the tag Fuel and a \"fuel\" record go together");
  // Without this key `attackTypes` stays null, so its readers have to test the pointer first.
  if (auto types = row.Find("attackTypes")) {
    auto kinds = std::make_shared<std::vector<Weakness>>();
    for (const auto& kind : types->Entries()) kinds->push_back(static_cast<Weakness>(kind.OneOf(kWeaknessNames)));
    item.attackTypes = kinds;
  }
  if (auto held = row.Find("held")) {
    held->AllowOnly({"rotation", "position", "scale"});
    item.rotationOffset = held->Vector3("rotation", item.rotationOffset);
    item.positionOffset = held->Vector3("position", item.positionOffset);
    item.scale = held->FloatIn("scale", 0.01f, 100, item.scale);
  }
}

void ReadProcess(const TableReader& process, InventoryItem& item, const NameIndex& names) {
  process.AllowOnly({"type", "into", "time"});
  item.processable = true;
  item.processType = static_cast<InventoryItem::ProcessType>(process["type"].OneOf(kProcessNames));
  // `into` may name a row that is not filled in yet, since only its address is taken here.
  item.processedItem = Lookup(names, process["into"]);
  // Comparing addresses is enough, as each name belongs to exactly one item object.
  if (item.processedItem == &item) process["into"].Fail("an item cannot turn into itself");
  item.processTime = process["time"].FloatIn(0.1f, kLongestProcess);
}

// Fills the recipe fields of the items and lists the same items by station and tab in `stations`.
// `crafted` spans the whole file, not one station: the recipe is stored on the item itself, so a
// second one would overwrite the first.
void ReadRecipes(const TableReader& root, const NameIndex& names, std::vector<StationRecipes>& stations) {
  root.AllowOnly({"stations"});
  std::set<const InventoryItem*> crafted;
  std::set<const InventoryItem*> seenStations;
  bool seenHand = false;
  for (const auto& entry : root["stations"].Entries()) {
    entry.AllowOnly({"station", "tabs"});
    StationRecipes recipes;
    auto stationAt = entry["station"];
    // The hand entry leaves `station` null, and that null is what marks hand crafting from here
    // on, in the items' `stationRequirement` and in RecipesAt.
    if (stationAt.Text() == ItemTable::kHand) {
      if (seenHand) stationAt.Fail("crafting by hand is listed twice");
      seenHand = true;
    } else {
      recipes.station = Lookup(names, stationAt);
      // Storage items are accepted beside stations, so a container can have recipes of its own.
      if (recipes.station->type != ItemType::Station && recipes.station->type != ItemType::Storage) {
        stationAt.Fail(fmt::format("\"{}\" is no station", recipes.station->name));
      }
      if (!seenStations.insert(recipes.station).second) stationAt.Fail("this station is listed twice");
    }
    // The null test comes first because hand crafting has no station whose name could be read.
    bool cauldron = recipes.station != nullptr && recipes.station->name == ItemTable::kCauldron;
    auto tabs = entry["tabs"].Entries();
    if (tabs.empty()) entry["tabs"].Fail("a station lists at least one tab");
    for (const auto& tabAt : tabs) {
      tabAt.AllowOnly({"name", "recipes"});
      CraftingTab tab;
      tab.name = tabAt["name"].Text();
      auto rows = tabAt["recipes"].Entries();
      if (rows.empty()) tabAt["recipes"].Fail("a tab lists at least one recipe");
      for (const auto& row : rows) {
        row.AllowOnly({"item", "requirements", "amount", "time", "unlockWithFirstRequirementOnly"});
        InventoryItem* item = Lookup(names, row["item"]);
        if (!crafted.insert(item).second) row["item"].Fail(fmt::format("\"{}\" has a recipe already", item->name));
        // A new list for each recipe; once assigned it is shared as const, so copying a stack
        // copies a pointer and not the materials.
        auto requirements = std::make_shared<std::vector<CraftRequirement>>();
        auto needs = row["requirements"].Entries();
        if (needs.empty()) row["requirements"].Fail("a recipe needs at least one material");
        for (const auto& need : needs) {
          if (!need.IsArray()) need.Fail("must be [item, amount]");
          auto pair = need.Entries();
          if (pair.size() != 2) need.Fail("must be [item, amount]");
          const InventoryItem* material = Lookup(names, pair[0]);
          if (material == item) pair[0].Fail("an item cannot be made of itself");
          int32_t amount = pair[1].IntIn(1, kLargestAmount);
          // The cauldron takes one item from each ingredient cell whatever the recipe says.
          if (cauldron && amount != 1) pair[1].Fail("cauldron recipes take one of each ingredient");
          requirements->push_back({material, amount});
        }
        item->requirements = requirements;
        item->craftAmount = row.IntIn("amount", 1, kLargestStack, 1);
        // Needs `max`, which ReadRow has set by now, so recipes must be read after the rows. At
        // the default `max` of 69 a yield of 69 passes and 70 is refused.
        if (item->craftAmount > item->max) row["amount"].Fail("yields more than one stack holds");
        item->craftable = true;
        item->stationRequirement = recipes.station;
        item->unlockWithFirstRequirementOnly = row.Bool("unlockWithFirstRequirementOnly", false);
        // The cooking time is stored on the product, in the same `processTime` that ReadProcess
        // fills on the item that goes in.
        if (auto time = row.Find("time")) {
          if (!cauldron) time->Fail("only cauldron recipes take a cooking time");
          item->processTime = time->FloatIn(0.1f, kLongestProcess);
        } else if (cauldron) {
          row.Fail("a cauldron recipe needs a cooking time");
        }
        // The tab keeps the recipes in file order and points at the table's own items, not at
        // copies.
        tab.items.push_back(item);
      }
      recipes.tabs.push_back(std::move(tab));
    }
    stations.push_back(std::move(recipes));
  }
  // Can only be known after the loop, because the hand entry may stand anywhere in the file. The
  // stable partition below then moves it to the front and leaves the other stations in file order.
  if (!seenHand) root["stations"].Fail("crafting by hand is not listed");
  // Crafting by hand comes first.
  std::stable_partition(stations.begin(), stations.end(), [](const StationRecipes& s) { return s.station == nullptr; });
}

}  // namespace

const ItemTable& ItemTable::Get() {
  static std::unique_ptr<ItemTable> table;
  static std::once_flag once;
  // Threads that arrive during the first load wait for it to finish. If Load throws, the flag
  // stays unset and the next call tries again.
  std::call_once(once, [] {
    fs::path root = engine::assets::AssetPaths::Root();
    table = Load(root / "tables", root / "models");
  });
  return *table;
}

std::unique_ptr<ItemTable> ItemTable::Load(const fs::path& tables, const fs::path& models) {
  std::unique_ptr<ItemTable> table(new ItemTable());
  // The second argument is the short path as written in the table's folder, passed beside the real
  // one.
  auto [itemsDocument, itemsRoot] = TableReader::Open(tables / "items.json", "tables/items.json");
  itemsRoot.AllowOnly({"items"});
  auto rows = itemsRoot["items"].Entries();
  if (rows.empty()) itemsRoot["items"].Fail("the table lists no item");

  // Names first, so that a row may name an item further down.
  NameIndex names;
  for (const auto& row : rows) {
    auto item = std::make_unique<InventoryItem>();
    // Taken before the item is added, so the first row gets 0 and an id equals its index, which
    // ById depends on. Inserting, removing or reordering rows therefore changes the ids that saves
    // and packets carry.
    item->id = static_cast<int32_t>(table->items_.size());
    item->name = row["name"].Text();
    // The index keeps a raw pointer, which stays valid when the unique_ptr is moved into the table
    // below, since the item itself does not move.
    if (!names.emplace(item->name, item.get()).second)
      row["name"].Fail(fmt::format("\"{}\" is listed twice", item->name));
    table->items_.push_back(std::move(item));
  }
  // `rows` and `items_` have the same length and order, so one index serves both.
  for (size_t i = 0; i < rows.size(); ++i) {
    InventoryItem& item = *table->items_[i];
    ReadRow(rows[i], item, models);
    if (auto process = rows[i].Find("process")) ReadProcess(*process, item, names);
  }

  auto [recipesDocument, recipesRoot] = TableReader::Open(tables / "recipes.json", "tables/recipes.json");
  // Comes last because recipes look items up by name and check their type and `max`.
  ReadRecipes(recipesRoot, names, table->stations_);
  return table;
}

const InventoryItem* ItemTable::ById(int32_t id) const {
  // With 100 items, 0 to 99 are valid, while -1 and 100 give null.
  if (id < 0 || static_cast<size_t>(id) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(id)].get();
}

const InventoryItem* ItemTable::Find(std::string_view name) const {
  // A linear scan; the name index used for loading is not kept. Names are unique in the table, so
  // the first match is the only one.
  for (const auto& item : items_) {
    if (item->name == name) return item.get();
  }
  return nullptr;
}

// For names that must exist: the result is a reference, so a missing item is reported by throwing
// std::out_of_range.
const InventoryItem& ItemTable::Named(std::string_view name) const {
  const InventoryItem* item = Find(name);
  if (item == nullptr) throw std::out_of_range(fmt::format("no item \"{}\" in the item table", name));
  return *item;
}

// Passing null asks for the recipes made by hand. The match is by address, so the argument must be
// the table's own definition and not a stack copied from it.
const StationRecipes* ItemTable::RecipesAt(const InventoryItem* station) const {
  for (const auto& recipes : stations_) {
    if (recipes.station == station) return &recipes;
  }
  return nullptr;
}

// Joins the cauldron's tabs into one flat list in file order, and gives an empty list when no
// cauldron is listed.
std::vector<const InventoryItem*> ItemTable::CauldronRecipes() const {
  std::vector<const InventoryItem*> recipes;
  for (const auto& station : stations_) {
    // Hand crafting has a null station, so that is tested before the name is read.
    if (station.station == nullptr || station.station->name != kCauldron) continue;
    for (const auto& tab : station.tabs) recipes.insert(recipes.end(), tab.items.begin(), tab.items.end());
  }
  return recipes;
}

}  // namespace borl
