// The bag's rules on a small bag of real cells with the shipped items: adding, taking, the full test, money,
// placing and lifting stacks, crafting, the tooltip texts, and that moving things about never makes or loses
// an item.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using engine::Object;

/// A cell's contents: an item name and an amount, or nothing.
struct Held {
  // Borrowed text: either a literal or the name inside a live stack. What Contents returns is good
  // only until the stacks it was read from go away.
  const char* name = nullptr;
  int amount = 0;
  bool operator==(const Held& o) const {
    // Names are compared as text because the pointers come from different places. The null tests
    // come first, as a std::string cannot be built from null.
    return amount == o.amount &&
           (name == nullptr ? o.name == nullptr : o.name != nullptr && std::string(name) == o.name);
  }
};
constexpr Held kEmpty{};

std::ostream& operator<<(std::ostream& out, const Held& h) {
  return h.name == nullptr ? out << "empty" : out << h.name << " " << h.amount;
}

const InventoryItem& Item(const char* name) {
  return ItemTable::Get().Named(name);
}

// A copy with its own amount; the definition in the table is shared and keeps its amount of 0.
InventoryItem Stack(const char* name, int amount) {
  return InventoryItem::Of(Item(name), amount);
}

class InventoryTest : public test::EngineTest {
 protected:
  InventoryUI* bag = nullptr;
  std::vector<InventoryCell*> cells;

  void SetUp() override {
    EngineTest::SetUp();
    Object::Create("ItemManager").Add<ItemManager>();
  }

  /// A bag whose cells hold `contents` in order, all under the bag parent.
  void MakeBag(const std::vector<Held>& contents) {
    // May be called again within a test: bag and cells then mean the new bag, while the earlier
    // one is left in the scene and no longer looked at.
    Object& root = Object::Create("Bag");
    bag = &root.Add<InventoryUI>();
    Object& parent = root.AddChild("Cells");
    Object& hotkeys = root.AddChild("Hotkeys");
    bag->inventoryParent = parent;
    bag->hotkeysTransform = hotkeys;
    cells.clear();
    for (const Held& h : contents) {
      auto& cell = parent.AddChild("Cell").Add<InventoryCell>();
      if (h.name != nullptr) cell.currentItem = NewStack(Item(h.name), h.amount);
      cells.push_back(&cell);
      bag->allCells.emplace_back(cell);
    }
    Step();
    // bag->cells is not filled here; the bag has to have gathered it by the end of the frame
    // above. An ASSERT in a helper ends the helper alone, so the test that called it would run on.
    ASSERT_EQ(bag->cells.size(), contents.size());
  }

  std::vector<Held> Contents() const {
    std::vector<Held> out;
    for (auto* cell : cells) {
      if (!cell->currentItem) {
        out.push_back(kEmpty);
        continue;
      }
      out.push_back({cell->currentItem->name.c_str(), cell->currentItem->amount});
    }
    return out;
  }

  /// The amounts of drop requests in the log, by item name.
  std::map<std::string, int> Dropped() const {
    std::map<std::string, int> dropped;
    for (const auto& line : LogLines()) {
      // rfind at position 0 is a prefix test. In "dropping Wood x5" the name starts at 9, the last
      // " x" is at 13 and the amount at 15; searching for the last one keeps a name that itself
      // contains " x" whole.
      if (line.rfind("dropping ", 0) != 0) continue;
      auto x = line.rfind(" x");
      dropped[line.substr(9, x - 9)] += std::stoi(line.substr(x + 2));
    }
    return dropped;
  }
};

