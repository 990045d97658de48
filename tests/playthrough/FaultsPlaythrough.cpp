// Lost links, played through the real server with whole games in processes of their own: a member whose game dies
// while the match loads and another whose game dies while it plays, a host whose game dies, and a server that
// dies and comes back. Nobody is left waiting: the others get the game's own notice and play on or return to
// the menu, and the next match starts and plays.
#include <gtest/gtest.h>

#include <string>

#include "support/PeerTable.h"

namespace borl {
namespace {

using test::Peer;
using test::PeerTable;

// Game seconds, as the peers count them.
constexpr const char* kNoticeSeconds = "30";
constexpr const char* kLoadingStarts = "60";
constexpr const char* kIntoTheMatch = "90";
constexpr const char* kEveryoneThere = "30";

constexpr const char* kMemberLeft = "离开了房间";
constexpr const char* kRoomDismissed = "房主离开，房间自动解散！";
constexpr const char* kServerLost = "与服务器断开连接，请重试";
constexpr const char* kOwnerLeaves = "您是房主，离开后房间将解散，确定要离开吗？";

std::string Watch(const char* text) {
  return std::string("watch ") + text;
}
std::string Seen(const char* text) {
  return std::string("seen ") + kNoticeSeconds + " " + text;
}
std::string Playing() {
  return std::string("playing ") + kIntoTheMatch;
}
std::string Players(int n) {
  return "players " + std::to_string(n) + " " + kEveryoneThere;
}

/// The master starts the party's match, and every game of the party plays it with all `members` players.
void PlayTogether(PeerTable& table, int master, const std::vector<int>& party) {
  ASSERT_EQ(table.peer(master).Ask("click 开始游戏"), "ok");
  for (int i : party) {
    EXPECT_EQ(table.peer(i).Ask(Playing()), "ok") << "peer " << i;
    EXPECT_EQ(table.peer(i).Ask(Players(static_cast<int>(party.size()))), "ok") << "peer " << i;
  }
}

void AMemberLostWhileTheMatchLoadsOrPlays() {
  PeerTable table;
  ASSERT_TRUE(table.StartServer());
  table.AddPeers(3);
  ASSERT_TRUE(table.LogInAll());
  Peer& host = table.peer(0);
  ASSERT_TRUE(table.FormParty(0, {1, 2}));
  const std::string first = table.Account(1);
  const std::string second = table.Account(2);

  // One member's game dies while its island loads: the two others load theirs and play without it.
  for (int i : {0, 2}) ASSERT_EQ(table.peer(i).Ask(Watch(kMemberLeft)), "ok");
  ASSERT_EQ(host.Ask("click 开始游戏"), "ok");
  ASSERT_EQ(table.peer(1).Ask(std::string("loading ") + kLoadingStarts), "ok");
  table.Kill(1);
  for (int i : {0, 2}) {
    EXPECT_EQ(table.peer(i).Ask(Seen(kMemberLeft)), "ok") << "peer " << i << " is told";
    EXPECT_EQ(table.peer(i).Ask(Playing()), "ok") << "peer " << i << " waits for a member who is gone";
    EXPECT_EQ(table.peer(i).Ask(Players(2)), "ok") << "peer " << i;
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  // The other member's game dies in the middle of play: the host is told and plays on alone. The first notice
  // has gone by then, so that only a new one counts.
  ASSERT_EQ(host.Ask(std::string("gone ") + kNoticeSeconds + " " + kMemberLeft), "ok");
  ASSERT_EQ(host.Ask(Watch(kMemberLeft)), "ok");
  ASSERT_EQ(table.peer(2).Ask("walk 1"), "ok");
  table.Kill(2);
  EXPECT_EQ(host.Ask(Seen(kMemberLeft)), "ok");
  EXPECT_EQ(host.Ask(Players(1)), "ok") << "the lost member's body leaves the host's island";
  EXPECT_EQ(host.Ask("walk 1"), "ok");
  EXPECT_EQ(host.Ask("playing 1"), "ok") << "the match goes on";

  // Both come back from their own data folders as the same players, the host leaves its match, and the three
  // play again.
  table.Restart(1);
  table.Restart(2);
  ASSERT_EQ(host.Ask("press Escape"), "ok");
  ASSERT_EQ(host.Ask("click 离开"), "ok");
  ASSERT_EQ(host.Ask(std::string("until 10 ") + kOwnerLeaves), "ok");
  ASSERT_EQ(host.Ask("click 确定"), "ok");
  ASSERT_EQ(host.Ask("menu"), "ok");
  ASSERT_TRUE(table.LogIn(1) && table.LogIn(2));
  EXPECT_EQ(table.Account(1), first);
  EXPECT_EQ(table.Account(2), second);
  ASSERT_TRUE(table.FormParty(0, {1, 2}));
  PlayTogether(table, 0, {0, 1, 2});
  table.QuitAll();
}

void TheHostLost() {
  PeerTable table;
  ASSERT_TRUE(table.StartServer());
  table.AddPeers(3);
  ASSERT_TRUE(table.LogInAll());
  ASSERT_TRUE(table.FormParty(0, {1, 2}));
  PlayTogether(table, 0, {0, 1, 2});
  ASSERT_FALSE(testing::Test::HasFailure());

  // The host's game dies: its room is gone, and each member is told and returns to the menu.
  for (int i : {1, 2}) ASSERT_EQ(table.peer(i).Ask(Watch(kRoomDismissed)), "ok");
  table.Kill(0);
  for (int i : {1, 2}) {
    EXPECT_EQ(table.peer(i).Ask(Seen(kRoomDismissed)), "ok") << "peer " << i << " is told";
    EXPECT_EQ(table.peer(i).Ask("menu"), "ok") << "peer " << i << " stays on an island without its host";
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  // One of them opens a room of its own, and the two play the next match.
  ASSERT_TRUE(table.FormParty(1, {2}));
  PlayTogether(table, 1, {1, 2});
  table.QuitAll();
}

void TheServerLostAndBack() {
  PeerTable table;
  ASSERT_TRUE(table.StartServer());
  table.AddPeers(2);
  ASSERT_TRUE(table.LogInAll());
  const std::string host = table.Account(0);
  const std::string member = table.Account(1);
  ASSERT_TRUE(table.FormParty(0, {1}));
  PlayTogether(table, 0, {0, 1});
  ASSERT_FALSE(testing::Test::HasFailure());

  // The server dies: every game finds its link gone and asks until the player answers.
  table.All(Watch(kServerLost));
  table.KillServer();
  for (int i : {0, 1}) {
    EXPECT_EQ(table.peer(i).Ask(Seen(kServerLost)), "ok") << "peer " << i << " is told";
    EXPECT_EQ(table.peer(i).Ask("offline 5"), "ok") << "peer " << i;
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  // It comes back where it was, with what it had stored. Each player answers the question and returns to the
  // menu, which logs in again as the same player, and the two play the next match.
  ASSERT_TRUE(table.RestartServer());
  for (int i : {0, 1}) {
    EXPECT_EQ(table.peer(i).Ask("click 确定"), "ok") << "peer " << i;
    EXPECT_EQ(table.peer(i).Ask("menu"), "ok") << "peer " << i;
  }
  ASSERT_TRUE(table.LogIn(0) && table.LogIn(1));
  EXPECT_EQ(table.Account(0), host);
  EXPECT_EQ(table.Account(1), member);
  ASSERT_TRUE(table.FormParty(0, {1}));
  PlayTogether(table, 0, {0, 1});
  table.QuitAll();
}

TEST(Playthrough, Faults) {
  {
    SCOPED_TRACE("a member lost while the match loads, then another while it plays");
    AMemberLostWhileTheMatchLoadsOrPlays();
  }
  {
    SCOPED_TRACE("the host lost");
    TheHostLost();
  }
  {
    SCOPED_TRACE("the server lost and back");
    TheServerLostAndBack();
  }
}

}  // namespace
}  // namespace borl
