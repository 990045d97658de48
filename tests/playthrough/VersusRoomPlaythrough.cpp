// A versus match of two players through the real server, continued from the room's stored save: its clock
// stands past the first day, so the sphere shrinks from the start; the member, low on health in the save, walks
// out past the border and burns to death, and both games name the host, the one left standing, as the winner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/EngineTest.h"
#include "support/PeerTable.h"
#include "support/VersusRoomSave.h"

namespace borl {
namespace {

using test::PeerTable;

constexpr int kVersusMode = 1;

/// What a peer's "zone" answer says.
struct ZoneSeen {
  float radius = 0;
  float hp = 0;
  int outside = 0;
  int dead = 0;
  int mode = -1;
};

ZoneSeen ParseZone(const std::string& line) {
  std::istringstream words(line);
  std::string ok;
  ZoneSeen seen;
  words >> ok >> seen.radius >> seen.hp >> seen.outside >> seen.dead >> seen.mode;
  EXPECT_EQ(ok, "ok") << line;
  return seen;
}

TEST(Playthrough, Versus) {
  test::TempDir files;
  std::filesystem::path save = files.path() / "versus-room.xml";
  std::ofstream(save) << test::kVersusRoomOfTwo;

  PeerTable table;
  ASSERT_TRUE(table.StartServer());
  table.AddPeers(2);
  test::Peer& host = table.peer(0);
  test::Peer& member = table.peer(1);
  ASSERT_EQ(host.Ask("room-save " + save.string()), "ok 1002");
  ASSERT_TRUE(table.LogInAll());
  ASSERT_TRUE(table.FormParty(0, {1}));

  // The room finds the save of a room of two and asks whether to go on with it.
  ASSERT_EQ(host.Ask("click 开始游戏"), "ok");
  ASSERT_EQ(host.Ask("until 10 2人局"), "ok") << "the room offers its saved run";
  ASSERT_EQ(host.Ask("click 确定"), "ok");
  table.All("playing 90");
  table.All("players 2 30");
  ASSERT_FALSE(testing::Test::HasFailure());
  // The island's beasts keep out of this contest: the zone alone decides it.
  ASSERT_EQ(host.Ask("calm"), "ok");

  ZoneSeen hostBefore = ParseZone(host.Ask("zone"));
  ZoneSeen memberBefore = ParseZone(member.Ask("zone"));
  EXPECT_EQ(hostBefore.mode, kVersusMode);
  EXPECT_EQ(memberBefore.mode, kVersusMode);
  table.All("wait 3");
  ZoneSeen hostLater = ParseZone(host.Ask("zone"));
  ZoneSeen memberLater = ParseZone(member.Ask("zone"));
  EXPECT_LT(hostLater.radius, hostBefore.radius) << "the sphere shrinks past the first day";
  EXPECT_LT(memberLater.radius, memberBefore.radius);
  EXPECT_EQ(hostLater.outside, 0);

  // Out past the border the member burns, and with its little health it falls.
  ASSERT_EQ(member.Ask("outside"), "ok");
  ZoneSeen burning = ParseZone(member.Ask("zone"));
  EXPECT_EQ(burning.outside, 1) << "the member stands outside the sphere";
  EXPECT_LT(burning.hp, memberLater.hp) << "outside, the member burns";

  std::string hostResult = host.Ask("result 60");
  std::string memberResult = member.Ask("result 60");
  std::istringstream hostWords(hostResult);
  std::istringstream memberWords(memberResult);
  std::string ok;
  int hostWinner = -9, hostId = -9, memberWinner = -9, memberId = -9;
  hostWords >> ok >> hostWinner >> hostId;
  ASSERT_EQ(ok, "ok") << hostResult;
  memberWords >> ok >> memberWinner >> memberId;
  ASSERT_EQ(ok, "ok") << memberResult;
  EXPECT_EQ(hostWinner, hostId) << "the host is the one left standing";
  EXPECT_EQ(memberWinner, hostId) << "the member's game names the same winner";
  EXPECT_EQ(ParseZone(member.Ask("zone")).dead, 1);
  EXPECT_EQ(ParseZone(host.Ask("zone")).dead, 0);
  // Both result screens name the host.
  std::string me = host.Ask("me");
  ASSERT_TRUE(me.starts_with("ok ")) << me;
  std::string name = me.substr(me.find(' ', 3) + 1);
  ASSERT_FALSE(name.empty()) << me;
  for (int i : {0, 1}) {
    EXPECT_EQ(table.peer(i).Ask("until 30 " + name + " 胜利!"), "ok") << "peer " << i << "'s result screen";
  }
  table.QuitAll();
}

}  // namespace
}  // namespace borl
