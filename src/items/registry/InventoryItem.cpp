/*
 * Turns shared definitions into independent stacks and derives a few display facts from their
 * fields. Of copies into a default value, so its result has the default sharpness of 0 and no
 * station.
 */
#include "items/registry/InventoryItem.h"

namespace borl {

InventoryItem InventoryItem::Of(const InventoryItem& item, int32_t amount) {
  InventoryItem stack;
  stack.Copy(item, amount);
  return stack;
}

void InventoryItem::Copy(const InventoryItem& item, int32_t newAmount) {
  // A stack keeps its own sharpness and station; the fuel record is cloned, so uses count per stack.
  float ownSharpness = sharpness;
  const InventoryItem* ownStation = stationRequirement;
  // These three are saved first because the whole-value assignment below overwrites them.
  std::optional<ItemFuel> ownFuel = fuel;
  *this = item;
  sharpness = ownSharpness;
  stationRequirement = ownStation;
  if (!item.fuel) fuel = ownFuel;
  amount = newAmount;
}

std::string InventoryItem::GetAmount() const {
  // A stackable item with amount 0 still shows "0"; only 1 is hidden.
  if (!stackable || amount == 1) return {};
  return std::to_string(amount);
}

bool InventoryItem::IsArmour() const {
  return tag == ItemTag::Helmet || tag == ItemTag::Torso || tag == ItemTag::Legs || tag == ItemTag::Feet;
}

engine::Vec4 InventoryItem::GetOutlineColor() const {
  switch (rarity) {
    case ItemRarity::Rare:
      return {1, 0, 0, 1};
    case ItemRarity::Uncommon:
      return {0, 1, 0, 1};
    default:
      return {1, 1, 1, 1};
  }
}

}  // namespace borl