TEST_F(InventoryTest, AddingTopsUpStacksInCellOrderAndPutsTheRestIntoTheFirstEmptyCell) {
  struct Case {
    const char* what;
    std::vector<Held> before;
    Held added;
    std::vector<Held> after;
    int notPlaced;
  };
  // The max of a wood stack is 69. Adding 10 to 60 and 65 puts 9 on the first and the remaining 1
  // on the second; adding 5 to a full bag whose wood stands at 66 places 3 and returns 2.
  const Case cases[] = {
      {"top-ups come before an earlier empty cell",
       {kEmpty, {"Wood", 60}, {"Wood", 65}},
       {"Wood", 10},
       {kEmpty, {"Wood", 69}, {"Wood", 66}},
       0},
      {"the rest of a top-up takes an empty cell",
       {{"Wood", 60}, kEmpty, kEmpty},
       {"Wood", 20},
       {{"Wood", 69}, {"Wood", 11}, kEmpty},
       0},
      {"a stack above its max takes nothing", {kEmpty, {"Wood", 80}}, {"Wood", 5}, {{"Wood", 5}, {"Wood", 80}}, 0},
      {"what does not stack takes an empty cell",
       {{"Steel Sword", 1}, kEmpty},
       {"Steel Sword", 1},
       {{"Steel Sword", 1}, {"Steel Sword", 1}},
       0},
      {"a full bag keeps its cells", {{"Wood", 69}, {"Wood", 69}}, {"Wood", 5}, {{"Wood", 69}, {"Wood", 69}}, 5},
      {"a full bag with some room takes what fits",
       {{"Wood", 66}, {"Rock", 1}},
       {"Wood", 5},
       {{"Wood", 69}, {"Rock", 1}},
       2},
  };
  for (const Case& c : cases) {
    MakeBag(c.before);
    // The log grows over all cases, so the search below starts at the lines this case adds.
    const int before = static_cast<int>(LogLines().size());
    EXPECT_EQ(bag->AddItemToInventory(Stack(c.added.name, c.added.amount)), c.notPlaced) << c.what;
    EXPECT_EQ(Contents(), c.after) << c.what;
    // What finds no place goes back into the world as one drop request, not lost.
    int requested = 0;
    for (size_t i = static_cast<size_t>(before); i < LogLines().size(); ++i) {
      if (LogLines()[i] == std::string("dropping ") + c.added.name + " x" + std::to_string(c.notPlaced)) ++requested;
    }
    EXPECT_EQ(requested, c.notPlaced > 0 ? 1 : 0) << c.what;
  }
  EXPECT_EQ(Item("Wood").amount, 0) << "the definition never changes";
}

TEST_F(InventoryTest, TakingWalksTheCellsInOrderAndStopsWhenEnoughIsTaken) {
  struct Case {
    std::vector<Held> before;
    int taken;
    std::vector<Held> after;
  };
  // Taking 10 from three sixes empties the first and leaves 6 - 4 = 2 in the second. With only 3
  // in the bag the 3 are taken and nothing is refused, so a caller who needs the full amount must
  // test first.
  const Case cases[] = {
      {{{"Wood", 6}, {"Wood", 6}, {"Wood", 6}}, 10, {kEmpty, {"Wood", 2}, {"Wood", 6}}},
      {{{"Wood", 5}, {"Wood", 5}, {"Wood", 5}}, 10, {kEmpty, kEmpty, {"Wood", 5}}},
      {{{"Wood", 6}, {"Rock", 3}, {"Wood", 20}}, 4, {{"Wood", 2}, {"Rock", 3}, {"Wood", 20}}},
      {{{"Wood", 3}, {"Rock", 3}}, 10, {kEmpty, {"Rock", 3}}},
  };
  for (const Case& c : cases) {
    MakeBag(c.before);
    bag->RemoveItem(Item("Wood").id, c.taken);
    EXPECT_EQ(Contents(), c.after);
  }
}

