// The match's bag window played with the mouse and a finger: lifting and dropping stacks between cells,
// splitting with the secondary button, refusals that send a stack home, throwing onto the backdrop, and
// crafting with a double press on a recipe, and that no sequence of these, with a full bag or not, makes or
// loses an item.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/screens/inventory/InventoryWindow.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFixture.h"
#include "items/crafting/CraftingUI.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "player/panel/OtherInput.h"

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

// A tab scrolled down, then another: each shows its recipes from the top, whether it is long (the offset would
// stand) or short (the offset lies past its end).
TEST_F(InventoryWindowTest, EachTabOfAStationShowsItsRecipesFromTheTop) {
  bag->ShowView(static_cast<int>(OtherInput::CraftingState::Anvil));
  Step(2);
  auto* anvil = dynamic_cast<CraftingUI*>(bag->CraftingUi.TryGet());
  ASSERT_NE(anvil, nullptr);
  engine::Object* list = anvil->cellsParent->Parent();
  auto& scroll = *list->Get<engine::ui::ScrollView>();
  auto& view = engine::ui::RectTransform::Of(*list);
  constexpr int32_t kTools = 0;
  constexpr int32_t kArmour = 1;
  constexpr int32_t kMaterials = 2;
  for (int32_t next : {kTools, kMaterials}) {
    anvil->OpenTab(kArmour);
    Step(2);
    ASSERT_GT(scroll.Range().y, 0) << "the armour tab is longer than its list";
    MouseMove(view.ScreenCenter());
    input().InjectWheel(Vec2(0, -2));
    Step(2);
    ASSERT_GT(scroll.Offset().y, 0);

    anvil->OpenTab(next);
    Step(2);
    ASSERT_FALSE(anvil->cells.empty());
    EXPECT_EQ(scroll.Offset().y, 0) << "tab " << next;
    const engine::Vec2 first = engine::ui::RectTransform::Of(anvil->cells.front()->GetObject()).ScreenCenter();
    EXPECT_TRUE(view.ScreenBounds().Contains(first)) << "tab " << next << " shows its first recipe";
  }
}

/// The amounts that log lines of the form `prefix` + "<item> x<amount>" name, by item.
std::map<std::string, int> CountedIn(const std::vector<std::string>& lines, const std::string& prefix) {
  std::map<std::string, int> out;
  for (const auto& line : lines) {
    if (line.rfind(prefix, 0) != 0) continue;
    auto x = line.rfind(" x");
    out[line.substr(prefix.size(), x - prefix.size())] += std::stoi(line.substr(x + 2));
  }
  return out;
}

