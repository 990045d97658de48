// The windows beside the bag that show what a chest or a station holds: the chest window (its cells in a grid),
// the furnace window (fuel, material, result and a progress bar) and the cauldron window (fuel, four
// ingredients, result and a bar). Their cells are cells of the bag's kind (type Chest), so stacks are dragged,
// split and swapped between them and the bag as between the bag's own cells; each change goes to the host as a
// chest cell update. Each window mirrors the open chest of this peer: a cell whose change is still on its way to
// the host is dimmed and takes no pointer, and keeps what this peer put there until the host's echo arrives.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scene/Ref.h"
#include "items/inventory/InventoryExtensions.h"
#include "items/registry/InventoryItem.h"
#include "player/panel/OtherInput.h"

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace borl {

class Chest;
class InventoryCell;
class ProcessingStation;

class ChestWindow : public InventoryExtensions {
 public:
  /// Shown at this opacity while its change travels to the host.
  static constexpr float kLockedAlpha = 0.35f;

  /// Window cell i shows chest cell i.
  std::vector<engine::Ref<InventoryCell>> cells;

  bool Shown() const;
  /// The cells follow the chest, not the bag: nothing to rebuild.
  void UpdateCraftables() override {}

 protected:
  /// Shows cell i of `chest` in window cell i, for as many cells as the window has.
  void MirrorCells(Chest& chest);

 private:
  engine::Ref<Chest> mirrored_;  // the chest the cells showed last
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
