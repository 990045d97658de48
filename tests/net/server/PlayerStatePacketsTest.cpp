// The state of one player on its way through the host: where it stands and looks, its hit points, armour,
// pings, deaths, saved state and pet. Their bytes on the wire, what the host keeps, whom it tells, and the
// packets it drops.
#include <cmath>
#include <limits>

#include "core/match/GameManager.h"
#include "engine/scene/Object.h"
#include "items/ItemsMatch.h"
#include "net/server/Player.h"
#include "player/PlayerManager.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

using test::ItemsMatch;
using test::NetTest;
using Bytes = Packet::Bytes;

constexpr uint64_t kHost = 100;
constexpr uint64_t kMe = 7;
constexpr uint64_t kClient = 11;

// Floats on the wire: 1 is 00 00 80 3f, 2 is 00 00 00 40, -1 is 00 00 80 bf, 0.75 is 00 00 40 3f.
#define V_1_2_M1 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40, 0, 0, 0x80, 0xbf

class PlayerStateBytes : public NetTest {};

TEST_F(PlayerStateBytes, ClientPacketsAsTheHostReceivesThem) {
  SeatLobby({kMe, kHost});
  LocalClient::serverHost = kHost;
  const FrameCase cases[] = {
      {"3 playerPosition",
       [] {
         ClientSend::PlayerPosition({1, 2, -1});
       },
       {0x10, 0, 0, 0, 3, 0, 0, 0, V_1_2_M1}},
      {"4 playerRotation",
       [] { ClientSend::PlayerRotation(2, -1); },
       {0x0c, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0x80, 0xbf}},
      {"24 playerPing",
       [] {
         ClientSend::PlayerPing({1, 2, -1});
       },
       {0x10, 0, 0, 0, 24, 0, 0, 0, V_1_2_M1}},
      {"25 sendArmor",
       [] { ClientSend::SendArmor(3, -1); },
       {0x0c, 0, 0, 0, 25, 0, 0, 0, 3, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
      {"26 playerHp", [] { ClientSend::PlayerHp(75, 100); }, {0x0c, 0, 0, 0, 26, 0, 0, 0, 75, 0, 0, 0, 100, 0, 0, 0}},
      {"101 add a death",
       [] { ClientSend::PlayerAddDeaths(-1); },
       {0x08, 0, 0, 0, 101, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
      {"104 switch the pet", [] { ClientSend::SendSwitchPet(3); }, {0x08, 0, 0, 0, 104, 0, 0, 0, 3, 0, 0, 0}},
  };
  ExpectFrames(cases);
}

TEST_F(PlayerStateBytes, HostPacketsAsAClientReceivesThem) {
  SeatLobby({0, kClient});
  BecomeHost();
  static Player player(0, "Ada", glm::vec4(1));
  player.pos = {1, 2, -1};
  player.yOrientation = 2;
  player.xOrientation = -1;
  const FrameCase cases[] = {
      {"3 playerPosition",
       [] { ServerSend::PlayerPosition(player); },
       {0x14, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, V_1_2_M1}},
      {"4 playerRotation", [] { ServerSend::PlayerRotation(player); }, {0x10, 0, 0, 0, 4, 0,    0, 0, 0,    0,
                                                                        0,    0, 0, 0, 0, 0x40, 0, 0, 0x80, 0xbf}},
      {"41 playerPing",
       [] {
         ServerSend::SendPing(0, {1, 2, -1}, "Ada");
       },
       {0x17, 0, 0, 0, 41, 0, 0, 0, V_1_2_M1, 3, 0, 0, 0, 'A', 'd', 'a'}},
      {"42 sendArmor", [] { ServerSend::SendArmor(0, 1, 40); }, {0x10, 0, 0, 0, 42, 0, 0,  0, 0, 0,
                                                                 0,    0, 1, 0, 0,  0, 40, 0, 0, 0}},
      {"43 playerHp",
       [] { ServerSend::PlayerHp(0, 0.75f); },
       {0x0c, 0, 0, 0, 43, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x3f}},
      {"101 a death counted",
       [] { ServerSend::PlayerAddDeaths(0, -1); },
       {0x0c, 0, 0, 0, 101, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
      {"104 pet switch",
       [] { ServerSend::PlayerPetSwitch(0, 3); },
       {0x0c, 0, 0, 0, 104, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}},
  };
  ExpectFrames(cases, kClient);
}

// A match of three slots (0 the host, 1 and 2 clients at accounts 10 and 20); each has a record on its object.
class PlayerState : public ItemsMatch {
 public:
  static constexpr uint64_t kSlot1 = 10;
  static constexpr uint64_t kSlot2 = 20;

  void SetUp() override {
    ItemsMatch::SetUp();
    StartMatch(3);
    BecomeHost();
    for (int32_t slot = 0; slot < 3; ++slot) {
      engine::Object& object = engine::Object::Create("Player" + std::to_string(slot));
      object.Add<PlayerManager>().username = "p" + std::to_string(slot);
      GameManager::players[slot] = object;
    }
    relayed.clear();
  }
  void TearDown() override {
    GameManager::players.clear();
    ItemsMatch::TearDown();
  }
  static Player& Record(int32_t slot) { return *Server::PlayerOf(slot); }
};

TEST_F(PlayerState, PositionAndRotationAreKeptAndReachEverySlotButTheSender) {
  WatchClient(ServerPackets::playerPosition);
  Send(1, ClientPackets::playerPosition, glm::vec3(1, 2, 3));
  Send(1, ClientPackets::playerRotation, 90.0f, -30.0f);

  EXPECT_EQ(Record(1).pos, glm::vec3(1, 2, 3));
  EXPECT_EQ(Record(1).yOrientation, 90.0f);
  EXPECT_EQ(Record(1).xOrientation, -30.0f);
  EXPECT_TRUE(Relayed(kSlot1, ServerPackets::playerPosition).empty());
  EXPECT_TRUE(Relayed(kSlot1, ServerPackets::playerRotation).empty());
  ASSERT_EQ(Relayed(kSlot2, ServerPackets::playerPosition).size(), 1u);
  EXPECT_EQ(Relayed(kSlot2, ServerPackets::playerRotation).size(), 1u);
  EXPECT_EQ(Handled(ServerPackets::playerPosition), 1u);  // the host's own client sees the others move

  // The host's own position reaches every other slot and not the host's client.
  Send(0, ClientPackets::playerPosition, glm::vec3(4, 5, 6));
  EXPECT_EQ(Relayed(kSlot1, ServerPackets::playerPosition).size(), 1u);
  EXPECT_EQ(Relayed(kSlot2, ServerPackets::playerPosition).size(), 2u);
  EXPECT_EQ(Handled(ServerPackets::playerPosition), 1u);
}

TEST_F(PlayerState, HitPointsAreKeptWholeAndRelayedAsAShare) {
  Send(1, ClientPackets::playerHp, 75, 100);
  EXPECT_EQ(Record(1).currentHp, 75);
  auto relays = Relayed(kSlot2, ServerPackets::playerHp);
  ASSERT_EQ(relays.size(), 1u);
  Packet fields(relays[0]);
  EXPECT_EQ(fields.ReadInt(), 1);
  EXPECT_FLOAT_EQ(fields.ReadFloat(), 0.75f);
  EXPECT_TRUE(Relayed(kSlot1, ServerPackets::playerHp).empty());
}

TEST_F(PlayerState, ArmourCountsOnTheRecordAndGoesToTheOthers) {
  const int32_t helmet = IdOf("Wolf Helmet");
  Send(1, ClientPackets::sendArmor, 0, helmet);
  EXPECT_EQ(Record(1).armor[0], helmet);
  EXPECT_EQ(Relayed(kSlot2, ServerPackets::sendArmor).size(), 1u);
  Send(1, ClientPackets::sendArmor, 0, -1);
  EXPECT_EQ(Record(1).armor[0], -1);
  EXPECT_TRUE(Relayed(kSlot1, ServerPackets::sendArmor).empty());
}

TEST_F(PlayerState, APingIsNamedAfterThePlayersAvatar) {
  Send(2, ClientPackets::playerPing, glm::vec3(1, 2, 3));
  auto relays = Relayed(kSlot1, ServerPackets::playerPing);
  ASSERT_EQ(relays.size(), 1u);
  Packet fields(relays[0]);
  EXPECT_EQ(fields.ReadVector3(), glm::vec3(1, 2, 3));
  EXPECT_EQ(fields.ReadString(), "p2");
  EXPECT_TRUE(Relayed(kSlot2, ServerPackets::playerPing).empty());
}

TEST_F(PlayerState, ADeathCountsOnlyWhileThePlayerIsAlive) {
  Packet death;
  death.Write(int32_t{2});
  From(1, static_cast<ClientPackets>(PacketId::PlayerAddDeaths), death);
  EXPECT_EQ(Record(1).stats["Deaths"], 1);
  EXPECT_EQ(Relayed(kSlot2, static_cast<ServerPackets>(PacketId::PlayerAddDeaths)).size(), 1u);
  EXPECT_TRUE(Relayed(kSlot1, static_cast<ServerPackets>(PacketId::PlayerAddDeaths)).empty());

  Record(1).Died();
  From(1, static_cast<ClientPackets>(PacketId::PlayerAddDeaths), death);
  EXPECT_EQ(Record(1).stats["Deaths"], 1);
}

TEST_F(PlayerState, PacketsThatNameNothingOrCannotBeAreDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto asClient = [](int32_t id) { return static_cast<ClientPackets>(id); };
  Send(1, ClientPackets::playerPosition, glm::vec3(nan, 0, 0));
  Send(1, ClientPackets::playerRotation, 0.0f, nan);
  Send(4, ClientPackets::playerPosition, glm::vec3(1, 2, 3));  // a slot without a record
  Send(1, ClientPackets::playerHp, 50, 0);                     // no maximum to share
  Send(1, ClientPackets::playerHp, -5, 100);
  Send(1, ClientPackets::sendArmor, 4, -1);     // no such armour slot
  Send(1, ClientPackets::sendArmor, 0, 99999);  // no such item
  Send(1, ClientPackets::playerPing, glm::vec3(nan, 0, 0));
  Send(1, asClient(PacketId::PlayerAddDeaths), 10);  // no player can have that slot
  Send(1, asClient(PacketId::PlayerPetSwitch), 6);   // no such pet
  GameManager::players.erase(2);
  Send(2, ClientPackets::playerPing, glm::vec3(1, 2, 3));  // no avatar to name it after

  EXPECT_EQ(Record(1).pos, glm::vec3(0));
  EXPECT_EQ(Record(1).currentHp, Player::kFullHp);
  EXPECT_EQ(Record(1).armor[0], -1);
  EXPECT_EQ(Record(1).stats["Deaths"], 0);
  EXPECT_TRUE(relayed.empty());
}

TEST_F(PlayerState, APetSwitchGoesToTheOthers) {
  Send(1, static_cast<ClientPackets>(PacketId::PlayerPetSwitch), 3);
  auto relays = Relayed(kSlot2, static_cast<ServerPackets>(PacketId::PlayerPetSwitch));
  ASSERT_EQ(relays.size(), 1u);
  Packet fields(relays[0]);
  EXPECT_EQ(fields.ReadInt(), 1);
  EXPECT_EQ(fields.ReadInt(), 3);
  EXPECT_TRUE(Relayed(kSlot1, static_cast<ServerPackets>(PacketId::PlayerPetSwitch)).empty());
}

// The answer to a save request: vitals, the ad count, one count per powerup of the record, then the bag.
Packet SavedState(const std::vector<int32_t>& powerups, const std::vector<ItemData>& cells, int32_t n) {
  Packet p;
  p.Write(80.0f);
  p.Write(int32_t{2});
  p.Write(5.0f);
  p.Write(60.0f);
  p.Write(40.0f);
  p.Write(int32_t{1});
  for (int32_t count : powerups) p.Write(count);
  p.Write(n);
  for (const auto& cell : cells) {
    p.Write(cell.cellId);
    p.Write(cell.id);
    p.Write(cell.num);
  }
  return p;
}

TEST_F(PlayerState, ASavedStateIsKeptWholeOrNotAtAll) {
  auto saved = static_cast<ClientPackets>(PacketId::PlayerSaveGame);
  // The record was seated in the lobby, before the match made its registry: it holds no counts yet, while the
  // answer carries one per powerup the registry knows.
  ASSERT_TRUE(Record(1).powerups.empty());
  const size_t kinds = items->allPowerups.size();
  ASSERT_GE(kinds, 2u);
  auto counts = [&](int32_t first, int32_t second) {
    std::vector<int32_t> all(kinds, 0);
    all[0] = first;
    all[1] = second;
    return all;
  };
  const int32_t rock = IdOf("Rock");
  From(1, saved, SavedState(counts(3, 1), {{0, rock, 5}, {4, rock, 2}}, 2));
  EXPECT_EQ(Record(1).hp, 80.0f);
  EXPECT_EQ(Record(1).draculaStacks, 2);
  EXPECT_EQ(Record(1).stamina, 40.0f);
  EXPECT_EQ(Record(1).adTimes, 1);
  EXPECT_EQ(Record(1).powerups, counts(3, 1));
  ASSERT_TRUE(Record(1).bagList.has_value());
  EXPECT_EQ(*Record(1).bagList, (std::vector<ItemData>{{0, rock, 5}, {4, rock, 2}}));

  // Short by one cell, an unknown item, a count larger than the packet: the record stays as it was.
  From(1, saved, SavedState(counts(9, 9), {{0, rock, 7}}, 2));
  From(1, saved, SavedState(counts(9, 9), {{0, 99999, 7}}, 1));
  From(1, saved, SavedState(counts(9, 9), {}, 1000000));
  EXPECT_EQ(Record(1).hp, 80.0f);
  EXPECT_EQ(Record(1).powerups, counts(3, 1));
  EXPECT_EQ(Record(1).bagList->size(), 2u);

  // An empty bag is a bag too.
  From(1, saved, SavedState(counts(0, 0), {}, 0));
  ASSERT_TRUE(Record(1).bagList.has_value());
  EXPECT_TRUE(Record(1).bagList->empty());
}

TEST_F(PlayerState, TheHostsOwnAnswerToASaveRequestFillsItsRecord) {
  auto& status = engine::Object::Create("Vitals").Add<PlayerStatus>();
  status.hp = 80;
  status.draculaStacks = 2;
  status.shield = 5;
  status.hunger = 60;
  status.stamina = 40;
  const size_t kinds = items->allPowerups.size();
  ASSERT_GT(kinds, 0u);
  Record(0).powerups.assign(kinds, 7);
  ServerSend::PlayerSaveGame();

  EXPECT_EQ(Record(0).hp, 80.0f);
  EXPECT_EQ(Record(0).draculaStacks, 2);
  EXPECT_EQ(Record(0).shield, 5.0f);
  EXPECT_EQ(Record(0).hunger, 60.0f);
  EXPECT_EQ(Record(0).stamina, 40.0f);
  EXPECT_EQ(Record(0).powerups, std::vector<int32_t>(kinds, 0));  // none held, one count per kind
  ASSERT_TRUE(Record(0).bagList.has_value());
  EXPECT_TRUE(Record(0).bagList->empty());  // no bag window in this match

  // The answer on the wire: the vitals, the ad count, the counts, then an empty bag.
  LocalClient::serverOwner = false;
  LocalClient::serverHost = kSlot1;
  relayed.clear();
  ClientSend::PlayerSaveGame();
  ASSERT_EQ(relayed.size(), 1u);
  Bytes head = {0, 0, 0xa0, 0x42, 2, 0, 0, 0, 0, 0, 0xa0, 0x40, 0, 0, 0x70, 0x42, 0, 0, 0x20, 0x42, 0, 0, 0, 0};
  Packet frame(relayed[0].info);
  EXPECT_EQ(frame.ReadInt(), static_cast<int32_t>(8 + head.size() + 4 * kinds));  // length
  EXPECT_EQ(frame.ReadInt(), PacketId::PlayerSaveGame);
  EXPECT_EQ(frame.ReadBytes(static_cast<int32_t>(head.size())), head);
  for (size_t id = 0; id < kinds; ++id) EXPECT_EQ(frame.ReadInt(), 0);
  EXPECT_EQ(frame.ReadInt(), 0);  // cells
  EXPECT_EQ(frame.UnreadLength(), 0);
}

}  // namespace
}  // namespace borl