TEST_F(InventoryTest, AFullBagTakesAPickupOnlyIntoTheRoomOfItsStacks) {
  struct Case {
    std::vector<Held> bag;
    Held pickup;
    bool fits;
  };
  // With no empty cell a pickup fits whole or not at all: 60 has room for 9 up to 69, so 10 is
  // refused, although adding would place part of it.
  const Case cases[] = {
      {{{"Wood", 60}, {"Rock", 3}}, {"Wood", 9}, true},
      {{{"Wood", 60}, {"Rock", 3}}, {"Wood", 10}, false},
      {{{"Wood", 69}, {"Wood", 69}}, {"Wood", 5}, false},
      // A stack above its max has no room, rather than room below zero that hides the room of the others.
      {{{"Wood", 80}, {"Wood", 60}}, {"Wood", 9}, true},
      {{{"Wood", 80}, {"Wood", 60}}, {"Wood", 10}, false},
      // What does not stack never fits a full bag, whatever the max of its stacks says.
      {{{"Steel Sword", 1}, {"Steel Sword", 1}}, {"Steel Sword", 1}, false},
      {{{"Steel Sword", 1}, kEmpty}, {"Steel Sword", 1}, true},
  };
  for (const Case& c : cases) {
    MakeBag(c.bag);
    InventoryItem pickup = Stack(c.pickup.name, c.pickup.amount);
    EXPECT_EQ(bag->CanPickup(&pickup), c.fits) << c.pickup << " into " << testing::PrintToString(c.bag);
  }
  EXPECT_FALSE(bag->CanPickup(nullptr));
}

TEST_F(InventoryTest, MoneyIsCountedAndTakenFromTheCoinStacks) {
  MakeBag({{"Coin", 150}, {"Wood", 3}, kEmpty});
  EXPECT_EQ(bag->GetMoney(), 150);
  bag->UseMoney(100);
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Coin", 50}, {"Wood", 3}, kEmpty}));
  EXPECT_TRUE(Logged("taking money"));
  bag->AddGoldsItem(30);
  EXPECT_EQ(bag->GetMoney(), 80);
  EXPECT_EQ(Item("Coin").amount, 0) << "coins are added as a copy";
}

TEST_F(InventoryTest, ARepairTakesEverythingOrNothing) {
  MakeBag({{"Wood", 10}, {"Rock", 1}});
  const CraftRequirement missing[] = {{&Item("Wood"), 5}, {&Item("Rock"), 2}};
  // There is wood enough, but one rock of the two is lacking. The wood must stay at 10, so all
  // requirements have to be tested before the first is taken.
  EXPECT_FALSE(bag->Repair(missing));
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Wood", 10}, {"Rock", 1}}));
  const CraftRequirement present[] = {{&Item("Wood"), 5}, {&Item("Rock"), 1}};
  EXPECT_TRUE(bag->Repair(present));
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Wood", 5}, kEmpty}));
}

TEST_F(InventoryTest, OnlyTheLastEmptyCellHoldsFurtherPickups) {
  MakeBag({{"Wood", 1}, kEmpty, kEmpty});
  bag->CheckInventoryAlmostFull();
  EXPECT_FALSE(bag->pickupCooldown);
  // Two cells are empty at first, which is no reason to wait. Filling one leaves a single empty
  // cell, and the next check then holds pickups for a while.
  cells[1]->SetStack(NewStack(Item("Rock"), 1));
  bag->CheckInventoryAlmostFull();
  EXPECT_TRUE(bag->pickupCooldown);
  Step(2);
  EXPECT_FALSE(bag->pickupCooldown) << "the hold ends after twice the ping";
}

