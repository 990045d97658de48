// The match's bag window played with the mouse and a finger: lifting and dropping stacks between cells,
// splitting with the secondary button, refusals that send a stack home, throwing onto the backdrop, and
// crafting with a double press on a recipe.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "content/screens/inventory/InventoryWindow.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFixture.h"
#include "items/crafting/CraftingUI.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"

namespace borl {
namespace {

using engine::Vec2;

constexpr int kLeft = 0;
constexpr int kRight = 1;

const InventoryItem& Item(const char* name) {
  return ItemTable::Get().Named(name);
}

class InventoryWindowTest : public test::UiTest {
 protected:
  InventoryUI* bag = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    engine::Object::Create("ItemManager").Add<ItemManager>();
    auto& canvas = MakeCanvas();
    bag = &content::BuildInventoryWindow(canvas.GetObject());
    content::BuildHotbar(canvas.GetObject(), *bag);
    Step();
    ASSERT_FALSE(bag->IsOpen()) << "the window starts closed";
    bag->ToggleInventory();
    bag->ShowView(0);
    Step(2);
  }

  InventoryCell& Cell(size_t i) { return *bag->cells.at(i); }
  Vec2 At(InventoryCell& cell) { return engine::ui::RectTransform::Of(cell.GetObject()).ScreenCenter(); }

  void Drag(Vec2 from, Vec2 to, int button = kLeft) {
    MouseDown(from, button);
    Step();
    for (int i = 1; i <= 4; ++i) {
      MouseMove(from + (to - from) * (static_cast<float>(i) / 4));
      Step();
    }
    MouseUp(to, button);
    Step();
  }

  int AmountIn(size_t i) { return Cell(i).currentItem ? Cell(i).currentItem->amount : 0; }
  std::string NameIn(size_t i) { return Cell(i).currentItem ? Cell(i).currentItem->name : std::string(); }
};

TEST_F(InventoryWindowTest, TheBagStartsWithTheMaterialsOfAWorkbenchAndTheHotkeyRowIsMirrored) {
  EXPECT_EQ(NameIn(0), "Wood");
  EXPECT_EQ(NameIn(1), "Rock");
  EXPECT_TRUE(bag->IsCraftable(Item("Workbench")));
  EXPECT_EQ(bag->hotkeyCells.size(), 7u);
  EXPECT_EQ(bag->armorCells.size(), 4u);
  ASSERT_TRUE(bag->arrows);
  // Bag, hotkey, armour and arrow cells are all saved, and their ids are unique.
  std::set<int32_t> ids;
  for (auto& cell : bag->allCells) ids.insert(cell->cellId);
  EXPECT_EQ(ids.size(), bag->allCells.size());
  EXPECT_EQ(bag->allCells.size(), bag->cells.size() + 5);
}

TEST_F(InventoryWindowTest, DraggingMovesMergesAndSplitsStacks) {
  Drag(At(Cell(0)), At(Cell(5)));
  EXPECT_EQ(AmountIn(0), 0);
  EXPECT_EQ(NameIn(5), "Wood");
  EXPECT_EQ(AmountIn(5), 10);

  // The secondary button lifts the larger half and puts down one.
  Drag(At(Cell(5)), At(Cell(6)), kRight);
  EXPECT_EQ(AmountIn(5), 5);
  EXPECT_EQ(AmountIn(6), 1);
  EXPECT_EQ(bag->currentMouseItem ? bag->currentMouseItem->amount : 0, 4);
  // The rest rides the cursor into the next cell the pointer lets go over.
  Drag(At(Cell(6)), At(Cell(6)));
  EXPECT_EQ(AmountIn(6), 5);
  EXPECT_FALSE(bag->HoldingItem());

  // Another item swaps places.
  Drag(At(Cell(1)), At(Cell(6)));
  EXPECT_EQ(NameIn(6), "Rock");
  EXPECT_EQ(NameIn(1), "Wood");
  EXPECT_FALSE(bag->HoldingItem());
  // Half a stack swapped with another: what it pushed out stays on the cursor, as its cell is not empty.
  Drag(At(Cell(6)), At(Cell(5)), kRight);
  EXPECT_EQ(NameIn(5), "Rock");
  EXPECT_EQ(AmountIn(5), 2);
  EXPECT_EQ(AmountIn(6), 2);
  ASSERT_TRUE(bag->HoldingItem());
  EXPECT_EQ(bag->currentMouseItem->name, "Wood");
  Drag(At(Cell(0)), At(Cell(0)));
  EXPECT_EQ(NameIn(0), "Wood");
  EXPECT_EQ(AmountIn(0), 5);
  EXPECT_FALSE(bag->HoldingItem());
}

TEST_F(InventoryWindowTest, AFingerDragsAStackIntoTheHotkeyRowAndTheHotbarShowsIt) {
  size_t hotkey = bag->cells.size() - 7;
  Vec2 from = At(Cell(0));
  Vec2 to = At(Cell(hotkey));
  Finger(0, engine::TouchPhase::Began, from);
  Step();
  for (int i = 1; i <= 4; ++i) {
    Finger(0, engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 4));
    Step();
  }
  Finger(0, engine::TouchPhase::Ended, to);
  Step();
  EXPECT_EQ(NameIn(hotkey), "Wood");
  ASSERT_TRUE(Hotbar::Instance);
  EXPECT_EQ(Hotbar::Instance->HeldId(), Item("Wood").id);
}

