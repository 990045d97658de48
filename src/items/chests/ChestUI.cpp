#include "items/chests/ChestUI.h"

#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/chests/Chest.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemManager.h"
#include "items/stations/ProcessingStations.h"

namespace borl {
namespace {

constexpr const char* kBoatMap = "Boat Map";
// A cell whose change is still travelling shows faded.
constexpr float kLockedAlpha = 0.35f;

void Draw(ChestCellView& view) {
  if (view.icon) {
    view.icon->SetEnabled(view.shown.has_value());
    if (view.shown) view.icon->sprite = ItemIcons::Current().Of(*view.shown);
    view.icon->color.a = view.enabled ? 1.0f : kLockedAlpha;
  }
  if (view.amount) view.amount->text = view.shown ? view.shown->GetAmount() : std::string();
}

}  // namespace

bool ChestWindow::Shown() const {
  return GetObject().ActiveInHierarchy();
}

void ChestWindow::MirrorCells(const Chest& chest) {
  for (size_t i = 0; i < cells.size(); ++i) {
    ChestCellView& view = cells[i];
    if (i >= chest.cells.size()) {
      view.shown.reset();
    } else {
      view.enabled = !(i < chest.locked.size() && chest.locked[i]);
      view.shown = chest.cells[i];
    }
    Draw(view);
  }
}

// --- chest window ---

void ChestUI::OnCreate() {
  Instance = this;
}

void ChestUI::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

std::vector<std::optional<InventoryItem>>& ChestUI::AddMapToCells(std::vector<std::optional<InventoryItem>>& cells) {
  // TODO(Boat): Boat::Instance->mapItem; the registry's map until the boat exists.
  const InventoryItem* map = ItemManager::Instance ? ItemManager::Instance->GetItemByName(kBoatMap) : nullptr;
  if (map == nullptr) return cells;
  for (auto& cell : cells) {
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
  auto* station = dynamic_cast<ProcessingStation*>(&chest);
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