TEST_F(InventoryTest, PlacingAStackFillsMergesOrSwaps) {
  struct Case {
    const char* what;
    Held cell;
    Held cursor;
    bool secondary;
    Held cellAfter;
    Held cursorAfter;
  };
  // Wood onto 50: there is room for 19 up to the max of 69, so 40 leave 21 on the cursor. The
  // secondary button moves a single piece. A stack already at 80 takes nothing, and both sides
  // stay as they are.
  const Case cases[] = {
      {"into an empty cell", kEmpty, {"Wood", 40}, false, {"Wood", 40}, kEmpty},
      {"one into an empty cell", kEmpty, {"Wood", 40}, true, {"Wood", 1}, {"Wood", 39}},
      {"merged up to the max", {"Wood", 50}, {"Wood", 40}, false, {"Wood", 69}, {"Wood", 21}},
      {"one merged", {"Wood", 50}, {"Wood", 40}, true, {"Wood", 51}, {"Wood", 39}},
      {"onto a stack above its max", {"Wood", 80}, {"Wood", 5}, false, {"Wood", 80}, {"Wood", 5}},
      {"another item swaps", {"Rock", 3}, {"Wood", 40}, false, {"Wood", 40}, {"Rock", 3}},
      {"what does not stack swaps",
       {"Steel Sword", 1},
       {"Steel Sword", 1},
       false,
       {"Steel Sword", 1},
       {"Steel Sword", 1}},
  };
  for (const Case& c : cases) {
    MakeBag({c.cell});
    // SetItem hands back what the cursor holds afterwards: the rest, the stack swapped out, or
    // nothing. The caller must keep it, or those items are gone.
    ItemStack rest = cells[0]->SetItem(NewStack(Item(c.cursor.name), c.cursor.amount), c.secondary);
    EXPECT_EQ(Contents()[0], c.cellAfter) << c.what;
    Held left = rest ? Held{rest->name.c_str(), rest->amount} : kEmpty;
    EXPECT_EQ(left, c.cursorAfter) << c.what;
  }
}

TEST_F(InventoryTest, LiftingTakesTheWholeStackOrTheLargerHalf) {
  MakeBag({{"Wood", 9}, {"Wood", 1}, kEmpty});
  ItemStack half = cells[0]->PickupItem(true);
  ASSERT_TRUE(half);
  // An odd stack splits with the larger part lifted: 9 gives 5 and leaves 4. A stack of one goes
  // whole, and its cell becomes empty rather than holding 0.
  EXPECT_EQ(half->amount, 5);
  ItemStack single = cells[1]->PickupItem(true);
  ASSERT_TRUE(single);
  EXPECT_EQ(single->amount, 1);
  EXPECT_FALSE(cells[2]->PickupItem(false));
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Wood", 4}, kEmpty, kEmpty}));
}

TEST_F(InventoryTest, ACellTakesOnlyItsTagsAndItsOwnItem) {
  MakeBag({kEmpty, {"Wood", 3}});
  // An empty cell with tags is judged by those tags; a cell that holds something is bound to that
  // item, even though no tags are set on it here.
  cells[0]->tags = {InventoryItem::ItemTag::Helmet};
  EXPECT_TRUE(cells[0]->IsItemCompatibleWithCell(Item("Steel Helmet")));
  EXPECT_FALSE(cells[0]->IsItemCompatibleWithCell(Item("Steel Pants")));
  EXPECT_TRUE(cells[1]->IsItemCompatibleWithCell(Item("Wood")));
  EXPECT_FALSE(cells[1]->IsItemCompatibleWithCell(Item("Rock")));
}

TEST_F(InventoryTest, CraftingTakesTheMaterialsInCellOrderAndPutsTheResultOnTheCursor) {
  MakeBag({{"Wood", 6}, {"Wood", 6}, {"Wood", 6}, {"Rock", 5}});
  const InventoryItem& workbench = Item("Workbench");
  ASSERT_TRUE(bag->IsCraftable(workbench));
  bag->CraftItem(workbench);
  // A workbench costs 10 wood and 4 rock: 6 + 4 wood from the first two cells, the third
  // untouched, and 4 of the 5 rock.
  EXPECT_EQ(Contents(), (std::vector<Held>{kEmpty, {"Wood", 2}, {"Wood", 6}, {"Rock", 1}}));
  ASSERT_TRUE(bag->HoldingItem());
  EXPECT_EQ(bag->currentMouseItem->name, "Workbench");
  EXPECT_EQ(bag->currentMouseItem->amount, workbench.craftAmount);
}

