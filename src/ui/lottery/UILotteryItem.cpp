/*
 * Turns a prize text into a wheel cell and later pays it out. Parse checks the text alone, without
 * touching a cell; Init looks the prize up in the registry and keeps the display name and powerup
 * id that GetItem uses. GetItem therefore relies on an earlier Init that returned true.
 */
#include "ui/lottery/UILotteryItem.h"

#include <charconv>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemManager.h"
#include "ui/hub/UIManager.h"

namespace borl {
namespace {

constexpr char kSeparator = '#';
constexpr size_t kFields = 4;

// Empty fields are kept, so n separators give n + 1 fields: "0#Wood##5" splits into four, the
// third empty, and Parse refuses it for its count, not for its number of fields.
std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t from = 0;
  while (true) {
    size_t at = text.find(kSeparator, from);
    fields.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    if (at == std::string_view::npos) return fields;
    from = at + 1;
  }
}

std::optional<int32_t> Whole(std::string_view field) {
  int32_t value = 0;
  auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // from_chars stops at the first character that does not fit, so "12a" yields 12 with end short
  // of the field, and comparing end refuses it. A value too large for 32 bits comes back as an
  // error.
  if (error != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<UILotteryItem::Prize> UILotteryItem::Parse(std::string_view text, std::string& why) {
  auto fields = Split(text);
  if (fields.size() != kFields) {
    why = "a prize has four fields separated by '#'";
    return std::nullopt;
  }
  auto typeId = Whole(fields[0]);
  auto num = Whole(fields[2]);
  auto weight = Whole(fields[3]);
  if (!typeId || !num || !weight) {
    why = "type, count and weight are whole numbers";
    return std::nullopt;
  }
  // A weight of 0 is accepted: the cell shows its prize, but a draw passes over it.
  if (*num < 1 || *weight < 0) {
    why = "a prize has a count of 1 or more and a weight of 0 or more";
    return std::nullopt;
  }
  return Prize{*typeId, std::string(fields[1]), *num, *weight};
}

bool UILotteryItem::Init(const Prize& prize, std::string& why) {
  typeId = prize.typeId;
  Name = prize.name;
  Num = prize.num;
  Weight = prize.weight;
  powerupId_ = -1;
  auto* registry = ItemManager::Instance.TryGet();
  if (registry == nullptr) {
    why = "the match has no item registry";
    return false;
  }
  const engine::ui::Sprite* picture = nullptr;
  if (IsPowerup()) {
    auto id = registry->stringToPowerupId.find(Name);
    const Powerup* powerup = id != registry->stringToPowerupId.end() ? registry->GetPowerup(id->second) : nullptr;
    if (powerup == nullptr) {
      why = "no powerup is named " + Name;
      return false;
    }
    // A non-null powerup means that the name was found, so id can be dereferenced here.
    powerupId_ = id->second;
    showName_ = powerup->showName;
    picture = &ItemIcons::Current().Of(*powerup);
  } else {
    const InventoryItem* item = registry->GetItemByName(Name);
    if (item == nullptr) {
      why = "no item is named " + Name;
      return false;
    }
    showName_ = item->showName;
    picture = &ItemIcons::Current().Of(*item);
  }
  // Reached only when the lookup succeeded, so a refused prize leaves the cell's label and picture
  // as they were.
  if (auto* t = text.TryGet()) t->text = showName_ + " x" + std::to_string(Num);
  if (auto* i = image.TryGet()) i->sprite = *picture;
  return true;
}

void UILotteryItem::GetItem() {
  if (IsPowerup()) {
    if (auto* powerups = PowerupInventory::Instance.TryGet()) powerups->AddPowerup(powerupId_, Num);
  } else if (auto* registry = ItemManager::Instance.TryGet()) {
    const InventoryItem* item = registry->GetItemByName(Name);
    auto* bag = InventoryUI::Instance.TryGet();
    if (item != nullptr && bag != nullptr) bag->AddItemToInventory(InventoryItem::Of(*item, Num));
  }
  if (auto hub = UIManager::Instance())
    hub->ShowToast(ToastType::Tips3, "恭喜获得" + showName_ + " x" + std::to_string(Num) + "！", -1);
}

}  // namespace borl