TEST_F(InventoryWindowTest, ARefusedStackGoesHomeAndOverTheBackdropIsThrownAway) {
  bag->armorCells[0]->SetStack(NewStack(Item("Steel Helmet"), 1));
  // A helmet on the legs cell goes back to the helmet cell.
  Drag(At(*bag->armorCells[0]), At(*bag->armorCells[2]));
  EXPECT_EQ(bag->armorCells[2]->currentItem, nullptr);
  ASSERT_TRUE(bag->armorCells[0]->currentItem);
  EXPECT_EQ(bag->armorCells[0]->currentItem->name, "Steel Helmet");

  // Let go over the panel between cells: home again.
  Vec2 between = (At(Cell(0)) + At(Cell(1))) * 0.5f;
  Drag(At(Cell(0)), between);
  EXPECT_EQ(AmountIn(0), 10);

  // Over the backdrop outside the windows: a drop request for the whole stack.
  Drag(At(Cell(1)), Vec2(8, 8));
  EXPECT_EQ(AmountIn(1), 0);
  EXPECT_FALSE(bag->HoldingItem());
  EXPECT_TRUE(Logged("dropping Rock x4"));
}

TEST_F(InventoryWindowTest, TwoQuickPressesOnARecipeCraftItOnceAndSlowOnesOnlyShowItsTooltip) {
  auto* crafting = dynamic_cast<CraftingUI*>(bag->CraftingUi.TryGet());
  ASSERT_NE(crafting, nullptr);
  ASSERT_FALSE(crafting->cells.empty());
  auto recipe = [&]() -> InventoryCell& {
    for (auto& cell : crafting->cells) {
      if (cell->currentItem->name == "Workbench") return *cell;
    }
    throw std::runtime_error("no workbench recipe listed");
  };
  // Slow presses: two tooltips, nothing made.
  Click(At(recipe()));
  Advance(0.3f);
  Click(At(recipe()));
  EXPECT_EQ(NameIn(0), "Wood");
  Advance(0.3f);

  Click(At(recipe()));
  Advance(0.15f);
  Click(At(recipe()));
  Step(2);
  EXPECT_EQ(NameIn(0), "Workbench") << "the result takes the first emptied cell";
  EXPECT_EQ(AmountIn(1), 0);
  EXPECT_FALSE(bag->HoldingItem());
  // The list is rebuilt: the workbench is now out of reach and darkened.
  EXPECT_GT(recipe().overlay->color.a, 0.5f);
}

}  // namespace
}  // namespace borl