TEST_F(InventoryTest, ACraftThatCannotGoAheadTakesNothing) {
  // Missing Rock: each requirement is tested on its own before anything is taken.
  MakeBag({{"Wood", 12}, {"Rock", 1}});
  bag->CraftItem(Item("Workbench"));
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Wood", 12}, {"Rock", 1}}));
  EXPECT_FALSE(bag->HoldingItem());

  // The cursor holds 68 Torches and a craft makes 2: the result would not fit on it.
  MakeBag({{"Wood", 4}, {"Flint", 2}});
  ASSERT_EQ(Item("Torch").craftAmount, 2);
  // 68 + 2 = 70 is over the max of 69, so the craft has to stop before it takes materials; with 67
  // the result comes to exactly 69 and merges on the cursor.
  bag->currentMouseItem = NewStack(Item("Torch"), 68);
  bag->CraftItem(Item("Torch"));
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Wood", 4}, {"Flint", 2}}));
  EXPECT_EQ(bag->currentMouseItem->amount, 68);
  bag->currentMouseItem = NewStack(Item("Torch"), 67);
  bag->CraftItem(Item("Torch"));
  EXPECT_EQ(bag->currentMouseItem->amount, 69);
}

TEST_F(InventoryTest, AResultThatFindsNoRoomInAFullBagIsDroppedNotLost) {
  // An emptied material cell takes the result.
  MakeBag({{"Wood", 10}, {"Rock", 4}});
  bag->CraftItem(Item("Workbench"));
  // The craft left its result on the cursor. Clearing the cursor with PlaceItem(nullptr) is a
  // separate step after the add; without it the workbench would be in the bag and still in hand.
  bag->AddItemToInventory(*bag->currentMouseItem);
  bag->PlaceItem(nullptr);
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Workbench", 1}, kEmpty}));

  // Nothing emptied and no stack of the result: it goes back into the world.
  MakeBag({{"Wood", 20}, {"Rock", 8}});
  // Both stacks keep a rest, 10 wood and 4 rock, so no cell is free and the workbench must show up
  // as a drop request.
  bag->CraftItem(Item("Workbench"));
  bag->AddItemToInventory(*bag->currentMouseItem);
  bag->PlaceItem(nullptr);
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Wood", 10}, {"Rock", 4}}));
  EXPECT_EQ(Dropped()["Workbench"], 1);
}

TEST_F(InventoryTest, ADoubleTapOnARecipeCraftsOnceEvenWithinOneSlowFrame) {
  MakeBag({{"Wood", 20}, {"Rock", 8}, kEmpty});
  Object& o = Object::Create("Recipe");
  auto& recipe = o.Add<InventoryCell>();
  recipe.cellType = InventoryCell::CellType::Crafting;
  recipe.currentItem = NewStack(Item("Workbench"), 1);
  Step();
  engine::ui::PointerEventData e;
  // Tells whether there is a workbench, not how many; the Contents check after the taps rules out
  // a second craft, which would have taken the last 10 wood and 4 rock.
  auto workbenches = [&] { return bag->HasItem(Item("Workbench").id, 1) ? 1 : 0; };

  // One press reported twice, with no release between: the second is not a tap.
  recipe.OnPointerDown(e);
  recipe.OnPointerDown(e);
  EXPECT_EQ(workbenches(), 0);
  recipe.OnPointerUp(e);
  Advance(0.5f);

  // Down, up, down within one frame: a double tap, crafted once.
  recipe.OnPointerDown(e);
  recipe.OnPointerUp(e);
  recipe.OnPointerDown(e);
  recipe.OnPointerUp(e);
  EXPECT_EQ(workbenches(), 1);
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Wood", 10}, {"Rock", 4}, {"Workbench", 1}}));
  Advance(0.5f);

  // Presses further apart than the double tap each open the tooltip only.
  recipe.OnPointerDown(e);
  recipe.OnPointerUp(e);
  Advance(0.3f);
  recipe.OnPointerDown(e);
  recipe.OnPointerUp(e);
  EXPECT_EQ(Contents(), (std::vector<Held>{{"Wood", 10}, {"Rock", 4}, {"Workbench", 1}}));
}

