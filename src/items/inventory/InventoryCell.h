// One cell of the bag window, of the hotbar, of a crafting window or of a chest window: it holds one stack,
// shows its icon and amount, and handles the pointer on it. A press selects a hotbar slot, opens the tooltip,
// or (twice within kDoubleTap on a recipe) crafts; a drag lifts the stack onto the cursor; the release puts
// it into the cell under the pointer (merging, splitting with the secondary button, or swapping), back into
// its own cell when the target refuses it, or throws it into the world over the window's backdrop.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerEvents.h"
#include "items/inventory/ItemStack.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class InventoryCell : public engine::Component,
                      public engine::ui::PointerDownHandler,
                      public engine::ui::PointerUpHandler,
                      public engine::ui::DragHandler {
 public:
  enum class CellType : int32_t { Inventory = 0, Crafting = 1, Chest = 2 };
  enum class CellPosType : int32_t { None = 0, Prop = 1, Equip = 2, Goods = 3 };

  /// Seconds between two presses on a recipe that craft it.
  static constexpr float kDoubleTap = 0.25f;
  /// Frames after a press during which the cell ignores another press before the pointer has come up: one
  /// press reported twice.
  static constexpr int kReadyFrames = 2;

  // --- authored ---
  CellType cellType = CellType::Inventory;
  CellPosType cellPosType = CellPosType::None;
  int32_t curIndex = 0;  // the armour slot (0 to 3) of an armour cell
  engine::Ref<engine::ui::Text> amount;
  engine::Ref<engine::ui::Image> itemImage;
  engine::Ref<engine::ui::Image> slot;       // the background; its colour marks the selected hotbar slot
  const InventoryItem* spawnItem = nullptr;  // a definition put into the cell when it starts, with spawnAmount
  int32_t spawnAmount = 1;
  /// The cell in saved games and chest packets; for a hotbar slot button, the slot index.
  int32_t cellId = 0;
  engine::ui::Color idle{1};
  engine::ui::Color hover{1};
  /// Tags the cell accepts; empty accepts anything.
  std::vector<InventoryItem::ItemTag> tags;
  engine::Ref<engine::ui::Image> overlay;  // darkens a recipe that cannot be crafted now
  engine::Ref<engine::ui::Text> nameText;  // optional: the stack's name, as recipe cells show it
  engine::Ref<engine::Object> emptyHint;   // optional: what the cell is for, shown while it is empty

  // --- state ---
  ItemStack currentItem;
  bool ready = true;
  double lastClickTime = -1;
  uint64_t lastClickFrame = 0;

  /// Puts a new stack of `spawnItem` into the cell, once; the cell's start does it, or the bag's for cells
  /// of a window that opens later.
  void SpawnItem();
  /// Redraws icon and amount; a bag cell also refreshes the stats panel.
  void UpdateCell();
  /// Empties the cell.
  void RemoveItem();
  /// Puts `stack` itself (no copy) into the cell and redraws it.
  void SetStack(ItemStack stack);
  void GetReady() { ready = true; }
  void SetOverlayAlpha(float alpha);

  /// Whether stacks are dragged out of and into the cell: not a recipe, and not a hotbar slot button, which
  /// only shows a hotkey cell's stack; what is let go over either stays with the player.
  bool HoldsStacks() const { return cellType != CellType::Crafting && cellPosType != CellPosType::Prop; }
  /// Whether the cell takes `item`: not while it holds another item, and only with a matching tag.
  bool IsItemCompatibleWithCell(const InventoryItem& item) const;
  /// Places the cursor stack into the cell (all of it, or one with `secondary`): into an empty cell, merged
  /// onto the same item up to its `max`, or swapped with what the cell holds. Returns what stays on the cursor.
  ItemStack SetItem(const ItemStack& pointerItem, bool secondary);
  /// Lifts the stack (the larger half of it with `secondary`); none from an empty cell.
  ItemStack PickupItem(bool secondary);
  /// The tooltip text of the cell's stack; empty when it has none to show.
  std::string TooltipText() const;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;

 protected:
  void OnStart() override;

 private:
  void OnSelectItem(engine::Vec2 position);
  /// The cell that a release over `hovered` drops into, or none over the backdrop; this cell elsewhere.
  InventoryCell* TargetUnder(engine::Object* hovered, bool& overBackdrop);
  void ReportChange();
  /// A chest cell tells the host what it holds now.
  void SendChestUpdate();
};

/// The area of the bag window around its cells: a press there throws the cursor stack into the world.
class InventoryBackdrop : public engine::Component, public engine::ui::PointerDownHandler {
 public:
  void OnPointerDown(engine::ui::PointerEventData& e) override;
};

}  // namespace borl
