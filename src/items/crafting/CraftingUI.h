// A crafting window beside the bag: by hand, or at the workbench, the anvil or the fletching table. It lists
// the discovered recipes of its selected tab as recipe cells, darkening those the bag cannot make now; two
// presses on a cell within InventoryCell::kDoubleTap craft it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "items/inventory/InventoryExtensions.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class InventoryCell;
class InventoryItem;
struct CraftRequirement;

class CraftingUI : public InventoryExtensions {
 public:
  /// The darkening of a recipe that the bag cannot make now.
  static constexpr float kUnavailableAlpha = 0.6f;

  struct Tab {
    std::vector<const InventoryItem*> items;  // definitions, in display order
  };
  /// Fills an inactive recipe cell: an InventoryCell with its icon, amount and overlay, and a row for the
  /// requirement icons as the object's second-to-last child.
  using CellTemplate = std::function<void(engine::Object& cell)>;
  /// Adds one requirement under its parent: the material's icon, with the amount a craft takes.
  using RequirementTemplate = std::function<void(engine::Object& parent, const CraftRequirement& requirement)>;

  // --- authored ---
  std::vector<Tab> tabs;
  engine::Ref<engine::Object> tabParent;  // child i is the button of tab i
  engine::ui::Color selectedTabColor{1}, unselectedTabColor{1}, selectedTextColor{1}, unselectedTextColor{1};
  bool handCrafts = false;
  CellTemplate cellPrefab;
  RequirementTemplate requirementPrefab;
  engine::Ref<engine::Object> cellsParent;
  engine::Ref<engine::Object> CellTips;  // a hint shown while a recipe is listed

  // --- state ---
  int32_t tabSelected = 0;
  std::vector<engine::Ref<engine::ui::Image>> tabImgs;
  std::vector<engine::Ref<engine::ui::Text>> tabTexts;
  std::vector<engine::Ref<InventoryCell>> cells;
  int32_t nCells = 0;

  void UpdateCraftables() override;
  void UpdateTabs();
  void OpenTab(int32_t i);

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace borl
