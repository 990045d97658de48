// The match's events on the wire: the dragon, zones, a new day and the end from the
// host; a player's death and revive to the host. Their bytes, and what the handlers change or refuse.
#include <gtest/gtest.h>

#include "core/match/DayCycle.h"
#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "engine/scene/Object.h"
#include "net/NetTest.h"
#include "net/server/Player.h"
#include "net/server/ServerHandle.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

constexpr uint64_t kClient = 11;  // slot 1 of the host's lobby
constexpr uint64_t kOther = 12;   // slot 2

// A vector (1, 2, -1) as three little-endian floats.
#define V_1_2_M1 0, 0, 0x80, 0x3f, 0, 0, 0, 0x40, 0, 0, 0x80, 0xbf

// Plays either end of the wire: From hands the host a client's packet, ToClient hands this peer's
// client a host packet, and both skip the relay. HostMatch builds the state that the death and
// revive tests need.
class MatchEventPackets : public NetTest {
 public:
  // Empties the static avatar map before the base class tears down, so that no entry is left over
  // for the next test.
  void TearDown() override {
    GameManager::players.clear();
    NetTest::TearDown();
  }
  // Seats the local host in slot 0 with two clients and gives each slot an avatar named after its
  // server record. The lobby must be seated first, since the loop dereferences Server::PlayerOf
  // for slots 0 to 2.
  void HostMatch() {
    SeatLobby({0, kClient, kOther}).StartGame(false);
    BecomeHost();
    GameManager::hasSettings = true;
    Hub();
    for (int32_t id : {0, 1, 2}) {
      auto& avatar = engine::Object::Create("Avatar" + std::to_string(id));
      auto& record = avatar.Add<PlayerManager>();
      record.id = id;
      record.username = Server::PlayerOf(id)->username;
      GameManager::players[id] = avatar;
    }
    // Drops whatever the setup sent, so that ChatLinesTo counts only what a test causes.
    relayed.clear();
  }
  static PlayerManager& Avatar(int32_t id) { return *GameManager::players.at(id)->Get<PlayerManager>(); }
  static void From(int32_t from, ClientPackets id, const std::function<void(Packet&)>& fields) {
    Packet p(static_cast<int32_t>(id));
    fields(p);
    // The handler reads from a fresh packet made of the written bytes. No length is written in
    // front here, unlike in the frames that ChatLinesTo reads.
    Packet received(p.ToArray());
    Server::HandleFrame(from, received);
  }
  /// This peer's client handles one host packet made of `id` and `fields`.
  static void ToClient(ServerPackets id, const std::function<void(Packet&)>& fields) {
    Packet p(static_cast<int32_t>(id));
    fields(p);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  }
  size_t ChatLinesTo(uint64_t account) const {
    size_t n = 0;
    for (const Relayed& r : RelayedTo(account)) {
      Packet p(r.info);
      // Skips the length, so that the next read is the packet id.
      p.ReadInt();
      n += p.ReadInt() == static_cast<int32_t>(ServerPackets::SendMessage);
    }
    return n;
  }
};

TEST_F(MatchEventPackets, HostPacketsAsAClientReceivesThem) {
  SeatLobby({0, kClient});
  BecomeHost();
  // Each length is the id plus the fields: a zone spawn has 4 + 12 for the vector + 3 x 4 = 28
  // (0x1c), and the toggle has 4 + 1 for its bool + 4 = 9.
  const FrameCase cases[] = {
      {"57 dragonUpdate", [] { ServerSend::DragonUpdate(1); }, {0x08, 0, 0, 0, 0x39, 0, 0, 0, 1, 0, 0, 0}},
      {"37 MobZoneSpawn",
       [] {
         ServerSend::MobZoneSpawn({1, 2, -1}, 2, 9, 4);
       },
       {0x1c, 0, 0, 0, 0x25, 0, 0, 0, V_1_2_M1, 2, 0, 0, 0, 9, 0, 0, 0, 4, 0, 0, 0}},
      {"39 PickupZoneSpawn",
       [] {
         // The id 300 needs two bytes, the low one first: 0x2c + 0x01 x 256 = 44 + 256.
         ServerSend::PickupZoneSpawn({1, 2, -1}, 1, 300, 4);
       },
       {0x1c, 0, 0, 0, 0x27, 0, 0, 0, V_1_2_M1, 1, 0, 0, 0, 0x2c, 0x01, 0, 0, 4, 0, 0, 0}},
      {"38 MobZoneToggle", [] { ServerSend::MobZoneToggle(true, 4); }, {0x09, 0, 0, 0, 0x26, 0, 0, 0, 1, 4, 0, 0, 0}},
      {"48 newDay", [] { ServerSend::NewDay(3); }, {0x08, 0, 0, 0, 0x30, 0, 0, 0, 3, 0, 0, 0}},
  };
  ExpectFrames(cases, kClient);
  // 12 gameOver is followed by the statistics (58); both frames are checked with the end of the match.
}