TEST_F(InventoryTest, TooltipsNameTheItemAndItsArmourOrTheRecipe) {
  MakeBag({{"Steel Helmet", 1}, kEmpty, {"Workbench", 1}});
  const InventoryItem& helmet = Item("Steel Helmet");
  std::string text = cells[0]->TooltipText();
  std::string armour = "\n+" + std::to_string(helmet.armor) + " 护甲\n";
  EXPECT_EQ(text.rfind(helmet.showName + "\n<size=10><i>" + helmet.description + armour, 0), 0u) << text;
  EXPECT_TRUE(text.ends_with("</i></size>")) << text;
  EXPECT_EQ(cells[1]->TooltipText(), "");

  cells[2]->cellType = InventoryCell::CellType::Crafting;
  EXPECT_EQ(cells[2]->TooltipText(), Item("Workbench").showName + "<size=12>\n" + Item("Wood").showName + " - 10\n" +
                                         Item("Rock").showName + " - 4</size>");
}

/// Pointer data of a release over `over` with a mouse button.
engine::ui::PointerEventData Release(Object* over, int button) {
  // The button goes in as the pointer id, and an empty hovered reference means a point over no
  // object. The drag that lifts a stack is built with the same helper.
  engine::ui::PointerEventData e;
  e.pointerId = button;
  e.hovered = over != nullptr ? engine::Ref<Object>(*over) : engine::Ref<Object>();
  return e;
}

TEST_F(InventoryTest, NoSequenceOfDragsSplitsAndDropsMakesOrLosesAnItem) {
  MakeBag({{"Wood", 40},
           {"Wood", 69},
           {"Rock", 12},
           {"Steel Helmet", 1},
           {"Steel Pants", 1},
           kEmpty,
           kEmpty,
           {"Flint Arrow", 30}});
  // Two equipment cells that refuse what they do not take, and a backdrop to throw things on.
  cells[5]->tags = {InventoryItem::ItemTag::Helmet};
  cells[6]->tags = {InventoryItem::ItemTag::Legs};
  Object& backdrop = Object::Create("Backdrop");
  backdrop.Add<InventoryBackdrop>();

  // Counts dropped items with those in cells and on the cursor, because a drop moves an item out
  // of the bag and does not destroy it.
  auto total = [&] {
    std::map<std::string, int> count = Dropped();
    for (auto* cell : cells) {
      if (cell->currentItem) count[cell->currentItem->name] += cell->currentItem->amount;
    }
    if (bag->currentMouseItem) count[bag->currentMouseItem->name] += bag->currentMouseItem->amount;
    return count;
  };
  const auto start = total();
  // A fixed seed gives the same moves in each run, so the step number in a failure leads back to
  // the same state.
  std::mt19937 random(7);
  for (int step = 0; step < 2000; ++step) {
    InventoryCell& from = *cells[random() % cells.size()];
    int button = random() % 2 == 0 ? engine::kMouseLeft : engine::kMouseRight;
    auto drag = Release(nullptr, button);
    from.OnDrag(drag);
    Object* over = nullptr;
    // One release in six goes to the backdrop, one in six to nothing, and the rest to a cell,
    // which may be the one the drag began in.
    switch (random() % 6) {
      case 0:
        over = &backdrop;
        break;
      case 1:
        break;  // empty space
      default:
        over = &cells[random() % cells.size()]->GetObject();
    }
    // The release button is drawn apart from the drag button, so half stacks are also put down
    // whole and whole stacks piece by piece.
    auto release = Release(over, random() % 2 == 0 ? engine::kMouseLeft : engine::kMouseRight);
    from.OnPointerUp(release);
    ASSERT_EQ(total(), start) << "after step " << step;
    for (int i : {5, 6}) {
      const auto& worn = cells[static_cast<size_t>(i)]->currentItem;
      if (worn) {
        ASSERT_TRUE(cells[static_cast<size_t>(i)]->IsItemCompatibleWithCell(*worn)) << "step " << step;
      }
    }
  }
  // Closing the window throws away what is still on the cursor, whole.
  if (!bag->HoldingItem()) bag->PickupItem(cells[0]->PickupItem(false));
  bag->DropItem(nullptr);
  EXPECT_FALSE(bag->HoldingItem());
  EXPECT_EQ(total(), start);
}

}  // namespace
}  // namespace borl
