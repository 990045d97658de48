// The windows beside the bag that show what a chest or a station holds: the chest window (its cells in a grid),
// the furnace window (fuel, material, result and a progress bar) and the cauldron window (fuel, four
// ingredients, result and a bar). Each mirrors the open chest of this peer: a cell whose change is still on its
// way to the host is dimmed, the rest show their item's icon and amount.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/registry/InventoryItem.h"
#include "player/panel/OtherInput.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class Chest;
class ProcessingStation;

/// One shown cell.
// TODO(InventoryCell): the windows' cells become chest cells of the bag's kind, so that stacks move in and out.
struct ChestCellView {
  engine::Ref<engine::Object> root;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> amount;
  /// The stack it shows; none when the cell is empty.
  std::optional<InventoryItem> shown;
  bool enabled = true;
};

class ChestWindow : public engine::Component {
 public:
  std::vector<ChestCellView> cells;

  bool Shown() const;

 protected:
  /// Shows cell i of `chest` in window cell i, for as many cells as the window has.
  void MirrorCells(const Chest& chest);
};

class ChestUI : public ChestWindow {
 public:
  static inline engine::Ref<ChestUI> Instance;

  /// Mirrors `c`; with `addMap` the boat map first goes into the chest's first empty cell on this peer only.
  void CopyChest(Chest& c, bool addMap);
  /// Puts one boat map into the first empty cell; the cells are returned for convenience.
  static std::vector<std::optional<InventoryItem>>& AddMapToCells(std::vector<std::optional<InventoryItem>>& cells);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

/// The furnace and cauldron windows: the cells and the progress of the open station.
class StationWindow : public ChestWindow {
 public:
  engine::Ref<engine::ui::Image> processBar;

  /// Does nothing while hidden.
  void CopyChest(ProcessingStation& c);
  void StopProcessing();
};

class FurnaceUI : public StationWindow {
 public:
  static inline engine::Ref<FurnaceUI> Instance;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

class CauldronUI : public StationWindow {
 public:
  static inline engine::Ref<CauldronUI> Instance;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

/// Shows the window of view `state` (chest, furnace or cauldron) beside the bag, mirroring `chest`.
void ShowChestWindow(Chest& chest, OtherInput::CraftingState state);
/// Hides the three windows.
void HideChestWindows();
/// Mirrors `chest` again when it is the chest open on this peer.
void RefreshChestWindow(Chest& chest);

}  // namespace borl
