// The social side, played through the real server by two whole games in processes of their own: a player's
// chosen name and head come back from the server after it restarts, and the other player finds them by the
// account's ID; the two follow each other, and each row shows whether the other is online. The two devices
// stand half a kilometre apart, which the nearby list shows. In the room they chat on the room, friend and
// world channels, with an emoji, unread marks and the world's flood lock, and a listed word comes out masked. A
// versus match that the host wins ends with the member's like and puts the party on the leaderboard, and the
// host's feedback lands in the server's store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "server/Database.h"
#include "support/EngineTest.h"
#include "support/PeerTable.h"
#include "support/VersusRoomSave.h"

namespace borl {
namespace {

using test::Peer;
using test::PeerTable;

// Game seconds, as the peers count them.
constexpr const char* kScreenOpens = "10";
constexpr const char* kReplyComes = "20";
constexpr const char* kNoticeSeconds = "30";

constexpr const char* kServerLost = "与服务器断开连接，请重试";
// The two devices, 0.0045 degrees of latitude apart: 500.4 m on the Earth's sphere.
constexpr const char* kIslanderPlace = "31.2304,121.4737";
constexpr const char* kSeekerPlace = "31.2349,121.4737";
constexpr const char* kSeekerDistance = "500m";
// The chat: the bar of an empty channel, and the input's hint.
constexpr const char* kEmptyTicker = "点击此处开始聊天";
constexpr const char* kInputHint = "说点什么吧…";
constexpr const char* kMatchStarts = "90";
constexpr const char* kMatchEnds = "60";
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

/// The answer to `command` once it is `wanted`, asked again every half second; the last answer when it never was.
std::string AnswerOnce(Peer& peer, const std::string& command, const std::string& wanted) {
  std::string answer;
  for (int tries = 0; tries < 40; ++tries) {
    answer = peer.Ask(command);
    if (answer == wanted) return answer;
    peer.Ask("wait 0.5");
  }
  return answer;
}

/// Types `text` into the chat's empty input and sends it with Return.
void Say(Peer& peer, const std::string& text) {
  ASSERT_EQ(peer.Ask(Tap(kInputHint)), "ok");
  ASSERT_EQ(peer.Ask("type " + text), "ok");
  ASSERT_EQ(peer.Ask("press Return"), "ok");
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
  table.AddPeerAt(kIslanderPlace);
  table.AddPeerAt(kSeekerPlace);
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
  ASSERT_FALSE(testing::Test::HasFailure());
  Peer& member = table.peer(1);  // the seeker's game, started again

  {
    SCOPED_TRACE("nearby, with the distance");
    ASSERT_EQ(islander.Ask(Tap("附近")), "ok");
    EXPECT_EQ(RowOnce(islander, seekerId, 2, kSeekerDistance),
              "ok " + seekerName + "|ID:" + seekerId + "|" + kSeekerDistance + "|在线|已关注|" + seekerHead);
    ASSERT_EQ(islander.Ask(Tap("Close")), "ok");
    ASSERT_EQ(islander.Ask(std::string("gone ") + kScreenOpens + " 粉丝"), "ok");
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  const std::string me = "ok " + name;
  {
    SCOPED_TRACE("the room channel, with an emoji and the unread badge");
    ASSERT_TRUE(table.FormParty(0, {1}));
    ASSERT_EQ(islander.Ask(Until(kScreenOpens, kEmptyTicker)), "ok");
    ASSERT_EQ(member.Ask(Until(kScreenOpens, kEmptyTicker)), "ok");
    ASSERT_EQ(islander.Ask(Tap(kEmptyTicker)), "ok");
    ASSERT_EQ(islander.Ask("wait 0.5"), "ok");  // the full view unfolds
    EXPECT_EQ(islander.Ask("chat"), "ok -|000|发送|full");
    ASSERT_EQ(islander.Ask(Tap(kInputHint)), "ok");
    ASSERT_EQ(islander.Ask("type 大家好"), "ok");
    ASSERT_EQ(islander.Ask(Tap("#Emoji Button")), "ok");
    ASSERT_EQ(islander.Ask(Tap("#Emoji 3")), "ok");
    ASSERT_EQ(islander.Ask(Tap("发送")), "ok");
    const std::string greeting = name + ":大家好[3]:wink";
    EXPECT_EQ(AnswerOnce(islander, "bubbles", "ok " + greeting), "ok " + greeting) << "the server's echo";
    // The member's bar counts it, and the room tab carries the mark; reading the room clears both.
    EXPECT_EQ(AnswerOnce(member, "chat", "ok 1|001|发送|bar"), "ok 1|001|发送|bar");
    ASSERT_EQ(member.Ask(Tap("房间")), "ok");
    ASSERT_EQ(member.Ask("wait 0.5"), "ok");
    EXPECT_EQ(member.Ask("bubbles"), "ok " + greeting);
    EXPECT_EQ(member.Ask("chat"), "ok -|000|发送|full");
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  {
    SCOPED_TRACE("the friend channel");
    // The member's friend tab lists the islander, whom it follows, and opens their conversation.
    ASSERT_EQ(member.Ask(Tap("好友")), "ok");
    Say(member, "晚上一起玩");
    const std::string line = seekerName + ":晚上一起玩:";
    EXPECT_EQ(AnswerOnce(member, "bubbles", "ok " + line), "ok " + line);
    // The islander, reading the room, sees the friend tab's mark and the count on the bar's badge.
    EXPECT_EQ(AnswerOnce(islander, "chat", "ok 1|010|发送|full"), "ok 1|010|发送|full");
    ASSERT_EQ(islander.Ask(Tap("好友")), "ok");
    EXPECT_EQ(islander.Ask("bubbles"), "ok " + line);
    EXPECT_EQ(islander.Ask("chat"), "ok -|000|发送|full");
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  {
    SCOPED_TRACE("the world channel: a listed word masked, and the flood lock");
    ASSERT_EQ(islander.Ask(Tap("世界")), "ok");
    EXPECT_EQ(islander.Ask("bubbles"), "ok ") << "nobody has spoken to the world yet";
    Say(islander, "你真是个傻逼");
    Say(islander, "第二句");
    Say(islander, "第三句");
    // The third message in ten seconds locks the world channel for fifteen.
    std::string locked = islander.Ask("chat");
    EXPECT_TRUE(locked.starts_with("ok -|000|1") && locked.ends_with("秒!|full")) << locked;
    Say(islander, "第四句");
    const std::string world = name + ":你真是个**:;" + name + ":第二句:;" + name + ":第三句:";
    EXPECT_EQ(AnswerOnce(islander, "bubbles", "ok " + world), "ok " + world);
    ASSERT_EQ(member.Ask(Tap("世界")), "ok");
    EXPECT_EQ(AnswerOnce(member, "bubbles", "ok " + world), "ok " + world) << "the locked fourth never went";
    ASSERT_EQ(islander.Ask("wait 16"), "ok");
    EXPECT_EQ(islander.Ask("chat"), "ok -|000|发送|full") << "the lock has run out";
    ASSERT_EQ(islander.Ask(Tap("Close")), "ok");
    ASSERT_EQ(member.Ask(Tap("Close")), "ok");
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  test::TempDir files;
  {
    SCOPED_TRACE("a won match, a like and the leaderboard");
    // The room goes on with a versus run in which the member is nearly spent; out past the zone's border it
    // falls, and the host is left standing.
    std::filesystem::path save = files.path() / "versus-room.xml";
    std::ofstream(save) << test::kVersusRoomOfTwo;
    ASSERT_EQ(islander.Ask("room-save " + save.string()), "ok 1002");
    ASSERT_EQ(islander.Ask(Tap("开始游戏")), "ok");
    ASSERT_EQ(islander.Ask(Until(kScreenOpens, "2人局")), "ok");
    ASSERT_EQ(islander.Ask(Tap("确定")), "ok");
    table.All(std::string("playing ") + kMatchStarts);
    table.All("players 2 30");
    ASSERT_FALSE(testing::Test::HasFailure());
    ASSERT_EQ(islander.Ask("calm"), "ok");
    ASSERT_EQ(member.Ask("outside"), "ok");
    ASSERT_TRUE(islander.Ask(std::string("result ") + kMatchEnds).starts_with("ok "));
    ASSERT_EQ(member.Ask(Until(kMatchEnds, name + " 胜利!")), "ok");

    // The member likes the winner on the result screen, and the winner is told.
    ASSERT_EQ(member.Ask(Tap("赞")), "ok");
    EXPECT_EQ(islander.Ask(Until(kReplyComes, "玩家" + seekerName + "觉得你很赞！")), "ok");
    // The member leaves first: the host's leaving would end the room under the member's result screen.
    for (Peer* p : {&member, &islander}) {
      ASSERT_EQ(p->Ask(Tap("返回菜单")), "ok") << p->Ask("texts");
      ASSERT_EQ(p->Ask("menu"), "ok");
    }

    // The party's clear time is on the online board, first, with each member's deaths; so is the host's place.
    ASSERT_EQ(islander.Ask(Tap("排行")), "ok");
    ASSERT_EQ(islander.Ask(Until(kScreenOpens, "排行榜")), "ok");
    ASSERT_EQ(islander.Ask(Tap("联机")), "ok");
    std::string board;
    for (int tries = 0; tries < 40 && !board.starts_with("ok medal1|"); ++tries) {
      if (tries > 0) islander.Ask("wait 0.5");
      board = islander.Ask("rank");
    }
    // "ok medal1|<names>|<times>|<deaths>;me medal1|<name>|<time>|<deaths>"
    const std::string names = name + "," + seekerName;
    ASSERT_TRUE(board.starts_with("ok medal1|" + names + "|第1天 ")) << board;
    const std::string own = ";me medal1|" + name + "|第1天 ";
    ASSERT_NE(board.find(own), std::string::npos) << board;
    EXPECT_TRUE(board.ends_with("|0")) << "the host never died: " << board;
    EXPECT_NE(board.find("|0,1;"), std::string::npos) << "the member fell once: " << board;
    ASSERT_EQ(islander.Ask(Tap("Close")), "ok");
    ASSERT_EQ(islander.Ask(std::string("gone ") + kScreenOpens + " 排行榜"), "ok");
  }
  ASSERT_FALSE(testing::Test::HasFailure());

  {
    SCOPED_TRACE("feedback, stored by the server");
    const std::string words = "船修好以后能再多一点剧情吗";
    const std::string contact = "islander@example.com";
    ASSERT_EQ(islander.Ask(Tap("反馈")), "ok");
    ASSERT_EQ(islander.Ask(Until(kScreenOpens, "意见反馈")), "ok");
    ASSERT_EQ(islander.Ask(Tap("遇到的问题、想要的玩法，都可以写在这里")), "ok");
    ASSERT_EQ(islander.Ask("type " + words), "ok");
    ASSERT_EQ(islander.Ask(Tap("QQ、微信或邮箱，方便我们回复你")), "ok");
    ASSERT_EQ(islander.Ask("type " + contact), "ok");
    ASSERT_EQ(islander.Ask(Tap("发送")), "ok");
    EXPECT_EQ(islander.Ask(Until(kReplyComes, "发送成功!")), "ok");
    ASSERT_EQ(islander.Ask(std::string("gone ") + kScreenOpens + " 意见反馈"), "ok");
    // A one-way message: the server's store is where it shows.
    ASSERT_EQ(islander.Ask("wait 1"), "ok");
    server::Database store(table.ServerStore());
    auto rows = store.Prepare("SELECT account, contact, suggestion, memory, system FROM feedback");
    ASSERT_TRUE(rows->Step()) << "no feedback stored";
    EXPECT_EQ(std::to_string(rows->Int(0)), islanderId);
    EXPECT_EQ(rows->Text(1), contact);
    EXPECT_EQ(rows->Text(2), words);
    EXPECT_FALSE(rows->Text(3).empty()) << "the device's memory";
    EXPECT_FALSE(rows->Text(4).empty()) << "the device's system";
    EXPECT_FALSE(rows->Step()) << "stored once";
  }
  table.QuitAll();
}

}  // namespace
}  // namespace borl
