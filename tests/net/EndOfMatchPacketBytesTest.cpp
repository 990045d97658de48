// Deaths, graves, revives and the end of the match on the wire, byte for byte, as the relay carries them to a
// client, and who gets each of them.
#include "net/NetTest.h"
#include "net/server/Player.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using test::NetTest;
using Bytes = Packet::Bytes;

// Checks what each seat of a three-player lobby receives when players die, come back and finish
// the match. The host sends through ServerSend, and the frames are read back per receiver, since
// the dead player and the others get different packets. ResourceManager::globalId and the game
// mode are shared static state, so a test sets what it depends on before sending.
constexpr uint64_t kDead = 11;   // slot 1
constexpr uint64_t kOther = 12;  // slot 2

// (1, 0, 0) as three little-endian floats.
#define V_1_0_0 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0, 0, 0

class EndOfMatchPacketBytes : public NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    SeatLobby({0, kDead, kOther});
    BecomeHost();
  }
};

// The dead player in slot 1 gets the grave but not the death packet. The grave takes the current
// id 77 and moves the counter on to 78. Both frames have length 24 (0x18): id, two int32 fields
// and a position of 12 bytes.
TEST_F(EndOfMatchPacketBytes, ADeathTellsTheOthersAndEveryoneGetsTheGraveUnderTheNextId) {
  ResourceManager::globalId = 77;
  ServerSend::PlayerDied(1, {1, 0, 0}, -1);
  const Bytes died = {0x18, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0, 0, V_1_0_0, 0xff, 0xff, 0xff, 0xff};
  const Bytes grave = {0x18, 0, 0, 0, 53, 0, 0, 0, 1, 0, 0, 0, 77, 0, 0, 0, V_1_0_0};
  auto toOther = RelayedTo(kOther);
  ASSERT_EQ(toOther.size(), 2u);
  EXPECT_EQ(toOther[0].info, died);
  EXPECT_EQ(toOther[1].info, grave);
  auto toDead = RelayedTo(kDead);
  ASSERT_EQ(toDead.size(), 1u);
  EXPECT_EQ(toDead[0].info, grave);
  EXPECT_EQ(ResourceManager::globalId, 78);
}

TEST_F(EndOfMatchPacketBytes, AVersusDeathSendsNoGraveAndKeepsTheIdCounter) {
  ResourceManager::globalId = 77;
  GameManager::gameSettings.gameMode = GameSettings::GameMode::Versus;
  // The last argument names slot 2 here, where the test above passes -1. The one frame that slot 2
  // still gets leaves no room for a grave.
  ServerSend::PlayerDied(1, {1, 0, 0}, 2);
  EXPECT_TRUE(RelayedTo(kDead).empty());
  ASSERT_EQ(RelayedTo(kOther).size(), 1u);
  EXPECT_EQ(ResourceManager::globalId, 77);
}

TEST_F(EndOfMatchPacketBytes, RespawnsAndRevives) {
  // The bool in the revive frames takes a single byte, so the length is 4 + 4 + 4 + 1 + 4 = 17
  // (0x11) and the id after it is not aligned. Without a grave that id is -1, four 0xff bytes.
  const FrameCase cases[] = {
      {"44 respawnPlayer",
       [] {
         ServerSend::RespawnPlayer(2, {1, 0, 0});
       },
       {0x14, 0, 0, 0, 44, 0, 0, 0, 2, 0, 0, 0, V_1_0_0}},
      {"52 revivePlayer at a grave",
       [] { ServerSend::RevivePlayer(1, 2, true, 77); },
       {0x11, 0, 0, 0, 52, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1, 77, 0, 0, 0}},
      {"52 revivePlayer at the totem",
       [] { ServerSend::RevivePlayer(1, 2, false, -1); },
       {0x11, 0, 0, 0, 52, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff}},
  };
  ExpectFrames(cases, kOther);
}

TEST_F(EndOfMatchPacketBytes, TheEndCarriesTheResultThenEveryPlayersSlotAndNineStatistics) {
  // One value in the first statistic and one in the last pin down both ends of the order. 0x102
  // fills two bytes, which also shows the byte order.
  Server::PlayerOf(1)->stats["Kills"] = 3;
  Server::PlayerOf(2)->stats["Gold collected"] = 0x102;
  ServerSend::GameOver(GameManager::kDefeat);
  auto frames = RelayedTo(kOther);
  ASSERT_EQ(frames.size(), 2u);
  // The result must come before the statistics. kDefeat travels as -2, that is 0xfe followed by
  // three 0xff.
  EXPECT_EQ(frames[0].info, (Bytes{0x08, 0, 0, 0, 12, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}));

  // 3, then three groups of ten int32: 124 bytes of fields after the id.
  Bytes stats = {0x80, 0, 0, 0, 58, 0, 0, 0, 3, 0, 0, 0};
  for (int32_t slot = 0; slot < 3; ++slot) {
    // A group is the slot followed by nine statistics, so statistic n, counted from 0, starts at
    // byte 4 + 4 * n: Kills at 4 and Gold collected at 36. The host's group stays all zero.
    Bytes group(40, 0);
    group[0] = static_cast<uint8_t>(slot);
    if (slot == 1) group[4] = 3;  // Kills
    if (slot == 2) {              // Gold collected, the last
      group[36] = 0x02;
      group[37] = 0x01;
    }
    stats.insert(stats.end(), group.begin(), group.end());
  }
  EXPECT_EQ(frames[1].info, stats);
}

}  // namespace
}  // namespace borl
