// The row of seven slots on the match screen. Slot i mirrors hotkey cell i of the bag; the stack in the
// selected hotkey cell is what the local player holds. The hotbar keeps the selection (digit keys, the wheel,
// a press on a slot), equips the held item on the player's view or body, tells the other peers what is held
// (once the selection has rested sendDelay seconds), and takes used-up items from the held stack.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/inventory/ItemStack.h"

namespace borl {

class InventoryCell;
class InventoryUI;

class Hotbar : public engine::Component {
 public:
  static inline engine::Ref<Hotbar> Instance;
  /// The input buttons that select a slot are this prefix followed by the slot's digit, 1 to 7.
  static constexpr const char* kButtonPrefix = "Hotbar";
  /// A wheel turn beyond this many steps moves the selection by one.
  static constexpr float kWheelStep = 0.5f;

  // --- authored ---
  engine::Ref<InventoryUI> inventory;
  engine::Ref<engine::Object> slotsParent;  // its children are the slot cells, in order

  // --- state ---
  /// The held item: the very stack of the selected hotkey cell.
  ItemStack currentItem;
  std::vector<engine::Ref<InventoryCell>> cells;
  std::vector<engine::Ref<InventoryCell>> inventoryCells;
  int32_t currentActive = 0;
  int32_t max = 6;
  float sendDelay = 0.25f;

  /// Selects slot `index` (below 0: keeps the selection), re-equips when the held stack changed, and redraws.
  void UpdateHotbar(int32_t index);
  /// Tells the peers the held item's id, or -1.
  void SendItemToServer();
  /// Takes `n` from the held stack; the cell empties at 0.
  void UseItem(int32_t n);
  /// The id of the held item, or -1.
  int32_t HeldId() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void Equip();
  void RefreshOnce() { UpdateHotbar(-1); }
};

}  // namespace borl
