/*
 * Builds the powerup table from its JSON file and answers lookups by id, name and tier. Load walks
 * the tiers in order and gives each row the next free index as its id, which is what lets ById
 * index the vector directly. Get wraps Load for the whole process; the table it returns is const,
 * so pointers handed out by the lookups stay valid as long as the table does.
 */
#include "items/powerups/PowerupData.h"

#include <fmt/format.h>

#include <mutex>
#include <set>

#include "engine/assets/AssetPaths.h"
#include "items/registry/TableReader.h"

namespace borl {

namespace fs = std::filesystem;

namespace {
// The members of the file, one for each tier in tier order.
constexpr std::string_view kTierKeys[Powerup::kTierCount] = {"white", "blue", "orange"};
}  // namespace

engine::Vec4 Powerup::GetOutlineColor() const {
  switch (tier) {
    case PowerTier::Blue:
      return {0, 1, 1, 1};
    case PowerTier::Orange:
      return {1, 0.922f, 0.016f, 1};
    default:
      return {1, 1, 1, 1};
  }
}

// The text is placed inside a colour tag by PowerupInventory::PickupLine. The views point at
// string literals, so they never dangle.
std::string_view Powerup::GetColorName() const {
  switch (tier) {
    case PowerTier::Blue:
      return "#00C0FF";
    case PowerTier::Orange:
      return "orange";
    default:
      return "white";
  }
}

const PowerupTable& PowerupTable::Get() {
  static std::unique_ptr<PowerupTable> table;
  static std::once_flag once;
  // Concurrent first callers wait here until one of them has loaded the table. If Load throws, the
  // exception reaches that caller and the flag stays unset, so the next call tries again.
  std::call_once(once, [] {
    fs::path root = engine::assets::AssetPaths::Root();
    table = Load(root / "tables" / "powerups.json", root / "models");
  });
  return *table;
}

std::unique_ptr<PowerupTable> PowerupTable::Load(const fs::path& file, const fs::path& models) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<PowerupTable> table(new PowerupTable());
  auto [document, root] = TableReader::Open(file, "tables/powerups.json");
  root.AllowOnly({kTierKeys[0], kTierKeys[1], kTierKeys[2]});
  // Declared outside the tier loop, so a name must be unique across all tiers, not just within its
  // own. Find relies on this to have a single answer.
  std::set<std::string, std::less<>> names;
  for (int tier = 0; tier < Powerup::kTierCount; ++tier) {
    for (const auto& row : root[kTierKeys[tier]].Entries()) {
      row.AllowOnly({"name", "showName", "description", "model"});
      auto powerup = std::make_unique<Powerup>();
      powerup->name = row["name"].Text();
      if (!names.insert(powerup->name).second) row["name"].Fail(fmt::format("\"{}\" is listed twice", powerup->name));
      powerup->showName = row["showName"].Text();
      powerup->description = row["description"].Text();
      auto model = row["model"];
      powerup->model = model.Text();
      if (powerup->model.find("..") != std::string::npos || !fs::is_regular_file(models / (powerup->model + ".json"))) {
        model.Fail(fmt::format("no model \"{}\" in models/", powerup->model));
      }
      // The loop index doubles as the enum value, so kTierKeys must keep the order of PowerTier.
      powerup->tier = static_cast<Powerup::PowerTier>(tier);
      // The id is the size before the push, and so the row's own index: with two white rows, the
      // first blue one gets id 2. Pushing before this line would shift each id by one.
      powerup->id = static_cast<int32_t>(table->all_.size());
      table->all_.push_back(std::move(powerup));
    }
  }
  return table;
}

std::vector<const Powerup*> PowerupTable::Tier(Powerup::PowerTier tier) const {
  std::vector<const Powerup*> powerups;
  for (const auto& powerup : all_) {
    if (powerup->tier == tier) powerups.push_back(powerup.get());
  }
  return powerups;
}

const Powerup* PowerupTable::ById(int32_t id) const {
  if (id < 0 || static_cast<size_t>(id) >= all_.size()) return nullptr;
  return all_[static_cast<size_t>(id)].get();
}

const Powerup* PowerupTable::Find(std::string_view name) const {
  for (const auto& powerup : all_) {
    if (powerup->name == name) return powerup.get();
  }
  return nullptr;
}

}  // namespace borl
