// Chests on the host and every peer: one player at a time, cell changes checked before they apply, a leaving
// player releases what it held, generated chests filled alike everywhere, and the saved game round trip.
#include "combat/hit/Hitable.h"
#include "core/save/PlayerData.h"
#include "items/ItemsMatch.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "net/server/ServerHandle.h"
#include "player/panel/OtherInput.h"

namespace borl {
namespace {

using test::ItemsMatch;

// Chests are opened, changed, filled, saved and destroyed, and each test compares the chest itself
// with the registries or with the packets that went out. A request or cell change names a chest by
// the id it was registered under, and chests->users records which slot holds it. StartMatch has to
// come before MakeChest, since it creates the chest registry. The last fixture sends its requests
// from this peer itself and follows them into the inventory panel.
constexpr uint64_t kClientA = 10;  // slot 1
constexpr uint64_t kClientB = 20;  // slot 2

class ChestRoad : public ItemsMatch {
 public:
  Chest& MakeChest(int32_t id) {
    auto& chest = engine::Object::Create("Chest").Add<Chest>();
    chests->AddChest(chest, id);
    return chest;
  }
};

TEST_F(ChestRoad, OnePlayerAtATimeAndALeavingPlayerReleasesTheChest) {
  StartMatch(3);
  Chest& chest = MakeChest(10000);
  Send(1, ClientPackets::requestChest, 10000, true);
  Send(2, ClientPackets::requestChest, 10000, true);  // in use: no answer
  EXPECT_TRUE(chest.IsUsed());
  auto opened = Relayed(kClientB, ServerPackets::openChest);
  // Slot 2 sees one openChest, the news that slot 1 got the chest; a second one would mean that
  // its own request was answered.
  ASSERT_EQ(opened.size(), 1u);
  Packet fields(opened[0]);
  EXPECT_EQ(fields.ReadInt(), 1);
  EXPECT_EQ(fields.ReadInt(), 10000);
  EXPECT_TRUE(fields.ReadBool());

  ServerHandle::DisconnectPlayer(1);
  EXPECT_FALSE(chest.IsUsed());
  auto released = Relayed(kClientB, ServerPackets::openChest);
  // Relayed returns everything since the match began, so the release is the second entry, after
  // the opening.
  ASSERT_EQ(released.size(), 2u);
  Packet closed(released[1]);
  closed.ReadInt();
  EXPECT_EQ(closed.ReadInt(), 10000);
  EXPECT_FALSE(closed.ReadBool());

  Send(2, ClientPackets::requestChest, 10000, true);
  EXPECT_TRUE(chest.IsUsed());
  // The registry maps the chest id to the slot that holds it, so the entry has to name slot 2 and
  // not the player who left.
  EXPECT_EQ(chests->users.at(10000), 2);
}

TEST_F(ChestRoad, ACellChangeThatNamesNothingChangesNothing) {
  StartMatch(2);
  Chest& chest = MakeChest(10000);
  const int32_t wood = IdOf("Wood");
  struct Case {
    const char* what;
    int32_t chestId, cell, item, amount;
    bool valid;
  };
  const Case cases[] = {
      {"a stack into a cell", 10000, 3, wood, 5, true},
      {"item -1 with amount 0 empties it", 10000, 3, -1, 0, true},
      {"an unknown chest", 10001, 3, wood, 5, false},
      {"a cell below 0", 10000, -1, wood, 5, false},
      {"a cell past the end", 10000, Chest::kDefaultSize, wood, 5, false},
      {"an unknown item", 10000, 3, 9999, 5, false},
      {"no amount", 10000, 3, wood, 0, false},
      {"item -1 with an amount", 10000, 3, -1, 4, false},
  };
  chest.cells[3] = InventoryItem::Of(ItemTable::Get().Named("Coal"), 2);
  for (const Case& c : cases) {
    // Cell and relay count are read anew for each case, because the valid cases change both on the
    // way: the cell goes from 2 coal to 5 wood to empty, and the relay log keeps growing.
    auto before = chest.cells[3];
    size_t echoes = Relayed(kClientA, ServerPackets::updateChest).size();
    Send(1, ClientPackets::updateChest, c.chestId, c.cell, c.item, c.amount);
    size_t after = Relayed(kClientA, ServerPackets::updateChest).size();
    // The sender is told of its own change too: slot 1 sends the packet and its account gets
    // exactly one more updateChest, or none if the change is refused.
    EXPECT_EQ(after, echoes + (c.valid ? 1 : 0)) << c.what;
    if (!c.valid) {
      EXPECT_EQ(chest.cells[3].has_value(), before.has_value()) << c.what;
      if (before && chest.cells[3]) {
        EXPECT_EQ(chest.cells[3]->amount, before->amount) << c.what;
      }
    }
  }
  EXPECT_FALSE(chest.cells[3].has_value()) << "the valid empty came last among the valid ones";
}

TEST_F(ChestRoad, AGeneratedChestIsFilledAlikeWithOneDrawPerItem) {
  StartMatch(1);
  const InventoryItem& wood = ItemTable::Get().Named("Wood");
  for (size_t count : {size_t{21}, size_t{5}, size_t{30}}) {
    std::vector<InventoryItem> items;
    // The amounts 1, 2, 3 and so on mark each stack, so two chests with the same cells filled but
    // stacks swapped would still differ below.
    for (size_t i = 0; i < count; ++i) items.push_back(InventoryItem::Of(wood, static_cast<int32_t>(i + 1)));
    Chest& a = engine::Object::Create("A").Add<Chest>();
    Chest& b = engine::Object::Create("B").Add<Chest>();
    ConsistentRandom ra(9);
    ConsistentRandom rb(9);
    a.InitChest(items, ra);
    b.InitChest(items, rb);
    size_t filled = 0;
    for (size_t i = 0; i < a.cells.size(); ++i) {
      ASSERT_EQ(a.cells[i].has_value(), b.cells[i].has_value());
      if (a.cells[i]) {
        ++filled;
        EXPECT_EQ(a.cells[i]->amount, b.cells[i]->amount);
      }
    }
    // A list longer than the chest fills kDefaultSize cells, and the items beyond that are left
    // out without a draw.
    EXPECT_EQ(filled, std::min<size_t>(count, Chest::kDefaultSize));
    // A third generator with the same seed makes one draw per placed item and throws the results
    // away. If its next value equals that of ra, InitChest made the same number of draws; one more
    // or less would shift everything generated later from the same sequence.
    ConsistentRandom counted(9);
    for (size_t i = 0; i < std::min<size_t>(count, Chest::kDefaultSize); ++i) counted.Next(0, 1);
    EXPECT_EQ(ra.Next(), counted.Next()) << count << " items";
  }
}

TEST_F(ChestRoad, ChestsRoundTripThroughTheSavedGame) {
  StartMatch(1);
  Chest& full = MakeChest(10000);
  Chest& emptied = MakeChest(10001);
  full.cells[0] = InventoryItem::Of(ItemTable::Get().Named("Rope"), 3);
  full.cells[20] = InventoryItem::Of(ItemTable::Get().Named("Coal"), 1);
  PlayerData saved;
  chests->SaveChest(saved);
  ASSERT_TRUE(saved.chestList.has_value());
  ASSERT_EQ(saved.chestList->size(), 2u);
  // An empty chest is still saved, with an empty cell list, so that loading can clear it.
  EXPECT_TRUE((*saved.chestList)[1].cells->empty());

  // Both chests are changed after the save, in opposite ways: the full one is cleared and the
  // empty one gets wood. The read therefore has to restore stacks and also remove one that was not
  // saved.
  full.cells.assign(full.cells.size(), std::nullopt);
  emptied.cells[4] = InventoryItem::Of(ItemTable::Get().Named("Wood"), 9);
  saved.chestList->push_back({12345, std::vector<ItemData>{{0, IdOf("Wood"), 1}}});  // no such chest: skipped
  chests->ReadChest(saved);
  ASSERT_TRUE(full.cells[0] && full.cells[20]);
  EXPECT_EQ(full.cells[0]->amount, 3);
  EXPECT_EQ(full.cells[20]->name, "Coal");
  EXPECT_FALSE(emptied.cells[4].has_value());
}

TEST_F(ChestRoad, ADestroyedChestDropsItsContentsOnTheHostAndLeavesTheRegistries) {
  StartMatch(2);
  engine::Object& build = engine::Object::Create("StorageBuild");
  // The chest sits on a child while the world registry and the HitableChest use the parent, all
  // under id 77. The blow lands on the parent and must still find the chest's contents.
  Chest& chest = build.AddChild("Storage").Add<Chest>();
  chests->AddChest(chest, 77);
  world->AddObject(77, build);
  chest.cells[2] = InventoryItem::Of(ItemTable::Get().Named("Rope"), 3);
  chest.cells[9] = InventoryItem::Of(ItemTable::Get().Named("Coal"), 1);
  // The killing blow, as the host's answer to a hit brings it.
  auto& hitable = build.Add<HitableChest>();
  hitable.SetId(77);
  hitable.Damage(0, 1, 0, glm::vec3(0));
  Step();
  EXPECT_EQ(chests->FindChest(77), nullptr);
  EXPECT_EQ(world->list.count(77), 0u);
  // Two filled cells, 2 and 9, give two pickups, and each is announced to the client once.
  EXPECT_EQ(items->list.size(), 2u);
  EXPECT_EQ(Relayed(kClientA, ServerPackets::dropItemAtPosition).size(), 2u);
}

}  // namespace
}  // namespace borl

