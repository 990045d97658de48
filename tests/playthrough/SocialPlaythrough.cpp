// The social side, played through the real server by two whole games in processes of their own: a player's
// chosen name and head come back from the server after it restarts, and the other player finds them by the
// account's ID; the two follow each other, and each row shows whether the other is online.
#include <gtest/gtest.h>

#include <string>

#include "support/PeerTable.h"

namespace borl {
namespace {

using test::Peer;
using test::PeerTable;

// Game seconds, as the peers count them.
constexpr const char* kScreenOpens = "10";
constexpr const char* kReplyComes = "20";
constexpr const char* kNoticeSeconds = "30";

constexpr const char* kServerLost = "与服务器断开连接，请重试";
// The picker's third cell, which is head 3: head 0 is nobody's choice.
constexpr const char* kPickedCell = "Head2";
constexpr const char* kPickedHead = "ok 3";

/// Clicks the control once nothing covers it.
std::string Tap(const std::string& text) {
  return std::string("tap ") + kScreenOpens + " " + text;
}

std::string Until(const char* seconds, const std::string& text) {
  return std::string("until ") + seconds + " " + text;
}

/// The friend row's texts, "name|ID:..|score|state|action|head", once its `field` (0-based) reads `value`;
/// the last row seen when it never did.
std::string RowOnce(Peer& peer, const std::string& who, size_t field, const std::string& value) {
  std::string row;
  for (int tries = 0; tries < 40; ++tries) {
    row = peer.Ask("row " + who);
    if (row.starts_with("ok ")) {
      std::string rest = row.substr(3);
      size_t start = 0;
      for (size_t i = 0; i < field && start != std::string::npos; ++i) {
        start = rest.find('|', start);
        if (start != std::string::npos) ++start;
      }
      if (start != std::string::npos && rest.substr(start, rest.find('|', start) - start) == value) return row;
    }
    peer.Ask("wait 0.5");
  }
  return row;
}

/// Each running game is told that the server is gone, answers the question once it is back, and logs in
/// again at its menu.
void RestartTheServer(PeerTable& table, const std::vector<int>& peers) {
  for (int i : peers) ASSERT_EQ(table.peer(i).Ask(std::string("watch ") + kServerLost), "ok");
  table.KillServer();
  for (int i : peers) {
    EXPECT_EQ(table.peer(i).Ask(std::string("seen ") + kNoticeSeconds + " " + kServerLost), "ok") << "peer " << i;
    EXPECT_EQ(table.peer(i).Ask("offline 5"), "ok") << "peer " << i;
  }
  ASSERT_TRUE(table.RestartServer());
  for (int i : peers) {
    EXPECT_EQ(table.peer(i).Ask(Tap("确定")), "ok") << "peer " << i;
    ASSERT_TRUE(table.LogIn(i)) << "peer " << i;
  }
}

TEST(Playthrough, Social) {
  PeerTable table;
  ASSERT_TRUE(table.StartServer());
  table.AddPeers(2);
  ASSERT_TRUE(table.LogInAll());
  Peer& islander = table.peer(0);
  Peer& seeker = table.peer(1);
  const std::string islanderId = table.Account(0);
  const std::string seekerId = table.Account(1);

  std::string shown = islander.Ask("my-name");
  ASSERT_TRUE(shown.starts_with("ok ") && shown.size() > 3) << shown;
  const std::string name = shown.substr(3);
  shown = seeker.Ask("my-name");
  ASSERT_TRUE(shown.starts_with("ok ") && shown.size() > 3) << shown;
  const std::string seekerName = shown.substr(3);
  shown = seeker.Ask("my-head");
  ASSERT_TRUE(shown.starts_with("ok ")) << shown;
  const std::string seekerHead = shown.substr(3);

  {
    SCOPED_TRACE("the name and head survive a server restart");
    // The islander picks a head on its own card.
    ASSERT_EQ(islander.Ask(Tap("MyCard")), "ok");
    ASSERT_EQ(islander.Ask(Until(kScreenOpens, "我的名片")), "ok");
    ASSERT_EQ(islander.Ask("click-head"), "ok");
    ASSERT_EQ(islander.Ask("wait 0.5"), "ok");  // the picker zooms in
    ASSERT_EQ(islander.Ask(Tap(kPickedCell)), "ok");
    ASSERT_EQ(islander.Ask(Tap("确定")), "ok");
    ASSERT_EQ(islander.Ask("wait 0.5"), "ok");  // the picker zooms out
    ASSERT_EQ(islander.Ask(Tap("Close")), "ok");
    ASSERT_EQ(islander.Ask(std::string("gone ") + kScreenOpens + " 我的名片"), "ok");
    EXPECT_EQ(islander.Ask("my-head"), kPickedHead);

    RestartTheServer(table, {0, 1});
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(table.Account(0), islanderId);
    EXPECT_EQ(islander.Ask("my-name"), "ok " + name) << "the menu's button after the new login";
    EXPECT_EQ(islander.Ask("my-head"), kPickedHead);
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  {
    SCOPED_TRACE("search, follow and follow back");
    // The seeker finds the islander by its ID, with the name and head that the server kept.
    ASSERT_EQ(seeker.Ask(Tap("好友")), "ok");
    ASSERT_EQ(seeker.Ask(Until(kScreenOpens, "粉丝")), "ok");
    ASSERT_EQ(seeker.Ask(Tap("查找")), "ok");
    ASSERT_EQ(seeker.Ask(Until(kScreenOpens, "查找玩家")), "ok");
    ASSERT_EQ(seeker.Ask(Tap("输入玩家昵称或ID")), "ok");
    ASSERT_EQ(seeker.Ask("type " + islanderId), "ok");
    ASSERT_EQ(seeker.Ask(Tap("查找")), "ok");
    ASSERT_EQ(seeker.Ask(Until(kReplyComes, "ID:" + islanderId)), "ok");
    EXPECT_EQ(seeker.Ask("row " + islanderId), "ok " + name + "|ID:" + islanderId + "|默默无闻|在线|+关注|3");

    // Following turns the row's action, and the islander finds the seeker among its fans, online.
    ASSERT_EQ(seeker.Ask(Tap("+关注")), "ok");
    EXPECT_EQ(RowOnce(seeker, islanderId, 4, "已关注"), "ok " + name + "|ID:" + islanderId + "|默默无闻|在线|已关注|3");
    ASSERT_EQ(islander.Ask(Tap("好友")), "ok");
    ASSERT_EQ(islander.Ask(Until(kScreenOpens, "粉丝")), "ok");
    ASSERT_EQ(islander.Ask(Tap("#粉丝")), "ok");
    EXPECT_EQ(RowOnce(islander, seekerId, 4, "+关注"),
              "ok " + seekerName + "|ID:" + seekerId + "|默默无闻|在线|+关注|" + seekerHead);

    // Following back: the seeker is now among the islander's own follows, and the islander among the
    // seeker's fans.
    ASSERT_EQ(islander.Ask(Tap("+关注")), "ok");
    EXPECT_EQ(RowOnce(islander, seekerId, 4, "已关注"),
              "ok " + seekerName + "|ID:" + seekerId + "|默默无闻|在线|已关注|" + seekerHead);
    ASSERT_EQ(islander.Ask(Tap("#关注")), "ok");
    EXPECT_EQ(RowOnce(islander, seekerId, 4, "取消关注"),
              "ok " + seekerName + "|ID:" + seekerId + "|默默无闻|在线|取消关注|" + seekerHead);
    // Closing the search shows the seeker's lists again: the islander among its follows, and among its fans.
    ASSERT_EQ(seeker.Ask(Tap("Close")), "ok");
    ASSERT_EQ(seeker.Ask(std::string("gone ") + kScreenOpens + " 搜索结果"), "ok");
    EXPECT_EQ(RowOnce(seeker, islanderId, 4, "取消关注"),
              "ok " + name + "|ID:" + islanderId + "|默默无闻|在线|取消关注|3");
    ASSERT_EQ(seeker.Ask(Tap("#粉丝")), "ok");
    EXPECT_EQ(RowOnce(seeker, islanderId, 4, "已关注"), "ok " + name + "|ID:" + islanderId + "|默默无闻|在线|已关注|3");
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  {
    SCOPED_TRACE("live states");
    // The seeker's game ends: the islander's follow row turns from online to last seen, and back once the
    // seeker's game logs in again.
    table.Kill(1);  // the reference `seeker` goes with it
    EXPECT_EQ(RowOnce(islander, seekerId, 3, "刚刚"),
              "ok " + seekerName + "|ID:" + seekerId + "|默默无闻|刚刚|取消关注|" + seekerHead);
    table.Restart(1);
    ASSERT_TRUE(table.LogIn(1));
    EXPECT_EQ(RowOnce(islander, seekerId, 3, "在线"),
              "ok " + seekerName + "|ID:" + seekerId + "|默默无闻|在线|取消关注|" + seekerHead);
  }
  table.QuitAll();
}

}  // namespace
}  // namespace borl
