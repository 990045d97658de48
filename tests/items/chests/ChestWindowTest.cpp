// The chest window's cells are cells of the bag's kind: stacks dragged between the bag and an open chest reach
// the host's chest as cell updates, every change comes back unlocked, and no sequence of drags, splits and swaps
// makes or loses an item.
#include <map>
#include <random>
#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "items/ItemsMatch.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/chests/ChestUI.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "net/client/ClientSend.h"
#include "player/panel/OtherInput.h"

namespace borl {
namespace {

using engine::Object;

constexpr uint64_t kClientA = 10;  // slot 1

engine::ui::PointerEventData Pointer(Object* over, int button) {
  engine::ui::PointerEventData e;
  e.pointerId = button;
  e.hovered = over != nullptr ? engine::Ref<Object>(*over) : engine::Ref<Object>();
  return e;
}

class ChestWindowCells : public test::ItemsMatch {
 protected:
  Chest* chest = nullptr;
  InventoryUI* bag = nullptr;
  ChestUI* window = nullptr;
  std::vector<InventoryCell*> bagCells;

  /// A hosted match with a chest holding `inChest` in its first cells, a bag holding `inBag`, and the chest
  /// opened into its window by this peer.
  void Open(std::vector<std::pair<const char*, int>> inBag, std::vector<std::pair<const char*, int>> inChest) {
    StartMatch(2);
    chest = &Object::Create("Chest").Add<Chest>();
    chests->AddChest(*chest, 10000);
    for (size_t i = 0; i < inChest.size(); ++i) {
      chest->cells[i] = InventoryItem::Of(ItemTable::Get().Named(inChest[i].first), inChest[i].second);
    }

    Object& root = Object::Create("Bag");
    bag = &root.Add<InventoryUI>();
    Object& parent = root.AddChild("Cells");
    bag->inventoryParent = parent;
    bag->hotkeysTransform = root.AddChild("Hotkeys");
    bag->backDrop = root.AddChild("Backdrop");
    bag->backDrop->SetActive(false);
    for (auto [name, amount] : inBag) {
      auto& cell = parent.AddChild("Cell").Add<InventoryCell>();
      if (name != nullptr) cell.currentItem = NewStack(ItemTable::Get().Named(name), amount);
      bagCells.push_back(&cell);
      bag->allCells.emplace_back(cell);
    }

    Object& windowRoot = Object::Create("ChestWindow");
    window = &windowRoot.Add<ChestUI>();
    for (int i = 0; i < chest->chestSize; ++i) {
      Object& face = windowRoot.AddChild("Cell");
      auto& cell = face.Add<InventoryCell>();
      cell.slot = face.Add<engine::ui::Image>();
      window->cells.emplace_back(cell);
    }
    windowRoot.SetActive(false);

    auto& panel = Object::Create("Panel").Add<OtherInput>();
    panel.inventoryUi = root;
    Step();
    ClientSend::RequestChest(10000, true);
    ASSERT_EQ(panel.currentChest.TryGet(), chest);
    ASSERT_TRUE(window->Shown());
  }

  InventoryCell& WindowCell(size_t i) { return window->cells[i].Get(); }

