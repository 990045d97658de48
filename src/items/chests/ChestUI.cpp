/*
 * Copies the stacks of a chest or station into window cells and decides which of the three windows
 * is up. ShowChestWindow hides them all, activates one and fills it; RefreshChestWindow fills
 * again, provided the panel's current chest is the one given. Both end in MirrorCells, which reads
 * the chest's cells and locks. The windows are reached through static Instance references, set on
 * creation and cleared on destruction, so callers check for a missing window first.
 */
#include "items/chests/ChestUI.h"

#include "core/boat/Boat.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "items/chests/Chest.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemNames.h"
#include "items/stations/ProcessingStations.h"

namespace borl {
namespace {

// The icon's alpha is touched only while the cell holds an item, so this must run after the stack
// has been set.
void Dim(InventoryCell& cell, bool locked) {
  if (cell.slot) cell.slot->raycastTarget = !locked;
  if (cell.itemImage && cell.currentItem) cell.itemImage->color.a = locked ? ChestWindow::kLockedAlpha : 1.0f;
}

}  // namespace

bool ChestWindow::Shown() const {
  return GetObject().ActiveInHierarchy();
}

void ChestWindow::MirrorCells(Chest& chest) {
  // A cell that this peer changed keeps what it put there until the echo, unless the window shows another chest
  // now: the echo then redraws it with the host's truth.
  bool sameChest = mirrored_.TryGet() == &chest;
  mirrored_ = chest;
  for (size_t i = 0; i < cells.size(); ++i) {
    InventoryCell* cell = cells[i].TryGet();
    if (cell == nullptr) continue;
    cell->cellType = InventoryCell::CellType::Chest;
    cell->cellId = static_cast<int32_t>(i);
    // Window cells beyond the chest's are emptied and dimmed: with 6 chest cells and 9 window
    // cells, cells 6 to 8 take no pointer. The list of locks may be shorter than the cells; an
    // index past its end counts as unlocked.
    bool outside = i >= chest.cells.size();
    bool locked = !outside && i < chest.locked.size() && chest.locked[i];
    if (outside) {
      cell->RemoveItem();
    } else if (!locked || !sameChest) {
      const Chest::Cell& held = chest.cells[i];
      // The window gets its own copy of the stack, so changing that stack there leaves the chest's
      // cell as it was.
      cell->SetStack(held ? std::make_shared<InventoryItem>(*held) : nullptr);
    }
    Dim(*cell, locked || outside);
  }
}

// --- chest window ---

void ChestUI::OnCreate() {
  Instance = this;
}

void ChestUI::OnDestroy(engine::DestroyReason /*reason*/) {
  // Another window may have taken over Instance by now, and its registration must survive this
  // one's end.
  if (Instance.TryGet() == this) Instance.Reset();
}

std::vector<std::optional<InventoryItem>>& ChestUI::AddMapToCells(std::vector<std::optional<InventoryItem>>& cells) {
  // The boat's own map; the registry's where the scene has no boat.
  auto* boat = Boat::Instance.TryGet();
  const InventoryItem* map = boat != nullptr ? boat->mapItem : nullptr;
  if (map == nullptr && ItemManager::Instance) map = ItemManager::Instance->GetItemByName(item_names::kBoatMap);
  if (map == nullptr) return cells;
  for (auto& cell : cells) {
    // Occupied cells are passed over and the loop ends after one map; a full chest gets none.
    if (cell) continue;
    cell = InventoryItem::Of(*map, 1);
    break;
  }
  return cells;
}

void ChestUI::CopyChest(Chest& c, bool addMap) {
  if (addMap) AddMapToCells(c.cells);
  engine::log::Debug("Checking loot, cells: {}", cells.size());
  MirrorCells(c);
}

// --- station windows ---

void StationWindow::CopyChest(ProcessingStation& c) {
  // RefreshChestWindow offers a station to both the furnace and the cauldron window; this check
  // lets only a visible one take it.
  if (!Shown()) return;
  MirrorCells(c);
  if (processBar) processBar->fillAmount = c.ProgressRatio();
}

void StationWindow::StopProcessing() {
  if (processBar) processBar->fillAmount = 0;
}

void FurnaceUI::OnCreate() {
  Instance = this;
  GetObject().SetActive(false);
}

void FurnaceUI::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void CauldronUI::OnCreate() {
  Instance = this;
  GetObject().SetActive(false);
}

void CauldronUI::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

// --- showing the windows ---

void HideChestWindows() {
  if (auto* w = ChestUI::Instance.TryGet()) w->GetObject().SetActive(false);
  if (auto* w = FurnaceUI::Instance.TryGet()) w->GetObject().SetActive(false);
  if (auto* w = CauldronUI::Instance.TryGet()) w->GetObject().SetActive(false);
}

void ShowChestWindow(Chest& chest, OtherInput::CraftingState state) {
  HideChestWindows();
  // The windows are the bag's views of their kind: the bag hides the one it showed before.
  if (auto* bag = InventoryUI::Instance.TryGet(); bag != nullptr && bag->IsOpen()) {
    bag->ShowView(static_cast<int>(state));
  }
  auto* station = dynamic_cast<ProcessingStation*>(&chest);
  // A station view needs a real station and an existing window; failing either, the contents go to
  // the plain chest window. Activation comes before CopyChest because a station window ignores the
  // copy while hidden.
  if (state == OtherInput::CraftingState::Furnace && station != nullptr && FurnaceUI::Instance) {
    FurnaceUI::Instance->GetObject().SetActive(true);
    FurnaceUI::Instance->CopyChest(*station);
  } else if (state == OtherInput::CraftingState::Cauldron && station != nullptr && CauldronUI::Instance) {
    CauldronUI::Instance->GetObject().SetActive(true);
    CauldronUI::Instance->CopyChest(*station);
  } else if (ChestUI::Instance) {
    ChestUI::Instance->GetObject().SetActive(true);
    ChestUI::Instance->CopyChest(chest, false);
  }
}

void RefreshChestWindow(Chest& chest) {
  auto* panel = OtherInput::Instance.TryGet();
  if (panel == nullptr || panel->currentChest.TryGet() != &chest) return;
  if (auto* station = dynamic_cast<ProcessingStation*>(&chest)) {
    if (auto* w = FurnaceUI::Instance.TryGet()) w->CopyChest(*station);
    if (auto* w = CauldronUI::Instance.TryGet()) w->CopyChest(*station);
    return;
  }
  if (auto* w = ChestUI::Instance.TryGet(); w != nullptr && w->Shown()) w->CopyChest(chest, false);
}

}  // namespace borl
