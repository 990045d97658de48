#include "items/inventory/InventoryCell.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/chests/Chest.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryStats.h"
#include "items/inventory/InventoryUI.h"
#include "items/inventory/ItemData.h"
#include "items/inventory/ItemInfo.h"
#include "items/inventory/UpdateArmor.h"
#include "items/registry/ItemIcons.h"
#include "items/unlocks/UiEvents.h"
#include "net/client/ClientSend.h"
#include "player/panel/OtherInput.h"

namespace borl {
namespace {

using engine::ui::PointerEventData;

bool Secondary(const PointerEventData& e) {
  return e.pointerId == engine::kMouseRight;
}

template <class C>
C* FindUpwards(engine::Object* o) {
  for (; o != nullptr; o = o->Parent()) {
    if (auto* c = o->Get<C>()) return c;
  }
  return nullptr;
}

bool TagsAccept(const InventoryCell& cell, const InventoryItem& item) {
  return cell.tags.empty() || std::find(cell.tags.begin(), cell.tags.end(), item.tag) != cell.tags.end();
}

std::string ItemTooltip(const InventoryItem& item) {
  std::string text = item.showName + "\n<size=10><i>" + item.description;
  if (item.IsArmour()) {
    text += "\n+" + std::to_string(item.armor) + " 护甲\n";
    if (item.armorComponent) text += item.armorComponent->setBonus;
  }
  return text + "</i></size>";
}

std::string RecipeTooltip(const InventoryItem& item) {
  std::string text = item.showName + "<size=12>";
  if (item.requirements) {
    for (const CraftRequirement& r : *item.requirements) {
      if (r.item == nullptr) continue;
      text += "\n" + r.item->showName + " - " + std::to_string(r.amount);
    }
  }
  return text + "</size>";
}

}  // namespace

void InventoryCell::OnStart() {
  SpawnItem();
  UpdateCell();
}

void InventoryCell::SpawnItem() {
  if (spawnItem == nullptr) return;
  currentItem = NewStack(*spawnItem, spawnAmount);
  spawnItem = nullptr;
  // What the bag starts with is owned from the start, without a notice.
  if (UiEvents::Instance) UiEvents::Instance->CheckProcessedItem(currentItem->id);
  UpdateCell();
}

void InventoryCell::UpdateCell() {
  if (amount) amount->text = currentItem ? currentItem->GetAmount() : std::string();
  if (nameText) nameText->text = currentItem ? currentItem->showName : std::string();
  if (emptyHint) emptyHint->SetActive(!currentItem);
  if (itemImage) {
    if (currentItem) {
      itemImage->sprite = ItemIcons::Current().Of(*currentItem);
      itemImage->color = engine::ui::Color(1);
    } else {
      itemImage->sprite = {};
      itemImage->color = engine::ui::Color(1, 1, 1, 0);
    }
  }
  if (cellType == CellType::Inventory && cellPosType != CellPosType::Prop) InventoryStats::Refresh();
}

void InventoryCell::RemoveItem() {
  currentItem.reset();
  UpdateCell();
}

void InventoryCell::SetStack(ItemStack stack) {
  currentItem = std::move(stack);
  UpdateCell();
}

void InventoryCell::SetOverlayAlpha(float alpha) {
  if (overlay) overlay->color = engine::ui::Color(0, 0, 0, alpha);
  engine::log::Debug("overlay set to: {}", alpha);
}

bool InventoryCell::IsItemCompatibleWithCell(const InventoryItem& item) const {
  if (currentItem && currentItem->id != item.id) return false;
  return TagsAccept(*this, item);
}

ItemStack InventoryCell::SetItem(const ItemStack& pointerItem, bool secondary) {
  if (!pointerItem) return nullptr;
  int32_t n = secondary ? 1 : pointerItem->amount;
  ItemStack remainder;
  if (!currentItem) {
    currentItem = NewStack(*pointerItem, n);
    if (pointerItem->amount - n > 0) remainder = NewStack(*pointerItem, pointerItem->amount - n);
  } else if (currentItem->id == pointerItem->id && pointerItem->stackable) {
    // A stack above its max (a restored or crafted one) has no room: the part moved is never negative.
    int32_t moved = std::min(n, RoomFor(*currentItem, *pointerItem));
    currentItem = NewStack(*currentItem, currentItem->amount + moved);
    int32_t left = pointerItem->amount - moved;
    if (left > 0) remainder = NewStack(*pointerItem, left);
  } else {
    remainder = std::move(currentItem);
    currentItem = pointerItem;
  }
  UpdateCell();
  if (currentItem && UiEvents::Instance) UiEvents::Instance->PlaceInInventory(*currentItem);
  ReportChange();
  return remainder;
}

ItemStack InventoryCell::PickupItem(bool secondary) {
  if (!currentItem) return nullptr;
  ItemStack lifted;
  if (secondary && currentItem->amount > 1) {
    int32_t kept = currentItem->amount / 2;
    lifted = NewStack(*currentItem, currentItem->amount - kept);
    currentItem = NewStack(*currentItem, kept);
  } else {
    lifted = std::move(currentItem);
    currentItem.reset();
  }
  UpdateCell();
  ReportChange();
  return lifted;
}

void InventoryCell::ReportChange() {
  // Worn armour follows its cell on every change, so a piece lifted out and thrown away is no longer worn.
  if (cellPosType == CellPosType::Equip) {
    if (auto* armour = GetObject().Get<UpdateArmor>()) armour->Apply();
  }
  if (cellType == CellType::Chest) SendChestUpdate();
}

void InventoryCell::SendChestUpdate() {
  auto* panel = OtherInput::Instance.TryGet();
  Chest* chest = panel != nullptr ? panel->currentChest.TryGet() : nullptr;
  if (chest == nullptr) return;
  engine::log::Info("sending chest updates, currentchest:  {}", chest->id);
  if (currentItem) {
    ClientSend::ChestUpdate(chest->id, cellId, currentItem->id, currentItem->amount);
  } else {
    ClientSend::ChestUpdate(chest->id, cellId, ItemData::kNoItem, 0);
  }
}

std::string InventoryCell::TooltipText() const {
  if (!currentItem) return {};
  switch (cellType) {
    case CellType::Inventory:
    case CellType::Chest:
      return ItemTooltip(*currentItem);
    case CellType::Crafting:
      return RecipeTooltip(*currentItem);
  }
  return {};
}

void InventoryCell::OnSelectItem(engine::Vec2 position) {
  std::string text = TooltipText();
  if (text.empty() || !ItemInfo::Instance) return;
  ItemInfo::Instance->SetText(text, position, false);
}

// --- the pointer ---

void InventoryCell::OnPointerDown(PointerEventData& e) {
  if (!ready) return;
  ready = false;
  CancelInvoke(&InventoryCell::GetReady);
  Invoke(&InventoryCell::GetReady, kReadyFrames * engine::Time::DeltaTime());
  if (cellPosType == CellPosType::Prop) {
    if (Hotbar::Instance) Hotbar::Instance->UpdateHotbar(cellId);
    return;
  }
  if (cellPosType == CellPosType::Equip) {
    if (auto* armour = GetObject().Get<UpdateArmor>()) armour->Apply();
  }
  double now = engine::Time::UnscaledNow();
  uint64_t frame = engine::Time::FrameCount();
  auto* bag = InventoryUI::Instance.TryGet();
  // Where a frame outlasts the double tap, a press on the very next frame counts as the second.
  bool quick = lastClickTime >= 0 && (now - lastClickTime < kDoubleTap || frame == lastClickFrame + 1);
  if (cellType == CellType::Crafting && quick) {
    if (bag == nullptr || !currentItem) return;
    // The recipe stack is kept for the craft: rebuilding the window destroys this cell.
    ItemStack recipe = currentItem;
    bag->CraftItem(*recipe);
    if (bag->HoldingItem()) {
      ItemStack crafted = bag->currentMouseItem;
      bag->AddItemToInventory(*crafted);
      bag->PlaceItem(nullptr);
    }
    return;
  }
  OnSelectItem(e.position);
  lastClickTime = now;
  lastClickFrame = frame;
}

void InventoryCell::OnDrag(PointerEventData& e) {
  if (!HoldsStacks()) return;
  auto* bag = InventoryUI::Instance.TryGet();
  if (bag == nullptr) return;
  if (!bag->HoldingItem()) {
    bag->PickupItem(PickupItem(Secondary(e)));
    // The tooltip of the press would hide the cells the stack is carried over.
    if (ItemInfo::Instance && ItemInfo::Instance->isOpen) ItemInfo::Instance->SetText("", e.position, false);
  }
  bag->UpdateMouseItemSprite(e.position);
}

InventoryCell* InventoryCell::TargetUnder(engine::Object* hovered, bool& overBackdrop) {
  overBackdrop = hovered != nullptr && hovered->Get<InventoryBackdrop>() != nullptr;
  InventoryCell* target = FindUpwards<InventoryCell>(hovered);
  if (target == nullptr && !overBackdrop) target = this;
  return target;
}

void InventoryCell::OnPointerUp(PointerEventData& e) {
  // The pointer came up, so the next press is a new one even within the same frame: a quick double tap that
  // a slow frame delivers at once is not taken for one press reported twice.
  ready = true;
  if (!HoldsStacks()) return;
  auto* bag = InventoryUI::Instance.TryGet();
  if (bag == nullptr) return;
  bool overBackdrop = false;
  InventoryCell* target = TargetUnder(e.hovered.TryGet(), overBackdrop);
  if (target != nullptr && bag->HoldingItem()) {
    ItemStack held = bag->currentMouseItem;
    // A cell that takes the item by its tags takes it even when it holds another item: the two swap.
    bool takes = target->HoldsStacks() && TagsAccept(*target, *held);
    InventoryCell* into = takes ? target : this;
    // When its own cell refuses it too (an armour or arrow cell that now holds something else), the
    // stack stays on the cursor.
    if (into == this && !IsItemCompatibleWithCell(*held)) return;
    ItemStack rest = into->SetItem(held, Secondary(e));
    // What a swap pushed out goes into the emptied cell the drag began on, where that cell takes it.
    if (rest && into != this && rest->id != held->id && !currentItem && IsItemCompatibleWithCell(*rest)) {
      rest = SetItem(rest, false);
    }
    bag->PlaceItem(rest);
    return;
  }
  if (target == nullptr && overBackdrop) bag->DropItem(&e);
}

void InventoryBackdrop::OnPointerDown(PointerEventData& e) {
  if (!e.eligibleForClick || e.hovered.TryGet() != &GetObject()) return;
  if (InventoryUI::Instance) InventoryUI::Instance->DropItem(&e);
}

}  // namespace borl
