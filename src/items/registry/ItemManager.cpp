#include "items/registry/ItemManager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "engine/math/Random.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemTable.h"

namespace borl {

void ItemManager::UseTables(const ItemTable& items, const PowerupTable& powerups) {
  items_ = &items;
  powerups_ = &powerups;
}

void ItemManager::OnCreate() {
  Instance = this;
  if (items_ == nullptr) items_ = &ItemTable::Get();
  if (powerups_ == nullptr) powerups_ = &PowerupTable::Get();
  // Items, then powerups: ids are the tables' row order, which the tables fixed as they were read.
  allItems.clear();
  for (const auto& item : items_->Items()) allItems.emplace(item->id, item.get());
  allPowerups.clear();
  stringToPowerupId.clear();
  for (const auto& powerup : powerups_->All()) {
    allPowerups.emplace(powerup->id, powerup.get());
    stringToPowerupId.emplace(powerup->name, powerup->id);
  }
  // TODO(LootDrop): number the loot tables after the powerups.
}

void ItemManager::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

int32_t ItemManager::GetNextId() {
  return currentId++;
}

const InventoryItem* ItemManager::GetItemByName(std::string_view name) const {
  for (const auto& [id, item] : allItems) {
    if (item->name == name) return item;
  }
  return nullptr;
}

const InventoryItem* ItemManager::GetItem(int32_t id) const {
  auto found = allItems.find(id);
  return found == allItems.end() ? nullptr : found->second;
}

const Powerup* ItemManager::GetPowerup(int32_t id) const {
  auto found = allPowerups.find(id);
  return found == allPowerups.end() ? nullptr : found->second;
}

int ItemManager::PickTier(double r, float whiteWeight, float blueWeight, float orangeWeight) {
  float total = whiteWeight + blueWeight + orangeWeight;
  if (!(total > 0)) throw std::invalid_argument("powerup weights add up to nothing");
  auto draw = static_cast<float>(r);
  if (whiteWeight / total > draw) return 0;
  if (draw < (whiteWeight + blueWeight) / total) return 1;
  return 2;
}

const Powerup& ItemManager::GetRandomPowerup(float whiteWeight, float blueWeight, float orangeWeight) {
  int tier = PickTier(random.NextDouble(), whiteWeight, blueWeight, orangeWeight);
  std::vector<const Powerup*> choices;
  for (const auto& [id, powerup] : allPowerups) {
    if (static_cast<int>(powerup->tier) == tier) choices.push_back(powerup);
  }
  if (choices.empty()) throw std::invalid_argument(fmt::format("no powerup in tier {}", tier));
  int index = engine::Random::Global().Range(0, static_cast<int>(choices.size()));
  return *choices[static_cast<size_t>(index)];
}

}  // namespace borl
