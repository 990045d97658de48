// The hit and held-item packets on the wire, and what the host and a client do with a hit on a world object.
#include <gtest/gtest.h>

#include "combat/hit/Hitable.h"
#include "engine/scene/Object.h"
#include "items/registry/ItemManager.h"
#include "net/NetTest.h"
#include "net/server/ServerHandle.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;
constexpr uint64_t kClient = 11;  // slot 1 of the host's lobby
constexpr int32_t kTreeId = 42;

// Drives both ends of a hit without a real connection. Client packets are built field by field and
// pushed through the host's frame handler; what the host then sends is read back from the
// fixture's records, by receiver with RelayedTo or by packet id with Handled.
class HitPackets : public NetTest {
 public:
  /// A registered tree of `hp` hit points under world id kTreeId.
  HitableTree& Tree(int32_t hp) {
    if (!ResourceManager::Instance) engine::Object::Create("ResourceManager").Add<ResourceManager>();
    engine::Object& tree = engine::Object::Create("Pine");
    auto& hitable = tree.Add<HitableTree>();
    hitable.maxHp = hp;
    hitable.hp = hp;
    hitable.SetId(kTreeId);
    // The object's own id and its key in the manager must agree: a hit packet carries only the
    // number, and the tests look the tree up under it.
    ResourceManager::Instance->AddObject(kTreeId, tree);
    return hitable;
  }
  void From(int32_t from, ClientPackets id, const std::function<void(Packet&)>& fields) {
    Packet p(static_cast<int32_t>(id));
    fields(p);
    // The bytes are copied into a second packet so that the handler starts reading at the front,
    // as with a frame that has just arrived.
    Packet received(p.ToArray());
    Server::HandleFrame(from, received);
  }
  // The arguments are ordered for handy defaults, not as on the wire, where the object id comes
  // second. The writes below must keep the order in which the host reads them, since a packet has
  // no field names to catch a swap. Type 2 is a rock, type 0 a melee tool.
  void HitTree(int32_t from, int32_t damage, int32_t effect = 0, int32_t type = 2, int32_t id = kTreeId) {
    From(from, ClientPackets::playerHitObject, [&](Packet& p) {
      p.Write(damage);
      p.Write(id);
      p.Write(effect);
      p.Write(glm::vec3(1, 2, 3));
      p.Write(type);
    });
  }
  void StartHostMatch() {
    SeatLobby({0, kClient}).StartGame(false);
    BecomeHost();
    Hub();
    // Starting the match sends packets of its own; they are cleared so that the tests count only
    // what a hit causes.
    relayed.clear();
  }
};

// Each frame opens with a length that leaves out its own four bytes. For playerHitObject that is
// 0x20 = 32: the id, damage, object, effect and type at 4 bytes each, plus 12 for the vector. A
// bool takes a single byte, which makes animationUpdate 4 + 4 + 1 = 9. The object id 300 shows the
// byte order, as 2c 01.
TEST_F(HitPackets, ClientPacketsAsTheHostReceivesThem) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  // Vectors are three little-endian floats: 1 is 00 00 80 3f, 2 is 00 00 00 40, -1 is 00 00 80 bf.
  const FrameCase cases[] = {
      {"14 playerHitObject",
       [] { ClientSend::PlayerHitObject(7, 300, 1, glm::vec3(1, 2, -1), 2); },
       {0x20, 0, 0, 0, 0x0e, 0,    0, 0, 0x07, 0,    0, 0, 0x2c, 0x01, 0,    0, 0x01, 0,
        0,    0, 0, 0, 0x80, 0x3f, 0, 0, 0,    0x40, 0, 0, 0x80, 0xbf, 0x02, 0, 0,    0}},
      {"15 animationUpdate",
       [] { ClientSend::AnimationUpdate(1, true); },
       {0x09, 0, 0, 0, 0x0f, 0, 0, 0, 0x01, 0, 0, 0, 0x01}},
      {"20 playerHit",
       [] { ClientSend::PlayerHit(9, 3, 0.5f, 0, glm::vec3(0)); },
       {0x20, 0,    0, 0, 0x14, 0, 0, 0, 0x09, 0, 0, 0, 0x03, 0, 0, 0, 0, 0,
        0,    0x3f, 0, 0, 0,    0, 0, 0, 0,    0, 0, 0, 0,    0, 0, 0, 0, 0}},
      {"21 playerDamageMob",
       [] { ClientSend::PlayerDamageMob(5, 30, 1, 4, glm::vec3(2, 0, 0), 0); },
       {0x24, 0, 0, 0, 0x15, 0, 0, 0,    0x05, 0, 0, 0, 0x1e, 0, 0, 0, 0, 0, 0x80, 0x3f,
        0x04, 0, 0, 0, 0,    0, 0, 0x40, 0,    0, 0, 0, 0,    0, 0, 0, 0, 0, 0,    0}},
  };
  ExpectFrames(cases);
}