  std::map<std::string, int> Total() const {
    std::map<std::string, int> count;
    auto add = [&](const ItemStack& s) {
      if (s) count[s->name] += s->amount;
    };
    for (auto* cell : bagCells) add(cell->currentItem);
    for (const auto& cell : window->cells) add(cell->currentItem);
    add(bag->currentMouseItem);
    return count;
  }
};

TEST_F(ChestWindowCells, AStackDraggedIntoTheChestReachesTheHostAndEveryPeerAndBack) {
  Open({{"Wood", 40}, {nullptr, 0}}, {});
  // Wood from the bag onto chest cell 4.
  auto drag = Pointer(nullptr, engine::kMouseLeft);
  bagCells[0]->OnDrag(drag);
  auto release = Pointer(&WindowCell(4).GetObject(), engine::kMouseLeft);
  bagCells[0]->OnPointerUp(release);
  ASSERT_TRUE(chest->cells[4]);
  EXPECT_EQ(chest->cells[4]->name, "Wood");
  EXPECT_EQ(chest->cells[4]->amount, 40);
  EXPECT_FALSE(chest->locked[4]) << "the host's answer unlocks the cell";
  EXPECT_FALSE(bagCells[0]->currentItem);
  auto updates = Relayed(kClientA, ServerPackets::updateChest);
  ASSERT_EQ(updates.size(), 1u);
  Packet p(updates[0]);
  EXPECT_EQ(p.ReadInt(), 0);      // from the host's own player
  EXPECT_EQ(p.ReadInt(), 10000);  // chest
  EXPECT_EQ(p.ReadInt(), 4);      // cell
  EXPECT_EQ(p.ReadInt(), IdOf("Wood"));
  EXPECT_EQ(p.ReadInt(), 40);

  // Half of it back with the secondary button: the chest keeps the smaller half.
  auto split = Pointer(nullptr, engine::kMouseRight);
  WindowCell(4).OnDrag(split);
  auto back = Pointer(&bagCells[1]->GetObject(), engine::kMouseLeft);
  WindowCell(4).OnPointerUp(back);
  ASSERT_TRUE(chest->cells[4]);
  EXPECT_EQ(chest->cells[4]->amount, 20);
  ASSERT_TRUE(bagCells[1]->currentItem);
  EXPECT_EQ(bagCells[1]->currentItem->amount, 20);
}

TEST_F(ChestWindowCells, ACellWhoseChangeTravelsKeepsWhatThisPeerPutThereAndTakesNoPointer) {
  Open({{"Rock", 5}}, {{"Coal", 3}});
  // The change is on its way: the chest still holds coal, the window already shows the rock.
  chests->SendChestUpdate(10000, 0);
  WindowCell(0).SetStack(NewStack(ItemTable::Get().Named("Rock"), 5));
  RefreshChestWindow(*chest);
  ASSERT_TRUE(WindowCell(0).currentItem);
  EXPECT_EQ(WindowCell(0).currentItem->name, "Rock");
  EXPECT_FALSE(WindowCell(0).slot->raycastTarget);
  // The echo brings the host's truth and frees the cell.
  chests->UpdateChest(10000, 0, IdOf("Coal"), 3);
  ASSERT_TRUE(WindowCell(0).currentItem);
  EXPECT_EQ(WindowCell(0).currentItem->name, "Coal");
  EXPECT_TRUE(WindowCell(0).slot->raycastTarget);
}

TEST_F(ChestWindowCells, NoSequenceOfDragsBetweenBagAndChestMakesOrLosesAnItem) {
  Open({{"Wood", 40}, {"Wood", 69}, {"Rock", 12}, {"Steel Helmet", 1}, {nullptr, 0}, {nullptr, 0}},
       {{"Coal", 5}, {"Wood", 60}, {"Flint", 2}});
  std::vector<InventoryCell*> all = bagCells;
  for (size_t i = 0; i < 6; ++i) all.push_back(&WindowCell(i));
  const auto start = Total();
  std::mt19937 random(11);
  for (int step = 0; step < 1500; ++step) {
    InventoryCell& from = *all[random() % all.size()];
    auto drag = Pointer(nullptr, random() % 2 == 0 ? engine::kMouseLeft : engine::kMouseRight);
    from.OnDrag(drag);
    Object* over = random() % 5 == 0 ? nullptr : &all[random() % all.size()]->GetObject();
    auto release = Pointer(over, random() % 2 == 0 ? engine::kMouseLeft : engine::kMouseRight);
    from.OnPointerUp(release);
    ASSERT_EQ(Total(), start) << "after step " << step;
    // The host's chest holds what the window shows, and nothing is left waiting for an answer.
    for (size_t i = 0; i < 6; ++i) {
      const auto& shown = WindowCell(i).currentItem;
      const Chest::Cell& held = chest->cells[i];
      ASSERT_EQ(static_cast<bool>(shown), held.has_value()) << "cell " << i << " after step " << step;
      if (shown) {
        ASSERT_EQ(shown->id, held->id) << "cell " << i << " after step " << step;
        ASSERT_EQ(shown->amount, held->amount) << "cell " << i << " after step " << step;
      }
      ASSERT_FALSE(chest->locked[i]) << "cell " << i << " after step " << step;
    }
  }
}

}  // namespace
}  // namespace borl
