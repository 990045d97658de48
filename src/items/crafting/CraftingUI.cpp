#include "items/crafting/CraftingUI.h"

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/unlocks/UiEvents.h"

namespace borl {
namespace {

// A scene without discovery tracking (a window shown on its own) lists every recipe.
bool IsDiscovered(const InventoryItem& item) {
  return !UiEvents::Instance || UiEvents::Instance->IsSoftUnlocked(item.id);
}

}  // namespace

void CraftingUI::OnCreate() {
  if (handCrafts || !tabParent) return;
  for (size_t i = 0; i < tabParent->ChildCount(); ++i) {
    engine::Object& button = tabParent->Child(i);
    tabImgs.emplace_back(button.Get<engine::ui::Image>());
    tabTexts.emplace_back(button.GetInChildren<engine::ui::Text>());
  }
}

void CraftingUI::OnStart() {
  UpdateCraftables();
  UpdateTabs();
}

void CraftingUI::UpdateCraftables() {
  for (auto& cell : cells) {
    if (!cell) continue;
    // Out of the layout at once; gone at the end of the frame, as a press on it may still be running.
    cell->GetObject().SetActive(false);
    cell->GetObject().Destroy();
  }
  cells.clear();
  if (CellTips) CellTips->SetActive(false);
  auto* bag = InventoryUI::Instance.TryGet();
  if (tabSelected >= 0 && static_cast<size_t>(tabSelected) < tabs.size() && cellPrefab && cellsParent) {
    for (const InventoryItem* item : tabs[static_cast<size_t>(tabSelected)].items) {
      if (item == nullptr || !IsDiscovered(*item)) continue;
      engine::Object& o =
          engine::Object::Instantiate(cellPrefab, engine::Vec3(0), engine::Quat(1, 0, 0, 0), cellsParent.TryGet());
      o.SetName(item->name);
      auto* cell = o.Get<InventoryCell>();
      if (cell == nullptr) continue;
      cell->cellType = InventoryCell::CellType::Crafting;
      cell->SetStack(NewStack(*item, 1));
      if (requirementPrefab && item->requirements && o.ChildCount() >= 2) {
        engine::Object& row = o.Child(o.ChildCount() - 2);
        for (const CraftRequirement& r : *item->requirements) {
          if (r.item != nullptr) requirementPrefab(row, r);
        }
      }
      cells.emplace_back(*cell);
      cell->SetOverlayAlpha(bag != nullptr && bag->IsCraftable(*item) ? 0 : kUnavailableAlpha);
      if (CellTips) CellTips->SetActive(true);
    }
  }
  if (handCrafts) nCells = static_cast<int32_t>(cells.size());
}

void CraftingUI::UpdateTabs() {
  if (tabImgs.empty()) return;
  for (size_t i = 0; i < tabImgs.size(); ++i) {
    bool selected = static_cast<int32_t>(i) == tabSelected;
    if (tabImgs[i]) tabImgs[i]->color = selected ? selectedTabColor : unselectedTabColor;
    if (i < tabTexts.size() && tabTexts[i]) tabTexts[i]->color = selected ? selectedTextColor : unselectedTextColor;
  }
}

void CraftingUI::OpenTab(int32_t i) {
  tabSelected = i;
  UpdateTabs();
  UpdateCraftables();
  // A new tab shows its list from the top, not from where the last tab was scrolled to.
  if (cellsParent) {
    if (auto* list = cellsParent->GetInParent<engine::ui::ScrollView>()) list->SetOffset(engine::Vec2(0));
  }
}

}  // namespace borl
