/*
 * Records what the player has discovered and feeds the unlock pop-ups. Owning an item sets its
 * flags, then CheckNewUnlocks scans the registry for recipes now within reach and may queue their
 * ids; Unlock works through the queue one id at a time and reschedules itself while some remain.
 * The flag arrays take their size from ItemManager, so the methods that set flags first call
 * AllocateIfNeeded in case the registry was still empty at OnStart.
 */
#include "items/unlocks/UiEvents.h"

#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/unlocks/UnlockNotices.h"

namespace borl {

void UiEvents::OnCreate() {
  Instance = this;
}

void UiEvents::OnStart() {
  AllocateIfNeeded();
}

void UiEvents::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void UiEvents::AllocateIfNeeded() {
  // unlockedHard stands for all four arrays, which are sized together. They are not resized later,
  // so an id added beyond the end would be refused by Set.
  if (!unlockedHard.empty() || !ItemManager::Instance || ItemManager::Instance->allItems.empty()) return;
  // Ids are dense from 0, so the last key sizes the arrays.
  size_t n = static_cast<size_t>(ItemManager::Instance->allItems.rbegin()->first) + 1;
  // A last id of 41 gives 42 entries, which keeps id 41 itself in range.
  unlockedHard.assign(n, false);
  unlockedSoft.assign(n, false);
  stationsUnlocked.assign(n, false);
  alertCleared.assign(n, false);
}

bool UiEvents::Entry(const std::vector<bool>& flags, int32_t id) {
  // An id out of range reads as not set, so queries made before allocation answer false.
  return id >= 0 && static_cast<size_t>(id) < flags.size() && flags[static_cast<size_t>(id)];
}

void UiEvents::Set(std::vector<bool>& flags, int32_t id) {
  if (id < 0 || static_cast<size_t>(id) >= flags.size()) {
    engine::log::Warn("no item id {} to unlock", id);
    return;
  }
  flags[static_cast<size_t>(id)] = true;
}

void UiEvents::ClearAlert(int32_t id) {
  AllocateIfNeeded();
  Set(alertCleared, id);
}

engine::Object* UiEvents::AddFirst(const ObjectTemplate& prefab, const engine::Ref<engine::Object>& parent) {
  if (!prefab || !parent) return nullptr;
  engine::Object& o = engine::Object::Instantiate(prefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0), parent.TryGet());
  o.SetSiblingIndex(0);
  return &o;
}

void UiEvents::UnlockItemHard(int32_t id, bool showUI) {
  AllocateIfNeeded();
  Set(unlockedHard, id);
  // Owned implies discovered: CheckNewUnlocks then skips the item and does not queue it a second
  // time.
  Set(unlockedSoft, id);
  // This only queues; the pop-up waits for a call to Unlock, which CheckNewUnlocks makes at its
  // end.
  if (showUI) idsToUnlock.push_back(id);
}

void UiEvents::UnlockItemSoft(int32_t id, bool showUI) {
  AllocateIfNeeded();
  Set(unlockedSoft, id);
  if (showUI) idsToUnlock.push_back(id);
}

bool UiEvents::CanUnlock(const std::vector<CraftRequirement>& requirements, bool unlockWithFirstRequirement) const {
  // Without this the loop below would pass an empty list and unlock the recipe for nothing.
  if (requirements.empty()) return false;
  auto owned = [this](const CraftRequirement& r) { return r.item != nullptr && IsHardUnlocked(r.item->id); };
  // If the first requirement is missing, the loop fails on it at once, so the flag needs no other
  // branch.
  if (unlockWithFirstRequirement && owned(requirements.front())) return true;
  for (const CraftRequirement& r : requirements) {
    if (!owned(r)) return false;
  }
  return true;
}

// One pass is enough: recipes are tested against hard and station flags, while the loop sets soft
// flags only, so no discovery here can enable another.
void UiEvents::CheckNewUnlocks(int32_t /*id*/, bool showUI) {
  AllocateIfNeeded();
  if (!ItemManager::Instance) return;
  // allItems is ordered by id, so the pop-ups come in id order.
  for (const auto& [itemId, item] : ItemManager::Instance->allItems) {
    if (item == nullptr || IsSoftUnlocked(itemId) || !item->requirements) continue;
    if (item->stationRequirement != nullptr && !IsStationUnlocked(item->stationRequirement->id)) continue;
    if (CanUnlock(*item->requirements, item->unlockWithFirstRequirementOnly)) UnlockItemSoft(itemId, showUI);
  }
  // Called even when the scan found nothing, as this also starts the pop-up that AddPickup or
  // PlaceInInventory queued for the item itself.
  Unlock();
}

void UiEvents::AddPickup(const InventoryItem& item) {
  if (InventoryUI::Instance && InventoryUI::Instance->hotbar) InventoryUI::Instance->hotbar->UpdateHotbar(-1);
  if (engine::Object* row = AddFirst(pickupPrefab, pickupParent)) {
    if (auto* notice = row->Get<ItemPickedupUI>()) notice->SetItem(item);
  }
  engine::log::Debug("checking");
  if (!IsHardUnlocked(item.id)) {
    engine::log::Debug("Unlocking hard");
    // The item must be owned before the check, because CanUnlock reads the hard flags.
    UnlockItemHard(item.id, true);
    CheckNewUnlocks(0, true);
  }
}

void UiEvents::PlaceInInventory(const InventoryItem& item) {
  if (IsHardUnlocked(item.id)) return;
  UnlockItemHard(item.id, true);
  CheckNewUnlocks(0, true);
}

void UiEvents::CheckProcessedItem(int32_t id) {
  if (IsHardUnlocked(id)) return;
  UnlockItemHard(id, false);
  CheckNewUnlocks(0, false);
}

void UiEvents::StationUnlock(int32_t id, bool showUI) {
  engine::log::Info("unlocked station: {}", id);
  AllocateIfNeeded();
  Set(stationsUnlocked, id);
  CheckNewUnlocks(0, showUI);
}

void UiEvents::AddPowerup(const Powerup& powerup) {
  if (engine::Object* row = AddFirst(pickupPrefab, pickupParent)) {
    if (auto* notice = row->Get<ItemPickedupUI>()) notice->SetPowerup(powerup);
  }
}

void UiEvents::Unlock() {
  // While a call is pending, new ids just wait in the queue. Three ids queued together show at
  // about 0, 2 and 4 seconds.
  if (idsToUnlock.empty() || IsInvoking(&UiEvents::Unlock)) return;
  int32_t id = idsToUnlock.front();
  idsToUnlock.pop_front();
  const InventoryItem* item = nullptr;
  if (ItemManager::Instance) {
    auto found = ItemManager::Instance->allItems.find(id);
    if (found != ItemManager::Instance->allItems.end()) item = found->second;
  }
  // An id without an item is dropped without a pop-up, but the next one still waits the full
  // spacing.
  if (item != nullptr) {
    if (engine::Object* popup = AddFirst(unlockPrefab, unlockParent)) {
      if (auto* ui = popup->Get<ItemUnlcokedUI>()) ui->SetItem(*item);
    }
  }
  if (!idsToUnlock.empty()) Invoke(&UiEvents::Unlock, kUnlockSpacing);
}

}  // namespace borl
