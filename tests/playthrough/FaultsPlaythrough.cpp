// Lost links, played through the real server with whole games in processes of their own: a member whose game dies
// while the match loads and another whose game dies while it plays, a host whose game dies, and a server that
// dies and comes back. Nobody is left waiting: the others get the game's own notice and play on or return to
// the menu, and the next match starts and plays.
#include <gtest/gtest.h>

#include "support/PeerTable.h"

namespace borl {
namespace {

using test::Peer;
using test::PeerTable;

// Game seconds, as the peers count them.
constexpr const char* kNoticeSeconds = "30";
constexpr const char* kBackToTheMenu = "60";
constexpr const char* kLoadingStarts = "60";

constexpr const char* kMemberLeft = "离开了房间";
constexpr const char* kRoomDismissed = "房主离开，房间自动解散！";
constexpr const char* kServerLost = "与服务器断开连接，请重试";
constexpr const char* kOwnerLeaves = "您是房主，离开后房间将解散，确定要离开吗？";

TEST(Playthrough, FaultsAMemberLostWhileTheMatchLoadsOrPlays) {
  PeerTable table;
  ASSERT_TRUE(table.StartServer());
  table.AddPeers(3);
  ASSERT_TRUE(table.LogInAll());
  Peer& host = table.peer(0);
  ASSERT_TRUE(table.FormParty(0, {1, 2}));

  // One member's game dies while its island loads: the two others load theirs and play without it.
  for (int i : {0, 2}) ASSERT_EQ(table.peer(i).Ask(std::string("watch ") + kMemberLeft), "ok");
  ASSERT_EQ(host.Ask("click 开始游戏"), "ok");
  ASSERT_EQ(table.peer(1).Ask(std::string("loading ") + kLoadingStarts), "ok");
  table.Kill(1);
  for (int i : {0, 2}) {
    EXPECT_EQ(table.peer(i).Ask(std::string("seen ") + kNoticeSeconds + " " + kMemberLeft), "ok") << "peer " << i;
    EXPECT_EQ(table.peer(i).Ask("playing 90"), "ok") << "peer " << i << " waits for a member who is gone";
    EXPECT_EQ(table.peer(i).Ask("players 2 30"), "ok") << "peer " << i;
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  // The other member's game dies in the middle of play: the host is told and plays on alone.
  ASSERT_EQ(host.Ask(std::string("watch ") + kMemberLeft), "ok");
  ASSERT_EQ(table.peer(2).Ask("walk 1"), "ok");
  table.Kill(2);
  EXPECT_EQ(host.Ask(std::string("seen ") + kNoticeSeconds + " " + kMemberLeft), "ok");
  EXPECT_EQ(host.Ask("players 1 30"), "ok") << "the lost member's body stays on the host's island";
  EXPECT_EQ(host.Ask("walk 1"), "ok");
  EXPECT_EQ(host.Ask("playing 5"), "ok") << "the match goes on";

  // Both come back from their own data folders, the host leaves its match, and the three play again.
  table.Restart(1);
  table.Restart(2);
  ASSERT_EQ(host.Ask("press Escape"), "ok");
  ASSERT_EQ(host.Ask("click 离开"), "ok");
  ASSERT_EQ(host.Ask(std::string("until 10 ") + kOwnerLeaves), "ok");
  ASSERT_EQ(host.Ask("click 确定"), "ok");
  ASSERT_EQ(host.Ask(std::string("menu")), "ok");
  ASSERT_TRUE(table.LogIn(1) && table.LogIn(2));
  ASSERT_TRUE(table.FormParty(0, {1, 2}));
  ASSERT_EQ(host.Ask("click 开始游戏"), "ok");
  table.All("playing 90");
  table.All("players 3 30");
  table.QuitAll();
}

TEST(Playthrough, FaultsTheHostLost) {
  PeerTable table;
  ASSERT_TRUE(table.StartServer());
  table.AddPeers(3);
  ASSERT_TRUE(table.LogInAll());
  ASSERT_TRUE(table.FormParty(0, {1, 2}));
  ASSERT_EQ(table.peer(0).Ask("click 开始游戏"), "ok");
  table.All("playing 90");
  table.All("players 3 30");
  ASSERT_FALSE(testing::Test::HasFailure());

  // The host's game dies: its room is gone, and each member is told and returns to the menu.
  for (int i : {1, 2}) ASSERT_EQ(table.peer(i).Ask(std::string("watch ") + kRoomDismissed), "ok");
  table.Kill(0);
  for (int i : {1, 2}) {
    EXPECT_EQ(table.peer(i).Ask(std::string("seen ") + kNoticeSeconds + " " + kRoomDismissed), "ok") << "peer " << i;
    EXPECT_EQ(table.peer(i).Ask("menu"), "ok") << "peer " << i;
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  // One of them opens a room of its own, and the two play the next match.
  ASSERT_TRUE(table.FormParty(1, {2}));
  ASSERT_EQ(table.peer(1).Ask("click 开始游戏"), "ok");
  for (int i : {1, 2}) {
    EXPECT_EQ(table.peer(i).Ask("playing 90"), "ok") << "peer " << i;
    EXPECT_EQ(table.peer(i).Ask("players 2 30"), "ok") << "peer " << i;
  }
  table.QuitAll();
}

TEST(Playthrough, FaultsTheServerLostAndBack) {
  PeerTable table;
  ASSERT_TRUE(table.StartServer());
  table.AddPeers(2);
  ASSERT_TRUE(table.LogInAll());
  ASSERT_TRUE(table.FormParty(0, {1}));
  ASSERT_EQ(table.peer(0).Ask("click 开始游戏"), "ok");
  table.All("playing 90");
  table.All("players 2 30");
  ASSERT_FALSE(testing::Test::HasFailure());

  // The server dies: every game finds its link gone and says so until the player answers.
  table.All(std::string("watch ") + kServerLost);
  table.KillServer();
  for (int i : {0, 1}) {
    EXPECT_EQ(table.peer(i).Ask(std::string("seen ") + kNoticeSeconds + " " + kServerLost), "ok") << "peer " << i;
    EXPECT_EQ(table.peer(i).Ask("offline 5"), "ok") << "peer " << i;
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  // It comes back where it was, with what it had stored; each player answers the notice, returns to the menu,
  // which logs in again, and the two play the next match.
  ASSERT_TRUE(table.RestartServer());
  for (int i : {0, 1}) {
    EXPECT_EQ(table.peer(i).Ask("click 确定"), "ok") << "peer " << i;
    EXPECT_EQ(table.peer(i).Ask("menu"), "ok") << "peer " << i;
  }
  ASSERT_TRUE(table.LogIn(0) && table.LogIn(1));
  ASSERT_TRUE(table.FormParty(0, {1}));
  ASSERT_EQ(table.peer(0).Ask("click 开始游戏"), "ok");
  table.All("playing 90");
  table.All("players 2 30");
  table.QuitAll();
}

}  // namespace
}  // namespace borl
