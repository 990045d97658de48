#include "items/inventory/Hotbar.h"

#include <string>

#include "combat/weapons/UseInventory.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/building/BuildManager.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryStats.h"
#include "items/inventory/InventoryUI.h"
#include "net/client/ClientSend.h"
#include "player/PreviewPlayer.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr int kSlots = 7;
// Seconds after the start when the slots are drawn once more, once every cell has its starting stack.
constexpr float kLateRefresh = 1;

std::string ButtonName(int digit) {
  return std::string(Hotbar::kButtonPrefix) + std::to_string(digit);
}

void Collect(engine::Object* parent, std::vector<engine::Ref<InventoryCell>>& out) {
  out.clear();
  if (parent == nullptr) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    if (auto* cell = parent->Child(i).Get<InventoryCell>()) out.emplace_back(*cell);
  }
}

}  // namespace

void Hotbar::OnCreate() {
  Instance = *this;
  // The digit row selects the slots.
  auto& input = engine::Input::Get();
  for (int digit = 1; digit <= kSlots; ++digit) {
    engine::AxisSetup button;
    button.name = ButtonName(digit);
    button.positive = static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + digit);
    input.SetAxis(std::move(button));
  }
}

void Hotbar::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance == this) Instance = {};
}

void Hotbar::OnStart() {
  Collect(inventory ? inventory->hotkeysTransform.TryGet() : nullptr, inventoryCells);
  Collect(slotsParent ? slotsParent.TryGet() : &GetObject(), cells);
  UpdateHotbar(-1);
  Invoke(&Hotbar::RefreshOnce, kLateRefresh);
}

void Hotbar::OnUpdate() {
  auto& input = engine::Input::Get();
  for (int digit = 1; digit <= kSlots; ++digit) {
    if (input.GetButtonDown(ButtonName(digit))) {
      currentActive = digit - 1;
      UpdateHotbar(-1);
    }
  }
  // The wheel only turns the selection while the bag is closed, where it is not scrolling a list.
  if (inventory && inventory->IsOpen()) return;
  // While a build preview is held, the wheel turns the preview instead.
  if (BuildManager::Instance && BuildManager::Instance->CanBuild()) return;
  float wheel = input.Wheel().y;
  if (wheel > kWheelStep) {
    currentActive = currentActive - 1 < 0 ? max : currentActive - 1;
    UpdateHotbar(-1);
  } else if (wheel < -kWheelStep) {
    currentActive = currentActive + 1 > max ? 0 : currentActive + 1;
    UpdateHotbar(-1);
  }
}

void Hotbar::UpdateHotbar(int32_t index) {
  if (index >= 0) currentActive = index;
  if (currentActive < 0 || currentActive > max) currentActive = 0;
  ItemStack held;
  auto at = static_cast<size_t>(currentActive);
  if (at < inventoryCells.size() && inventoryCells[at]) held = inventoryCells[at]->currentItem;
  if (held != currentItem) {
    currentItem = held;
    Equip();
    CancelInvoke(&Hotbar::SendItemToServer);
    Invoke(&Hotbar::SendItemToServer, sendDelay);
    InventoryStats::Refresh();
  }
  for (size_t i = 0; i < cells.size(); ++i) {
    InventoryCell* slot = cells[i].TryGet();
    if (slot == nullptr) continue;
    if (slot->slot) slot->slot->color = static_cast<int32_t>(i) == currentActive ? slot->hover : slot->idle;
    InventoryCell* mirrored = i < inventoryCells.size() ? inventoryCells[i].TryGet() : nullptr;
    if (mirrored == nullptr) continue;
    if (slot->itemImage && mirrored->itemImage) {
      slot->itemImage->sprite = mirrored->itemImage->sprite;
      slot->itemImage->color = mirrored->itemImage->color;
    }
    if (slot->amount && mirrored->amount) slot->amount->text = mirrored->amount->text;
  }
}

void Hotbar::Equip() {
  // The first-person view holds the stack itself; the third-person body shows the item by its id.
  if (auto* view = UseInventory::Instance.TryGet()) {
    view->SetWeapon(currentItem.get());
  } else if (auto* body = PlayerMovement::Instance.TryGet()) {
    body->UpdateWeapon(HeldId());
  }
  // The bag's figure holds it too, whichever body the player has.
  if (auto* preview = PreviewPlayer::Instance.TryGet()) preview->WeaponInHand(HeldId());
}

int32_t Hotbar::HeldId() const {
  return currentItem ? currentItem->id : -1;
}

void Hotbar::SendItemToServer() {
  ClientSend::WeaponInHand(HeldId());
}

void Hotbar::UseItem(int32_t n) {
  auto at = static_cast<size_t>(currentActive);
  if (!currentItem || at >= inventoryCells.size() || !inventoryCells[at]) return;
  InventoryCell& cell = *inventoryCells[at];
  currentItem->amount -= n;
  if (currentItem->amount <= 0) {
    cell.RemoveItem();
  } else {
    cell.UpdateCell();
  }
  UpdateHotbar(-1);
}

}  // namespace borl