TEST_F(InventoryWindowTest, NoSequenceOfPressesDragsSplitsCraftsAndDropsMakesOrLosesAnItem) {
  // What comes in from the world: materials of every hand and workbench recipe, armour, arrows and coins.
  const std::pair<const char*, int> pickups[] = {
      {"Wood", 23},        {"Wood", 69}, {"Rock", 7},  {"Flint", 4},       {"Steel Helmet", 1}, {"Steel Pants", 1},
      {"Flint Arrow", 12}, {"Coin", 40}, {"Torch", 3}, {"Steel Sword", 1}, {"Leather", 3}};
  const int views[] = {0, 1};
  std::map<std::string, int> pickedUp;
  auto pickUp = [&](const char* name, int amount) {
    bag->AddItemToInventory(InventoryItem::Of(Item(name), amount));
    pickedUp[name] += amount;
  };
  // Everything the bag, the cursor and the world hold, less what came in and what crafts turned into others.
  auto balance = [&] {
    std::map<std::string, int> count = CountedIn(LogLines(), "dropping ");
    for (auto& cell : bag->allCells) {
      if (cell->currentItem) count[cell->currentItem->name] += cell->currentItem->amount;
    }
    if (bag->currentMouseItem) count[bag->currentMouseItem->name] += bag->currentMouseItem->amount;
    for (const auto& [name, amount] : pickedUp) count[name] -= amount;
    for (const auto& [name, made] : CountedIn(LogLines(), "crafted ")) {
      const InventoryItem& recipe = Item(name.c_str());
      count[name] -= made;
      for (const CraftRequirement& r : *recipe.requirements)
        count[r.item->name] += made / recipe.craftAmount * r.amount;
    }
    std::erase_if(count, [](const auto& entry) { return entry.second == 0; });
    return count;
  };
  const auto start = balance();

  std::mt19937 random(11);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  auto anyCell = [&]() -> InventoryCell& { return *bag->allCells[pick(bag->allCells.size())]; };
  auto recipes = [&] {
    auto* crafting = dynamic_cast<CraftingUI*>(bag->CraftingUi.TryGet());
    return crafting != nullptr ? crafting->cells : std::vector<engine::Ref<InventoryCell>>{};
  };
  // Where a release lands: a cell of the bag, a recipe, the panel between cells or the backdrop.
  auto anywhere = [&]() -> Vec2 {
    switch (pick(8)) {
      case 0:
        return Vec2(8, 8);
      case 1:
        return (At(Cell(0)) + At(Cell(1))) * 0.5f;
      case 2:
        if (auto list = recipes(); !list.empty()) return At(*list[pick(list.size())]);
        [[fallthrough]];
      default:
        return At(anyCell());
    }
  };
  int fullPickups = 0;
  for (int step = 0; step < 1500; ++step) {
    switch (pick(12)) {
      case 0:
      case 1:
      case 2:
      case 3:
        Drag(At(anyCell()), anywhere(), pick(2) == 0 ? kLeft : kRight);
        break;
      case 4:  // a press opens a tooltip, or selects a hotbar slot
        Click(At(anyCell()));
        break;
      case 5:
      case 6: {  // a double press on a recipe
        auto list = recipes();
        if (list.empty()) break;
        Vec2 at = At(*list[pick(list.size())]);
        Click(at);
        Advance(0.1f);
        Click(at);
        Step(2);
        break;
      }
      case 7: {
        const auto& [name, amount] = pickups[pick(std::size(pickups))];
        if (bag->IsInventoryFull()) ++fullPickups;
        pickUp(name, amount);
        break;
      }
      case 8:  // fill every empty cell, so the next pickups and crafts meet a full bag
        while (!bag->IsInventoryFull()) pickUp("Rock", 1 + static_cast<int>(pick(5)));
        break;
      case 9:  // a press on the backdrop throws what the cursor holds
        if (bag->HoldingItem()) Click(Vec2(8, 8));
        break;
      case 10:  // closing throws the cursor stack away; the bag opens again at a station or by hand
        bag->ToggleInventory();
        Step();
        bag->ToggleInventory();
        bag->ShowView(views[pick(std::size(views))]);
        Step(2);
        break;
      default:
        Advance(0.3f);
    }
    ASSERT_EQ(balance(), start) << "after step " << step;
    for (auto& armour : bag->armorCells) {
      if (armour->currentItem) {
        ASSERT_EQ(armour->currentItem->tag, armour->tags.front()) << "after step " << step;
      }
    }
    if (bag->arrows->currentItem) {
      ASSERT_EQ(bag->arrows->currentItem->tag, InventoryItem::ItemTag::Arrow) << "after step " << step;
    }
    ASSERT_EQ(Hotbar::Instance->currentItem, bag->hotkeyCells[Hotbar::Instance->currentActive]->currentItem);
  }
  // The sequence went through the paths that lose things when they are wrong.
  int made = 0;
  for (const auto& [name, n] : CountedIn(LogLines(), "crafted ")) made += n;
  EXPECT_GT(made, 10);
  EXPECT_GT(fullPickups, 10);
  EXPECT_GT(CountedIn(LogLines(), "dropping ").size(), 3u);
}

}  // namespace
}  // namespace borl