// Packet numbers are counted separately for each direction: 20 is playerHit from a client but
// weaponInHand from the host. The host's packets put the player concerned first, and its
// playerHitObject carries the remaining hit points where the client's carries damage. The weapon
// type -1 travels as four ff bytes.
TEST_F(HitPackets, HostPacketsAsAClientReceivesThem) {
  SeatLobby({0, kClient});
  BecomeHost();
  const FrameCase cases[] = {
      {"20 weaponInHand",
       [] { ServerSend::WeaponInHand(0, 12); },
       {0x0c, 0, 0, 0, 0x14, 0, 0, 0, 0, 0, 0, 0, 0x0c, 0, 0, 0}},
      {"21 playerHitObject",
       [] { ServerSend::PlayerHitObject(0, 42, 0, 1, glm::vec3(1, 0, 0), -1); },
       {0x24, 0, 0, 0, 0x15, 0, 0,    0,    0, 0, 0, 0, 0x2a, 0, 0, 0, 0,    0,    0,    0,
        0x01, 0, 0, 0, 0,    0, 0x80, 0x3f, 0, 0, 0, 0, 0,    0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
      {"23 animationUpdate",
       [] { ServerSend::AnimationUpdate(0, 2, false); },
       {0x0d, 0, 0, 0, 0x17, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0x00}},
  };
  ExpectFrames(cases, kClient);
}

TEST_F(HitPackets, TheHostAppliesAHitAndAKillingBlowCarriesZeroOnce) {
  StartHostMatch();
  HitableTree& tree = Tree(5);
  WatchClient(ServerPackets::playerHitObject);

  // 5 - 3 leaves 2, then 2 - 7 would be -5 and is sent as 0. The third blow finds no object under
  // the id, so only two packets go out. They reach slot 1, the attacker itself: unlike a held item
  // or an animation, a hit is answered to its sender as well.
  HitTree(1, 3);
  EXPECT_EQ(tree.hp, 2);
  HitTree(1, 7);
  ASSERT_TRUE(ResourceManager::Instance);
  EXPECT_EQ(ResourceManager::Instance->list.count(kTreeId), 0u);  // felled and unregistered
  EXPECT_TRUE(Logged("dropping item"));
  HitTree(1, 7);  // a second blow on the felled tree is dropped

  auto toClient = RelayedTo(kClient);
  ASSERT_EQ(toClient.size(), 2u);
  Packet last(toClient[1].info);
  last.ReadInt();  // length
  EXPECT_EQ(last.ReadInt(), static_cast<int32_t>(ServerPackets::playerHitObject));
  EXPECT_EQ(last.ReadInt(), 1);                            // the attacker
  EXPECT_EQ(last.ReadInt(), kTreeId);                      // the object
  EXPECT_EQ(last.ReadInt(), 0);                            // hit points, clamped to 0
  EXPECT_EQ(Handled(ServerPackets::playerHitObject), 0u);  // the host applied it in its handler
}

TEST_F(HitPackets, TheHostDropsHitsThatNameNothingOrCouldHeal) {
  StartHostMatch();
  HitableTree& tree = Tree(20);
  struct Case {
    const char* what;
    int32_t from, damage, effect, type, id;
  };
  // Each row spoils one field of an otherwise valid hit (slot 1, damage 5, effect 0, type 2, the
  // tree), so a refusal can be put down to that field. A damage of -5 would otherwise raise the
  // tree from 20 to 25.
  const Case cases[] = {
      {"no damage", 1, 0, 0, 2, kTreeId},
      {"negative damage", 1, -5, 0, 2, kTreeId},
      {"an unknown object", 1, 5, 0, 2, 999},
      {"an unknown hit effect", 1, 5, 9, 2, kTreeId},
      {"an unknown weapon type", 1, 5, 0, 7, kTreeId},
      {"a slot without a player", 5, 5, 0, 2, kTreeId},
  };
  for (const auto& c : cases) {
    relayed.clear();
    HitTree(c.from, c.damage, c.effect, c.type, c.id);
    EXPECT_EQ(tree.hp, 20) << c.what;
    EXPECT_TRUE(RelayedTo(kClient).empty()) << c.what;
  }
  EXPECT_TRUE(Hub().onlyRock);
  // The control for the table above: the same tree and sender do accept a valid hit, 20 - 5 = 15,
  // so the refusals were not caused by the setup.
  HitTree(1, 5, 0, 0);  // a melee blow with a real tool
  EXPECT_EQ(tree.hp, 15);
  EXPECT_FALSE(Hub().onlyRock);
}

TEST_F(HitPackets, TheHostRelaysHeldItemsAndAnimationsItKnowsToTheOthers) {
  StartHostMatch();
  if (!ItemManager::Instance) engine::Object::Create("ItemManager").Add<ItemManager>();
  WatchClient(ServerPackets::weaponInHand);
  WatchClient(ServerPackets::animationUpdate);
  auto hold = [&](int32_t item) { From(1, ClientPackets::weaponInHand, [&](Packet& p) { p.Write(item); }); };
  auto animate = [&](int32_t animation) {
    From(1, ClientPackets::animationUpdate, [&](Packet& p) {
      p.Write(animation);
      p.Write(true);
    });
  };
  hold(1);      // the rock
  hold(-1);     // an empty hand
  // Two of the three items and one of the three animations get through. The limits differ: -1 is a
  // valid hand, being empty, but not a valid animation. With two seats in the lobby, the host's
  // own client is the only one left to receive them, so its handlers do the counting.
  hold(99999);  // no such item: dropped
  animate(2);   // charge
  animate(3);   // no such animation: dropped
  animate(-1);  // nor this
  EXPECT_EQ(Handled(ServerPackets::weaponInHand), 2u);
  EXPECT_EQ(Handled(ServerPackets::animationUpdate), 1u);
  EXPECT_TRUE(RelayedTo(kClient).empty());  // never back to the player it is about
}

TEST_F(HitPackets, AClientShowsTheHostsHitPointsAndFellsTheTreeAtZero) {
  SeatLobby({kMe, kHost});
  LocalClient::myId = 1;
  Hub();
  HitableTree& tree = Tree(30);
  // Plays the host's answer to a blow by player 0, while this client is player 1. The third number
  // is the hit points left, which the client takes over as they are instead of subtracting damage:
  // 30 becomes 22.
  auto answer = [](int32_t hp, int32_t type) {
    Packet p(static_cast<int32_t>(ServerPackets::playerHitObject));
    p.Write(int32_t{0});
    p.Write(kTreeId);
    p.Write(hp);
    p.Write(int32_t{1});
    p.Write(glm::vec3(0, 1, 0));
    p.Write(type);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  answer(22, 2);
  EXPECT_EQ(tree.hp, 22);
  EXPECT_TRUE(Hub().onlyRock);  // a rock keeps the achievement
  // Zero hit points take the tree out of the registry, and type 0 clears onlyRock, although the
  // blow was another player's.
  answer(0, 0);
  EXPECT_FALSE(Hub().onlyRock);
  EXPECT_EQ(ResourceManager::Instance->list.count(kTreeId), 0u);
}

}  // namespace
}  // namespace borl
