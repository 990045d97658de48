// The stations that turn items into other items over time, burning fuel: the furnace (fuel, material and
// result cells: it smelts or cooks one material into its processed item) and the cauldron (fuel, four
// ingredient cells and a result cell: it cooks a recipe of the cauldron's table). Both are chests: their cells
// travel on the chest road and every peer holds a copy. Every peer runs the timer, so the progress bar moves
// everywhere, but only the host consumes and produces, by sending ordinary chest cell updates in a fixed order:
// each consumed material or ingredient cell, the fuel cell when a fuel item burns up, then the result cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "items/chests/Chest.h"
#include "items/registry/InventoryItem.h"

namespace borl {

/// What both stations share: the timer, and the host's three ways of changing a cell.
class ProcessingStation : public Chest {
 public:
  bool processing = false;
  float currentProcessTime = 0;
  float totalProcessTime = 0;
  float timeToProcess = 1;

  float ProgressRatio() const { return timeToProcess > 0 ? currentProcessTime / timeToProcess : 0; }
  void StopProcessing();
  /// Host: one less in `cellId`; sends the cell's new content.
  void UseMaterial(int32_t cellId);
  /// Host: burns one use of the fuel in `cellId`; when its uses run out, one fuel item is gone.
  void UseFuel(int32_t cellId);
  /// Host: one more of item `processedItemId` in `cellId`.
  void AddMaterial(int32_t cellId, int32_t processedItemId);
  /// Can the station run now; the frame hook stops it on the first frame it cannot.
  virtual bool Ready() const = 0;
  /// Host: one process completed.
  virtual void ProcessItem() = 0;
  /// This station is the one open on this peer.
  bool IsOpenHere() const;

 protected:
  void OnUpdate() override;
  const InventoryItem* At(int32_t cellId) const;
  /// Sends a cell's content (empty, or item and amount) as this host's own chest update.
  void SendCell(int32_t cellId);
  void RefreshWindow();
};

class FurnaceSync : public ProcessingStation {
 public:
  static constexpr int32_t kFuelCell = 0;
  static constexpr int32_t kMaterialCell = 1;
  static constexpr int32_t kResultCell = 2;

  InventoryItem::ProcessType processType = InventoryItem::ProcessType::Smelt;
  /// The fuel and material item ids at the last start, so a different item restarts the progress.
  int32_t currentFuel = -1;
  int32_t currentMetal = -1;

  bool CanProcess() const;
  void StartProcessing();
  void UpdateCraftables() override;
  bool Ready() const override { return CanProcess(); }
  void ProcessItem() override;
};

class CauldronSync : public ProcessingStation {
 public:
  int32_t fuelCellId = 0;
  std::array<int32_t, 4> ingredientCells{1, 2, 3, 4};
  int32_t resultCellId = 5;
  /// The recipes it cooks; the item table's cauldron recipes when none are given.
  std::vector<const InventoryItem*> processableFood;

  bool NoIngredients() const;
  /// The first recipe whose requirements the ingredient cells meet, with exactly as many filled cells as it has
  /// requirements; none otherwise.
  const InventoryItem* FindItemByIngredients() const;
  /// The recipe it can cook now, or none.
  const InventoryItem* CanProcess() const;
  void UpdateCraftables() override;
  bool Ready() const override { return CanProcess() != nullptr; }
  void ProcessItem() override;

 protected:
  void OnCreate() override;
};

}  // namespace borl