namespace borl {
namespace {

// Here the requests come from this peer through ClientSend. It is both the host and the asking
// player, so the effects are checked right after each call, with no frame between.
class ChestsOfThisPeer : public ChestRoad {};

TEST_F(ChestsOfThisPeer, OpeningASecondChestReleasesTheFirstAndClosingTheBagReleasesTheLast) {
  StartMatch(2);
  engine::Object& panelObject = engine::Object::Create("Panel");
  // The panel must exist before the first request, because opening a chest sets its current chest,
  // its open flag and its crafting state.
  auto& panel = panelObject.Add<OtherInput>();
  panel.inventoryUi = engine::Object::Create("Bag");
  Chest& first = MakeChest(10000);
  Chest& second = MakeChest(10001);

  ClientSend::RequestChest(10000, true);
  ASSERT_EQ(panel.currentChest.TryGet(), &first);
  EXPECT_TRUE(panel.inventoryOpen);
  EXPECT_EQ(panel.craftingState, OtherInput::CraftingState::Chest);

  // The test sends no release for 10000, so switching chests has to do it; otherwise that chest
  // would stay in use and refuse every other player.
  ClientSend::RequestChest(10001, true);
  EXPECT_EQ(panel.currentChest.TryGet(), &second);
  EXPECT_FALSE(first.IsUsed()) << "the first chest is let go before the second opens";
  EXPECT_TRUE(second.IsUsed());

  // The bag is open at this point, so the toggle closes it, even though the state passed is
  // Inventory and not Chest. Closing must both free the chest on the host and clear the panel's
  // reference to it.
  panel.ToggleInventory(OtherInput::CraftingState::Inventory);
  EXPECT_FALSE(second.IsUsed());
  EXPECT_FALSE(panel.currentChest);
}

}  // namespace
}  // namespace borl
