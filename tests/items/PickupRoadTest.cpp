// The host's side of dropped items and pickups: it draws every id, refuses what names nothing, grants a pickup
// to the first who asks, and lets an unimportant pickup vanish everywhere after five minutes.
#include "items/ItemsMatch.h"
#include "items/pickups/Item.h"
#include "items/powerups/PowerupData.h"

namespace borl {
namespace {

using test::ItemsMatch;
using Bytes = Packet::Bytes;

// Client packets are played into a hosted match, and the tests check that the item registry, the
// static id counter and the packets relayed to each account agree afterwards. Senders are named by
// slot but relays are looked up by account, and StartMatch ties the two by giving slot m the
// account m * 10. Ids expected as 0 or 1 rest on the counter starting at 0 in each test. The last
// test turns this peer into a client and feeds host packets to LocalClient::HandleFrame instead.
constexpr uint64_t kClientA = 10;  // slot 1
constexpr uint64_t kClientB = 20;  // slot 2

class PickupRoad : public ItemsMatch {};

TEST_F(PickupRoad, ADropThatNamesNothingIsIgnoredAndDrawsNoId) {
  StartMatch(2);
  const int32_t rock = IdOf("Rock");
  struct Case {
    const char* what;
    int32_t from, item, amount;
  };
  const Case refused[] = {
      {"an unknown item", 1, 9999, 1},
      {"item -1", 1, -1, 1},
      {"no amount", 1, rock, 0},
      {"a negative amount", 1, rock, -3},
      {"a slot without a player", 5, rock, 1},
  };
  // Both drop packets are tried with each case. The counter is checked along with the list because
  // an id drawn before a refusal would leave the list empty and still shift the ids of later
  // drops.
  for (const Case& c : refused) {
    Send(c.from, ClientPackets::dropItemAtPosition, c.item, c.amount, glm::vec3(1, 2, 3));
    Send(c.from, ClientPackets::dropItem, c.item, c.amount);
    EXPECT_TRUE(items->list.empty()) << c.what;
    EXPECT_EQ(ItemManager::currentId, 0) << c.what;
  }
  EXPECT_TRUE(Relayed(kClientA, ServerPackets::dropItemAtPosition).empty());

  // The valid drop runs in the same match and gets id 0, since no refused case moved the counter;
  // the lookup at(0) below depends on that.
  Send(1, ClientPackets::dropItemAtPosition, rock, 4, glm::vec3(1, 2, 3));
  ASSERT_EQ(items->list.size(), 1u);
  auto& pickup = *items->list.at(0)->Get<Item>();
  ASSERT_TRUE(pickup.item.has_value());
  EXPECT_EQ(pickup.item->amount, 4);
  // The pickup holds its own copy with amount 4; writing that amount into the shared table entry
  // would change every later Rock.
  EXPECT_EQ(ItemTable::Get().Named("Rock").amount, 0) << "the definition stays as it was";
  auto sent = Relayed(kClientA, ServerPackets::dropItemAtPosition);
  ASSERT_EQ(sent.size(), 1u);
  Packet fields(sent[0]);
  EXPECT_EQ(fields.ReadInt(), rock);
  EXPECT_EQ(fields.ReadInt(), 4);
  EXPECT_EQ(fields.ReadInt(), 0);  // the id the host registered it under
}

TEST_F(PickupRoad, TheFirstRequestGetsThePickupAndTheSecondIsIgnored) {
  StartMatch(3);
  const Powerup& powerup = *items->GetPowerup(2);
  items->DropPowerupAtPosition(powerup.id, glm::vec3(0), ItemManager::GetNextId());
  // Both requests are handled before a frame runs, so the second has to be refused on its own and
  // not because the object is already gone.
  Send(1, ClientPackets::pickupItem, 0);
  Send(2, ClientPackets::pickupItem, 0);
  Step();

  EXPECT_TRUE(items->list.empty());
  for (uint64_t account : {kClientA, kClientB}) {
    auto gone = Relayed(account, ServerPackets::pickupItem);
    ASSERT_EQ(gone.size(), 1u) << account;
    Packet fields(gone[0]);
    EXPECT_EQ(fields.ReadInt(), 1) << "the picker";
    EXPECT_EQ(fields.ReadInt(), 0);
  }
  auto a = Server::PlayerOf(1);
  auto b = Server::PlayerOf(2);
  ASSERT_GT(a->powerups.size(), static_cast<size_t>(powerup.id));
  EXPECT_EQ(a->powerups[static_cast<size_t>(powerup.id)], 1);
  EXPECT_EQ(a->stats["Powerups"], 1);
  EXPECT_EQ(b->stats["Powerups"], 0);
  EXPECT_TRUE(Hub().powerupsPickedup);
}

TEST_F(PickupRoad, AnUnimportantPickupVanishesEverywhereAfterFiveMinutesAndAnImportantOneStays) {
  StartMatch(2);
  items->DropItemAtPosition(IdOf("Wood"), 3, glm::vec3(0), ItemManager::GetNextId());
  items->DropItemAtPosition(IdOf("Boat Map"), 1, glm::vec3(0), ItemManager::GetNextId());
  // The two calls bracket the limit: one second before it both pickups lie there, one second after
  // it only one does. Ids follow the order of the drops, so Wood is 0 and the map is 1.
  Advance(Item::kDespawnTime - 1, 0.25f);
  EXPECT_EQ(items->list.size(), 2u);
  Advance(2, 0.25f);
  EXPECT_EQ(items->list.size(), 1u);
  EXPECT_EQ(items->list.count(1), 1u) << "the boat map is important";
  auto gone = Relayed(kClientA, ServerPackets::pickupItem);
  ASSERT_EQ(gone.size(), 1u);
  Packet fields(gone[0]);
  EXPECT_EQ(fields.ReadInt(), -1) << "given to nobody";
  EXPECT_EQ(fields.ReadInt(), 0);
}

TEST_F(PickupRoad, PickupIdsCountOnAcrossMatches) {
  StartMatch(2);
  // The counter holds the next id to hand out, not the last one given: from 41 the drops take 41
  // and 42, which leaves 43.
  ItemManager::currentId = 41;
  Send(1, ClientPackets::dropItemAtPosition, IdOf("Wood"), 1, glm::vec3(0));
  Send(1, ClientPackets::dropItemAtPosition, IdOf("Wood"), 1, glm::vec3(0));
  EXPECT_EQ(items->list.count(41), 1u);
  EXPECT_EQ(items->list.count(42), 1u);
  // A new registry (the next match) keeps the counter.
  items->GetObject().DestroyImmediate();
  auto& next = engine::Object::Create("ItemManager").Add<ItemManager>();
  (void)next;
  EXPECT_EQ(ItemManager::GetNextId(), 43);
}

TEST_F(PickupRoad, AClientSpawnsWhatTheHostAnnouncesAndRefusesWhatNamesNothing) {
  StartMatch(2);
  // This peer is a client of some other host now.
  LocalClient::serverOwner = false;
  LocalClient::myId = 1;
  // Builds a frame as From does, but hands it to the client's table instead of the host's.
  auto deliver = [](ServerPackets id, const Packet& fields) {
    Packet p(static_cast<int32_t>(id));
    Bytes bytes = fields.CloneBytes();
    p.Write(std::span<const uint8_t>(bytes));
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  Packet good;
  good.Write(IdOf("Coal"));
  good.Write(2);
  good.Write(7);
  good.Write(glm::vec3(0));
  deliver(ServerPackets::dropItemAtPosition, good);
  deliver(ServerPackets::dropItemAtPosition, good);  // the same id again: one pickup
  Packet unknown;
  unknown.Write(9999);
  unknown.Write(2);
  // Id 8 is still free, so this drop can be refused only for its item and not as a repeat of 7.
  unknown.Write(8);
  unknown.Write(glm::vec3(0));
  deliver(ServerPackets::dropItemAtPosition, unknown);
  EXPECT_EQ(items->list.size(), 1u);
  Packet taken;
  taken.Write(0);  // the host took it
  taken.Write(7);
  deliver(ServerPackets::pickupItem, taken);
  Step();
  EXPECT_TRUE(items->list.empty());
}

}  // namespace
}  // namespace borl
