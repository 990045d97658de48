// What the local player has discovered, and the small notices of the HUD that tell of it. An item is owned
// ("hard-unlocked") once it has been in the bag; a recipe is discovered ("soft-unlocked", listed in the crafting
// windows) once the items it needs are owned and the station it needs has been built or opened. New discoveries
// pop up one at a time, kUnlockSpacing apart; pick-ups and powerups slide in as rows of the notice list.
//
// All of it belongs to this peer alone: nothing is sent or saved. A loaded game rebuilds it silently from the
// restored bag and builds.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class InventoryItem;
struct CraftRequirement;
struct Powerup;

class UiEvents : public engine::Component {
 public:
  static inline engine::Ref<UiEvents> Instance;
  /// Seconds between two unlock pop-ups.
  static constexpr float kUnlockSpacing = 2;

  // --- authored ---
  ObjectTemplate pickupPrefab;  // one notice row (an ItemPickedupUI)
  engine::Ref<engine::Object> pickupParent;
  ObjectTemplate unlockPrefab;  // one unlock pop-up (an ItemUnlcokedUI)
  engine::Ref<engine::Object> unlockParent;

  // --- state, one entry per item id; empty until the registry has items ---
  std::vector<bool> unlockedHard;
  std::vector<bool> unlockedSoft;
  std::vector<bool> stationsUnlocked;
  std::vector<bool> alertCleared;   // the item's "new" marker was dismissed
  std::deque<int32_t> idsToUnlock;  // waiting for their pop-up

  bool IsHardUnlocked(int32_t id) const { return Entry(unlockedHard, id); }
  bool IsSoftUnlocked(int32_t id) const { return Entry(unlockedSoft, id); }
  bool IsStationUnlocked(int32_t id) const { return Entry(stationsUnlocked, id); }
  bool IsAlertCleared(int32_t id) const { return Entry(alertCleared, id); }
  void ClearAlert(int32_t id);

  /// An item came into the bag by a pick-up, a purchase or a pick-up object: a notice row, and owned.
  void AddPickup(const InventoryItem& item);
  /// The player put an item into a cell: owned.
  void PlaceInInventory(const InventoryItem& item);
  /// An item restored into the bag: owned, silently.
  void CheckProcessedItem(int32_t id);
  /// A station built or opened by this player reveals its recipes.
  void StationUnlock(int32_t id, bool showUI);
  /// Discovers every recipe whose needs are now met; `showUI` queues their pop-ups.
  void CheckNewUnlocks(int32_t id, bool showUI);
  /// A notice row for a powerup.
  void AddPowerup(const Powerup& powerup);

  void UnlockItemHard(int32_t id, bool showUI);
  void UnlockItemSoft(int32_t id, bool showUI);
  /// Whether the owned items meet a recipe: every requirement, or only the first when `unlockWithFirstRequirement`.
  bool CanUnlock(const std::vector<CraftRequirement>& requirements, bool unlockWithFirstRequirement) const;
  /// Shows the next waiting pop-up, and schedules the one after.
  void Unlock();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  static bool Entry(const std::vector<bool>& flags, int32_t id);
  static void Set(std::vector<bool>& flags, int32_t id);
  /// A new row or pop-up as the first child of `parent`.
  static engine::Object* AddFirst(const ObjectTemplate& prefab, const engine::Ref<engine::Object>& parent);
  void AllocateIfNeeded();
};

}  // namespace borl