TEST_F(MatchEventPackets, ClientPacketsAsTheHostReceivesThem) {
  SeatLobby({kClient, 0});
  LocalClient::serverHost = 0;
  // The revive takes its arguments as slot, grave, flag but writes slot, flag, grave: 4 for the
  // packet id + 4 + 1 + 4 = 13 bytes (0x0d). A handler has to read in the written order.
  const FrameCase cases[] = {
      {"7 playerKilled",
       [] {
         ClientSend::PlayerKilled({1, 2, -1}, 1);
       },
       {0x14, 0, 0, 0, 7, 0, 0, 0, V_1_2_M1, 1, 0, 0, 0}},
      {"27 playerDied", [] { ClientSend::PlayerDied(-1); }, {0x08, 0, 0, 0, 0x1b, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
      {"31 reviveRequest: the grave's id goes last",
       [] { ClientSend::RevivePlayer(1, 250, true); },
       {0x0d, 0, 0, 0, 0x1f, 0, 0, 0, 1, 0, 0, 0, 1, 0xfa, 0, 0, 0}},
  };
  ExpectFrames(cases);
}

TEST_F(MatchEventPackets, ANewDayRestartsTheClientsClockAtSunrise) {
  Hub();
  DayCycle::SetTime(0.8f);
  ToClient(ServerPackets::newDay, [](Packet& p) { p.Write(int32_t{5}); });
  EXPECT_EQ(GameManager::instance->currentDay, 5);
  EXPECT_EQ(DayCycle::GetTime(), 0);
  DayCycle::SetTime(0.3f);
  // A refused day must leave the clock alone as well; 0.3 would become 0 if the restart ran before
  // the check.
  ToClient(ServerPackets::newDay, [](Packet& p) { p.Write(int32_t{-1}); });
  EXPECT_EQ(GameManager::instance->currentDay, 5) << "no day before the first";
  EXPECT_FLOAT_EQ(DayCycle::GetTime(), 0.3f);
}

TEST_F(MatchEventPackets, ClientHandlersDropWhatCannotBe) {
  engine::Object::Create("LoadingScreen").Add<LoadingScreen>();
  // The handler marks the slot named in the packet as loaded, so 10 and -1 must be refused before
  // the write. Counting the marks also catches one set in the wrong place.
  ToClient(ServerPackets::clock, [](Packet& p) { p.Write(int32_t{3}); });
  ToClient(ServerPackets::clock, [](Packet& p) { p.Write(int32_t{10}); });
  ToClient(ServerPackets::clock, [](Packet& p) { p.Write(int32_t{-1}); });
  const auto& loaded = LoadingScreen::Instance->players;
  EXPECT_EQ(std::count(loaded.begin(), loaded.end(), true), 1);
  EXPECT_TRUE(loaded[3]);
  // A winner that no match has changes nothing, and the old door packet is read and forgotten.
  ToClient(ServerPackets::gameOver, [](Packet& p) { p.Write(int32_t{-9}); });
  ToClient(ServerPackets::openDoor, [](Packet& p) { p.Write(int32_t{1}); });
  EXPECT_NE(GameManager::state, GameManager::GameState::GameOver);
}

TEST_F(MatchEventPackets, ADeathIsAnnouncedOnceAndMarksTheRecordAndTheAvatar) {
  HostMatch();
  From(1, ClientPackets::playerDied, [](Packet& p) { p.Write(int32_t{2}); });
  EXPECT_TRUE(Server::PlayerOf(1)->dead);
  EXPECT_EQ(Server::PlayerOf(1)->currentHp, 0);
  EXPECT_TRUE(Avatar(1).dead);
  EXPECT_EQ(ChatLinesTo(kOther), 1u);
  From(1, ClientPackets::playerDied, [](Packet& p) { p.Write(int32_t{-1}); });
  EXPECT_EQ(ChatLinesTo(kOther), 1u) << "a second death of the dead is ignored";
  // A killer that cannot be a player, and a short packet, change nothing.
  From(2, ClientPackets::playerDied, [](Packet& p) { p.Write(int32_t{77}); });
  // This packet has no killer in it: the read has to fail before the handler marks anyone dead.
  From(2, ClientPackets::playerDied, [](Packet&) {});
  EXPECT_FALSE(Server::PlayerOf(2)->dead);
  EXPECT_FALSE(Avatar(2).dead);
}

TEST_F(MatchEventPackets, ARevivesTheDeadOnceAndCountsForTheReviver) {
  HostMatch();
  From(1, ClientPackets::playerDied, [](Packet& p) { p.Write(int32_t{-1}); });
  // Fields in wire order: the dead player's slot, the flag, and -1 in place of a grave's id.
  auto revive = [](Packet& p) {
    p.Write(int32_t{1});
    p.Write(true);
    p.Write(int32_t{-1});
  };
  From(2, ClientPackets::reviveRequest, revive);
  EXPECT_FALSE(Server::PlayerOf(1)->dead);
  EXPECT_FALSE(Avatar(1).dead);
  EXPECT_EQ(Server::PlayerOf(2)->stats["Revives"], 1);
  // One line for the death and one for the revive. kOther is the reviver, so the sender of the
  // request gets the line too.
  EXPECT_EQ(ChatLinesTo(kOther), 2u);
  // The second reviver was too late.
  From(0, ClientPackets::reviveRequest, revive);
  EXPECT_TRUE(Logged("not dead lol"));
  EXPECT_EQ(Server::PlayerOf(0)->stats["Revives"], 0);
  EXPECT_EQ(ChatLinesTo(kOther), 2u);
  // Nobody by that slot: nothing at all.
  From(2, ClientPackets::reviveRequest, [](Packet& p) {
    p.Write(int32_t{7});
    p.Write(false);
    p.Write(int32_t{-1});
  });
  // Still the 1 from the first revive: a request for the empty slot 7 must not be counted.
  EXPECT_EQ(Server::PlayerOf(2)->stats["Revives"], 1);
}

}  // namespace
}  // namespace borl
