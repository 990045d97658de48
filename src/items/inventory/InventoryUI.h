// The local player's bag: a fixed set of cells holding stacks, the stack on the cursor while the player moves
// things around, and the operations the rest of the game uses to add, count, take and drop items. It lives on
// the bag window, once per match (static Instance); it is local to its peer, and what leaves the peer is a
// drop request, a chest cell change, the held item and worn armour.
//
// Adding, counting and taking walk `cells`: the bag cells, then the hotkey cells, each in window order.
// Armour, arrow and other equipment cells lie outside those two parents and are reached by dragging only;
// saving, restoring and dropping at death use `allCells`.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/inventory/ItemStack.h"

namespace engine::ui {
class Image;
class Text;
struct PointerEventData;
}  // namespace engine::ui

namespace borl {

class Hotbar;
class InventoryCell;
class InventoryExtensions;

class InventoryUI : public engine::Component {
 public:
  static inline engine::Ref<InventoryUI> Instance;
  /// The force of a thrown drop.
  static constexpr float throwForce = 700;
  /// The windows beside the bag, one per view of the in-match panel (OtherInput::CraftingState's numbers).
  static constexpr int kViews = 7;

  // --- authored ---
  engine::Ref<engine::Object> inventoryParent;         // parent of the bag cells
  engine::Ref<engine::Object> hotkeysTransform;        // parent of the seven cells the hotbar mirrors
  std::vector<engine::Ref<InventoryCell>> armorCells;  // helmet, torso, legs, feet: each's first tag
  std::vector<engine::Ref<InventoryCell>> hotkeyCells;
  std::vector<engine::Ref<InventoryCell>> allCells;  // saved, restored and dropped at death
  engine::Ref<InventoryCell> arrows;                 // read and emptied by the bow
  engine::Ref<Hotbar> hotbar;
  engine::Ref<engine::ui::Image> mouseItemSprite;
  engine::Ref<engine::ui::Text> mouseItemText;
  engine::Ref<engine::Object> backDrop;  // active while the bag is open
  /// The window beside the bag for each view; empty where a view has none.
  std::array<engine::Ref<InventoryExtensions>, kViews> craftingPanels;

  // --- state ---
  std::vector<engine::Ref<InventoryCell>> cells;
  ItemStack currentMouseItem;
  /// The window shown beside the bag now, or none.
  engine::Ref<InventoryExtensions> CraftingUi;
  /// While set, no world pickup is requested: the bag has one empty cell left and the last request is out.
  bool pickupCooldown = false;

  // --- adding and taking ---
  /// Adds a copy of `item` with its amount: tops up stacks of the same item in cell order, then puts the rest
  /// into the first empty cell. What finds no place is thrown into the world; returns that amount.
  int32_t AddItemToInventory(const InventoryItem& item);
  /// Restores a saved cell: a copy of `item` goes into the cell of `allCells` with `cellId`; none: ignored.
  int32_t AddItemToInventory(int32_t cellId, const InventoryItem& item);
  /// Adds `n` coins.
  void AddGoldsItem(int32_t n);
  int32_t GetMoney() const;
  /// Takes `amount` coins; callers check GetMoney first.
  void UseMoney(int32_t amount);
  /// Whether the bag holds at least `amount` of the item `id`.
  bool HasItem(int32_t id, int32_t amount) const;
  bool CanRepair(std::span<const CraftRequirement> requirements) const;
  /// Takes every requirement, or nothing and false when one is missing.
  bool Repair(std::span<const CraftRequirement> requirements);
  /// Takes `amount` of the item `id`, or all there is.
  void RemoveItem(int32_t id, int32_t amount);
  bool IsInventoryFull() const;
  /// Whether a pickup of `item` fits: into an empty cell, or all of it into the room of stacks of its kind.
  bool CanPickup(const InventoryItem* item) const;
  /// With exactly one empty cell left, holds further pickup requests for twice the ping.
  void CheckInventoryAlmostFull();
  void CooldownPickup();
  void ResetCooldown() { pickupCooldown = false; }

  // --- crafting ---
  /// Whether each requirement of `item` is present in the bag (each on its own).
  bool IsCraftable(const InventoryItem& item) const;
  /// Crafts one batch of `item` onto the cursor, or shows that materials are missing.
  void CraftItem(const InventoryItem& item);

  // --- the cursor ---
  bool HoldingItem() const { return currentMouseItem != nullptr; }
  /// Makes `stack` the cursor stack (none empties it).
  void PickupItem(ItemStack stack);
  void PlaceItem(ItemStack stack);
  void UpdateMouseSprite();
  /// Moves the cursor icon to a window pixel.
  void UpdateMouseItemSprite(engine::Vec2 pixels);
  /// Throws the cursor stack into the world: one with the secondary button, else all; all without pointer data.
  void DropItem(const engine::ui::PointerEventData* e);
  /// Asks the host to spawn `item` as a world pickup.
  void DropItemIntoWorld(const InventoryItem& item);

  // --- the window ---
  bool IsOpen() const;
  /// Opens or closes the bag; closing throws away what the cursor holds.
  void ToggleInventory();
  /// Shows the window of view `view` beside the bag and lists its recipes; a view without one shows none.
  void ShowView(int view);
  /// Hides the window beside the bag.
  void HideView();
  /// Puts every worn piece back on the player; after a restore.
  void RefreshArmor();
  /// Redraws every cell after a change the cells did not see, and refreshes hotbar and hand.
  void AfterConsume();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void Consume(int32_t id, int32_t amount);
  void CollectCells();

  engine::Vec2 lastMouse_{0};
};

}  // namespace borl
