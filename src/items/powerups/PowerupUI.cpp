/*
 * Keeps one entry object per powerup id and uses the entry's number text as the only record of the
 * count. AddPowerup either rewrites that text or builds a new entry from the template, and Shown
 * parses the same text back. A definition is looked up in the live item registry first and in the
 * powerup table second. Each new entry's PowerupInfo receives the definition pointer, from which
 * the pointer events build the tooltip.
 */
#include "items/powerups/PowerupUI.h"

#include <charconv>
#include <string>

#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "items/inventory/ItemInfo.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemManager.h"

namespace borl {
namespace {

engine::ui::Text* NumberOf(engine::Object& entry) {
  return entry.GetInChildren<engine::ui::Text>(true);
}

// The entry's child "Icon" when it has one (so a background can lie under it), else its own image.
engine::ui::Image* IconOf(engine::Object& entry) {
  for (size_t i = 0; i < entry.ChildCount(); ++i) {
    if (entry.Child(i).Name() == PowerupUI::kIconName) return entry.Child(i).Get<engine::ui::Image>();
  }
  return entry.Get<engine::ui::Image>();
}

// Never throws: from_chars leaves `n` at 0 when the text starts with no number or the number
// overflows, and stops at the first character that does not fit, so "12x" gives 12.
int32_t Parse(const std::string& text) {
  int32_t n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

}  // namespace

void PowerupUI::OnCreate() {
  Instance = this;
  powerups.clear();
  if (auto* grid = GetObject().Get<engine::ui::GridLayout>()) gridLayout = *grid;
}

void PowerupUI::OnDestroy(engine::DestroyReason) {
  // The pointer is cleared only while it still names this list, so a successor that has already
  // registered itself stays registered.
  if (Instance.TryGet() == this) Instance.Reset();
}

void PowerupUI::AddPowerup(int32_t powerupId, int32_t tempNum) {
  auto found = powerups.find(powerupId);
  // An entry whose reference is empty counts as absent, so a new object is built and replaces the
  // reference at the end.
  if (found != powerups.end() && found->second) {
    // Text "3" and a `tempNum` of 2 give "5".
    if (auto* number = NumberOf(found->second.Get())) number->text = std::to_string(Parse(number->text) + tempNum);
    return;
  }
  const Powerup* powerup = nullptr;
  if (ItemManager::Instance) {
    auto known = ItemManager::Instance->allPowerups.find(powerupId);
    if (known != ItemManager::Instance->allPowerups.end()) powerup = known->second;
  }
  // Reached with null when there is no registry yet or it does not know the id.
  if (powerup == nullptr) powerup = PowerupTable::Get().ById(powerupId);
  if (powerup == nullptr || !uiPrefab) {
    engine::log::Warn("no powerup {} to list", powerupId);
    return;
  }
  engine::Object& entry =
      engine::Object::Instantiate(uiPrefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0), &GetObject());
  entry.SetName(powerup->name);
  if (auto* image = IconOf(entry)) image->sprite = ItemIcons::Current().Of(*powerup);
  if (auto* number = NumberOf(entry)) number->text = std::to_string(tempNum);
  if (auto* info = entry.Get<PowerupInfo>()) info->powerup = powerup;
  powerups[powerupId] = entry;
}

int32_t PowerupUI::Shown(int32_t powerupId) const {
  auto found = powerups.find(powerupId);
  if (found == powerups.end() || !found->second) return 0;
  auto* number = NumberOf(found->second.Get());
  return number != nullptr ? Parse(number->text) : 0;
}

// --- PowerupInfo ---

std::string PowerupInfo::TooltipText() const {
  if (powerup == nullptr) return {};
  return powerup->showName + "\n<size=10><i>" + powerup->description + "</i></size>";
}

void PowerupInfo::ShowTooltip(engine::ui::PointerEventData& e) {
  if (powerup != nullptr && ItemInfo::Instance) ItemInfo::Instance->SetText(TooltipText(), e.position, false);
}

void PowerupInfo::OnPointerEnter(engine::ui::PointerEventData& e) {
  ShowTooltip(e);
}

void PowerupInfo::OnPointerDown(engine::ui::PointerEventData& e) {
  ShowTooltip(e);
}

void PowerupInfo::OnPointerExit(engine::ui::PointerEventData&) {
  if (ItemInfo::Instance) ItemInfo::Instance->Fade(0, kTooltipFade);
}

}  // namespace borl
