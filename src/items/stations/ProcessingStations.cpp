/*
 * Runs the timed conversion of items in the furnace and the cauldron. UpdateCraftables starts the
 * timer when the cells allow a process, and OnUpdate advances it after asking Ready again on each
 * frame. When the time is up the host's ProcessItem changes the cells through UseMaterial, UseFuel
 * and AddMaterial, which also send the changes, and then calls UpdateCraftables once more. The two
 * stations share the timer fields and differ in how they choose what to make.
 */
#include "items/stations/ProcessingStations.h"

#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "items/chests/ChestUI.h"
#include "items/inventory/ItemData.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "player/panel/OtherInput.h"

namespace borl {

// --- shared ---

const InventoryItem* ProcessingStation::At(int32_t cellId) const {
  // An invalid id, an empty cell and an amount of zero all read as null, so callers need one test.
  // The pointer leads into the cell itself and must not be used after the cell is reset.
  if (!ValidCell(cellId)) return nullptr;
  const Cell& cell = cells[static_cast<size_t>(cellId)];
  return cell && cell->amount > 0 ? &*cell : nullptr;
}

bool ProcessingStation::IsOpenHere() const {
  auto* panel = OtherInput::Instance.TryGet();
  return panel != nullptr && panel->currentChest.TryGet() == this;
}

void ProcessingStation::RefreshWindow() {
  if (!IsOpenHere()) return;
  // Both windows may exist at once, so the cast picks the one that belongs to this kind of
  // station.
  if (auto* furnace = FurnaceUI::Instance.TryGet(); furnace != nullptr && dynamic_cast<FurnaceSync*>(this)) {
    furnace->CopyChest(*this);
  }
  if (auto* cauldron = CauldronUI::Instance.TryGet(); cauldron != nullptr && dynamic_cast<CauldronSync*>(this)) {
    cauldron->CopyChest(*this);
  }
}

void ProcessingStation::StopProcessing() {
  processing = false;
  currentProcessTime = 0;
  totalProcessTime = 0;
  // The timer is cleared on any station, but the windows are touched only when they show this one;
  // otherwise another station's progress display would be stopped.
  if (!IsOpenHere()) return;
  if (auto* furnace = FurnaceUI::Instance.TryGet()) furnace->StopProcessing();
  if (auto* cauldron = CauldronUI::Instance.TryGet()) cauldron->StopProcessing();
}

void ProcessingStation::OnUpdate() {
  if (!processing) return;
  // The cells may have changed since the last frame, so readiness is tested before time is added.
  // This is also what ends a run after the last material or fuel is used up.
  if (!Ready()) {
    StopProcessing();
    engine::log::Debug("stopped due to one of these conditions");
    return;
  }
  float dt = engine::Time::DeltaTime();
  currentProcessTime += dt;
  totalProcessTime += dt;
  RefreshWindow();
  if (currentProcessTime >= timeToProcess) {
    // Peers other than the host just begin the next round of the timer; their cells change through
    // the host's updates. Time past the end is dropped: with a process of 2 seconds, a frame that
    // reaches 2.03 starts the next one at 0, not 0.03.
    if (LocalClient::serverOwner) ProcessItem();
    currentProcessTime = 0;
  }
}

void ProcessingStation::SendCell(int32_t cellId) {
  // The id is not checked here; callers must have validated it.
  const Cell& cell = cells[static_cast<size_t>(cellId)];
  if (cell && cell->amount > 0) {
    ClientSend::ChestUpdate(id, cellId, cell->id, cell->amount);
  } else {
    ClientSend::ChestUpdate(id, cellId, ItemData::kNoItem, 0);
  }
}

void ProcessingStation::UseMaterial(int32_t cellId) {
  if (!ValidCell(cellId)) return;
  Cell& cell = cells[static_cast<size_t>(cellId)];
  if (!cell) return;
  cell->amount -= 1;
  // The cell is emptied before sending, so the update goes out as no item rather than as an item
  // with amount zero.
  if (cell->amount <= 0) cell.reset();
  SendCell(cellId);
}

void ProcessingStation::UseFuel(int32_t cellId) {
  if (!ValidCell(cellId)) return;
  Cell& cell = cells[static_cast<size_t>(cellId)];
  if (!cell || !cell->fuel) return;
  // With maxUses 8, seven processes only lower the counter and send nothing. The eighth brings it
  // to 0, takes one item off the stack, refills the counter to 8 for the next item and sends the
  // cell.
  cell->fuel->currentUses -= 1;
  if (cell->fuel->currentUses > 0) return;
  cell->amount -= 1;
  cell->fuel->currentUses = cell->fuel->maxUses;
  if (cell->amount <= 0) cell.reset();
  SendCell(cellId);
}

void ProcessingStation::AddMaterial(int32_t cellId, int32_t processedItemId) {
  if (!ValidCell(cellId) || !ItemManager::Instance) return;
  const InventoryItem* definition = ItemManager::Instance->GetItem(processedItemId);
  if (definition == nullptr) return;
  Cell& cell = cells[static_cast<size_t>(cellId)];
  // The same item stacks, while anything else in the cell is replaced. The stack limit is not
  // tested here, so callers rely on CanProcess having checked the result cell.
  if (cell && cell->id == processedItemId) {
    cell->amount += 1;
  } else {
    cell = InventoryItem::Of(*definition, 1);
  }
  SendCell(cellId);
}

// --- furnace ---

bool FurnaceSync::CanProcess() const {
  const InventoryItem* fuel = At(kFuelCell);
  const InventoryItem* material = At(kMaterialCell);
  if (fuel == nullptr || material == nullptr) return false;
  // A filled result cell must already hold what this material turns into, with room for one more:
  // if max is 64, a stack of 63 passes and one of 64 does not.
  if (const InventoryItem* result = At(kResultCell)) {
    if (material->processedItem == nullptr || material->processedItem->id != result->id) return false;
    if (result->amount >= result->max) return false;
  }
  return material->processable && material->processType == processType && material->processedItem != nullptr &&
         fuel->tag == InventoryItem::ItemTag::Fuel;
}

// Call only after CanProcess has succeeded, because both cells are read without a null test.
void FurnaceSync::StartProcessing() {
  const InventoryItem* fuel = At(kFuelCell);
  const InventoryItem* material = At(kMaterialCell);
  currentFuel = fuel->id;
  currentMetal = material->id;
  currentProcessTime = 0;
  totalProcessTime = 0;
  processing = true;
  // A missing or non-positive multiplier counts as 1, which keeps the division below valid. A
  // processTime of 10 with a multiplier of 2 takes 5 seconds.
  float speed = fuel->fuel && fuel->fuel->speedMultiplier > 0 ? fuel->fuel->speedMultiplier : 1;
  timeToProcess = material->processTime / speed;
}

void FurnaceSync::UpdateCraftables() {
  if (CanProcess()) {
    // Adding more of the same fuel or material leaves the running progress alone; only a different
    // item id restarts it.
    bool changed = At(kFuelCell)->id != currentFuel || At(kMaterialCell)->id != currentMetal;
    if (!processing || changed) StartProcessing();
  }
  RefreshWindow();
}

void FurnaceSync::ProcessItem() {
  const InventoryItem* material = At(kMaterialCell);
  if (material == nullptr || material->processedItem == nullptr) return;
  // The id is copied first because UseMaterial may empty the cell that the material pointer leads
  // into.
  int32_t processed = material->processedItem->id;
  UseMaterial(kMaterialCell);
  UseFuel(kFuelCell);
  AddMaterial(kResultCell, processed);
  UpdateCraftables();
}

// --- cauldron ---

void CauldronSync::OnCreate() {
  Chest::OnCreate();
  if (processableFood.empty()) processableFood = ItemTable::Get().CauldronRecipes();
}

bool CauldronSync::NoIngredients() const {
  for (int32_t cell : ingredientCells) {
    if (At(cell) != nullptr) return false;
  }
  return true;
}

const InventoryItem* CauldronSync::FindItemByIngredients() const {
  std::vector<const InventoryItem*> held;
  for (int32_t cell : ingredientCells) {
    if (const InventoryItem* item = At(cell)) held.push_back(item);
  }
  for (const InventoryItem* recipe : processableFood) {
    // Filled cells are counted, not distinct items: one ingredient split over two cells counts as
    // two and cannot match a recipe with a single requirement. Among several matches the earliest
    // in the list wins.
    if (recipe == nullptr || !recipe->requirements || recipe->requirements->size() != held.size()) continue;
    bool met = true;
    for (const CraftRequirement& need : *recipe->requirements) {
      auto found = std::find_if(held.begin(), held.end(), [&](const InventoryItem* item) {
        return need.item != nullptr && item->id == need.item->id;
      });
      if (found == held.end() || (*found)->amount < need.amount) {
        met = false;
        break;
      }
    }
    if (met) return recipe;
  }
  return nullptr;
}

const InventoryItem* CauldronSync::CanProcess() const {
  const InventoryItem* fuel = At(fuelCellId);
  if (NoIngredients() || fuel == nullptr) return nullptr;
  const InventoryItem* recipe = FindItemByIngredients();
  if (recipe == nullptr) return nullptr;
  if (const InventoryItem* result = At(resultCellId)) {
    if (result->id != recipe->id || result->amount + recipe->craftAmount > result->max) return nullptr;
  }
  return fuel->tag == InventoryItem::ItemTag::Fuel ? recipe : nullptr;
}

void CauldronSync::UpdateCraftables() {
  const InventoryItem* recipe = CanProcess();
  // A running timer keeps its length even if the ingredients change to another valid recipe;
  // ProcessItem chooses the recipe afresh from the cells at the end.
  if (!processing && recipe != nullptr) {
    currentProcessTime = 0;
    totalProcessTime = 0;
    processing = true;
    const InventoryItem* fuel = At(fuelCellId);
    float speed = fuel->fuel && fuel->fuel->speedMultiplier > 0 ? fuel->fuel->speedMultiplier : 1;
    timeToProcess = recipe->processTime / speed;
  }
  RefreshWindow();
}

void CauldronSync::ProcessItem() {
  const InventoryItem* recipe = CanProcess();
  if (recipe == nullptr) return;
  for (int32_t cell : ingredientCells) {
    const InventoryItem* item = At(cell);
    if (item == nullptr) continue;
    // The requirements can be read without a test because FindItemByIngredients skips recipes that
    // have none. The recipe comes from the recipe list, not from a cell, so it stays valid while
    // cells are emptied.
    bool wanted = std::any_of(recipe->requirements->begin(), recipe->requirements->end(),
                              [&](const CraftRequirement& need) { return need.item && need.item->id == item->id; });
    if (wanted) UseMaterial(cell);
  }
  UseFuel(fuelCellId);
  AddMaterial(resultCellId, recipe->id);
  UpdateCraftables();
}

}  // namespace borl
