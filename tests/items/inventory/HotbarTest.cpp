// The hotbar over a bag's hotkey row: selecting by digit, wheel and slot press, what it tells the other peers
// (client packet 13, byte for byte, once the selection rests), and using up the held stack.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemTable.h"
#include "net/NetTest.h"

namespace borl {
namespace {

using engine::Object;

constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;
constexpr int kSlots = 7;

const InventoryItem& Item(const char* name) {
  return ItemTable::Get().Named(name);
}

// The hotbar's slots and the bag's hotkey cells are two separate rows of seven, paired by index:
// the stacks live in the hotkeys, the slots show them and take presses. This peer sits in the
// lobby as a client of kHost.
class HotbarTest : public test::NetTest {
 protected:
  InventoryUI* bag = nullptr;
  Hotbar* hotbar = nullptr;
  std::vector<InventoryCell*> hotkeys;
  std::vector<InventoryCell*> slots;

  void SetUp() override {
    NetTest::SetUp();
    SeatLobby({kMe, kHost});
    LocalClient::serverHost = kHost;

    Object& root = Object::Create("Bag");
    bag = &root.Add<InventoryUI>();
    Object& row = root.AddChild("Hotkeys");
    bag->inventoryParent = root.AddChild("Cells");
    bag->hotkeysTransform = row;
    Object& bar = Object::Create("Hotbar");
    for (int i = 0; i < kSlots; ++i) {
      Object& cell = row.AddChild("Hotkey");
      hotkeys.push_back(&cell.Add<InventoryCell>());
      hotkeys.back()->amount = cell.Add<engine::ui::Text>();
      Object& slot = bar.AddChild("Slot");
      slots.push_back(&slot.Add<InventoryCell>());
      slots.back()->cellPosType = InventoryCell::CellPosType::Prop;
      slots.back()->cellId = i;
      slots.back()->amount = slot.Add<engine::ui::Text>();
    }
    hotkeys[0]->currentItem = NewStack(Item("Bread"), 9);
    hotkeys[2]->currentItem = NewStack(Item("Steel Sword"), 1);
    hotkeys[6]->currentItem = NewStack(Item("Rock"), 2);
    hotbar = &bar.Add<Hotbar>();
    hotbar->inventory = *bag;
    // Linked both ways: the hotbar reads its stacks from the bag, and the bag needs the hotbar to
    // let go of a held stack it takes away.
    bag->hotbar = *hotbar;
    Step();
    // The selection at the start has been told once it rested.
    Advance(0.5f);
    relayed.clear();
  }

  /// The item ids of the packets 13 sent since the last look.
  std::vector<int32_t> HeldSent() {
    // Reading also empties the whole log, other packets included, so a test calls this to discard
    // what a selection sent before the part it measures.
    std::vector<int32_t> ids;
    for (const auto& r : relayed) {
      Packet p(r.info);
      p.ReadInt();  // length
      if (p.ReadInt() == static_cast<int32_t>(ClientPackets::weaponInHand)) ids.push_back(p.ReadInt());
    }
    relayed.clear();
    return ids;
  }
};

TEST_F(HotbarTest, TheHeldItemIsToldOnceTheSelectionRestsByteForByte) {
  hotbar->UpdateHotbar(2);
  EXPECT_TRUE(HeldSent().empty()) << "not before sendDelay";
  Advance(0.3f);
  ASSERT_EQ(relayed.size(), 1u);
  const int32_t sword = Item("Steel Sword").id;
  // The length 8 counts the two four-byte integers after it, packet id 13 (0x0d) and the item id,
  // low byte first. The last two bytes are written as zero, so the item id has to stay below
  // 65536.
  EXPECT_EQ(relayed[0].info, (Packet::Bytes{0x08, 0, 0, 0, 0x0d, 0, 0, 0, static_cast<uint8_t>(sword & 0xff),
                                            static_cast<uint8_t>((sword >> 8) & 0xff), 0, 0}));
  relayed.clear();

  // Three changes within the delay send one packet, with the last: slot 1 holds nothing.
  hotbar->UpdateHotbar(0);
  Step();
  hotbar->UpdateHotbar(6);
  Step();
  hotbar->UpdateHotbar(1);
  Advance(0.3f);
  // The empty cell 1 is told as -1, and neither the bread nor the rock, selected in passing, is
  // sent.
  EXPECT_EQ(HeldSent(), std::vector<int32_t>{-1});
}

TEST_F(HotbarTest, DigitsAndTheWheelSelectAndTheWheelWrapsAround) {
  auto& input = engine::Input::Get();
  input.InjectKeyTap(engine::KeyCode::Alpha3);
  Step();
  EXPECT_EQ(hotbar->currentActive, 2);
  EXPECT_EQ(hotbar->currentItem, hotkeys[2]->currentItem);

  // Turning up from slot 0 wraps to 6, turning down from 6 goes back to 0; a turn of 0.4 is too
  // small to count as a step.
  hotbar->UpdateHotbar(0);
  input.InjectWheel(engine::Vec2(0, 1));
  Step();
  EXPECT_EQ(hotbar->currentActive, 6);
  input.InjectWheel(engine::Vec2(0, -1));
  Step();
  EXPECT_EQ(hotbar->currentActive, 0);
  input.InjectWheel(engine::Vec2(0, 0.4f));
  Step();
  EXPECT_EQ(hotbar->currentActive, 0) << "a small turn does nothing";
}

TEST_F(HotbarTest, PressingASlotSelectsIt) {
  engine::ui::PointerEventData press;
  slots[6]->OnPointerDown(press);
  EXPECT_EQ(hotbar->currentActive, 6);
  EXPECT_EQ(hotbar->HeldId(), Item("Rock").id);
}

TEST_F(HotbarTest, UsingPartOfTheHeldStackKeepsItAndUsingTheLastEmptiesTheCell) {
  hotbar->UpdateHotbar(0);
  Advance(0.3f);
  HeldSent();
  // Keeps a second handle to the stack, so the check after UseItem can tell the same stack from an
  // equal new one.
  ItemStack bread = hotbar->currentItem;
  hotbar->UseItem(5);
  EXPECT_EQ(hotbar->currentItem, bread) << "the same stack, not re-equipped";
  EXPECT_EQ(slots[0]->amount->text, "4");
  Advance(0.3f);
  // The amount fell from 9 to 4 but the item in hand is the same, so the peers are told nothing.
  EXPECT_TRUE(HeldSent().empty());

  hotbar->UseItem(4);
  EXPECT_FALSE(hotkeys[0]->currentItem);
  EXPECT_FALSE(hotbar->currentItem);
  Advance(0.3f);
  EXPECT_EQ(HeldSent(), std::vector<int32_t>{-1});
}

TEST_F(HotbarTest, TakingTheHeldStackForACraftLetsGoOfIt) {
  hotbar->UpdateHotbar(6);
  Advance(0.3f);
  HeldSent();
  // The stack is taken through the bag, not through UseItem, so the hotbar has to follow by way of
  // the link set in SetUp.
  bag->RemoveItem(Item("Rock").id, 2);
  EXPECT_FALSE(hotbar->currentItem) << "the hand follows what the bag took";
  Advance(0.3f);
  EXPECT_EQ(HeldSent(), std::vector<int32_t>{-1});
}

}  // namespace
}  // namespace borl
