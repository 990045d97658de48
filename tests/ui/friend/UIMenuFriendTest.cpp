// The friend screen in the real menu: the texts of a row; the invite mode opened from the party room, where only
// idle online friends can be invited, once, and a newcomer to the party closes the screen; which friend pushes
// hide a row; and the search and nearby requests against a loopback gate, whose late replies are dropped.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "content/MenuSceneFixture.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Runtime.h"
#include "engine/system/LocationService.h"
#include "engine/ui/Text.h"
#include "online/bus/MsgListener.h"
#include "online/login/GlobalDefine.h"
#include "online/login/LoginHelper.h"
#include "online/login/LoopbackOnline.h"
#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"
#include "online/room/ServerGameConfig.h"
#include "ui/friend/UIMenuFindFriend.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/profile/UIMenuOtherPlayerCard.h"
#include "ui/room/UIMenuRoom.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

// The state is looked at before the time: 100 reads as online and 5 as in a game, and the time
// since the last login counts for the state -1. That time is cut to whole units, so 59 minutes is
// still "just now", 5 hours reads as 5 hours and 49 hours as 2 days. The second value returned is
// the index of the colour.
TEST(FriendOnlineLine, StatesAndTimeSinceLastSeen) {
  constexpr int64_t kNow = 1'000'000;
  struct Case {
    int32_t state;
    int64_t secondsAgo;
    const char* text;
    int colour;
  };
  const Case cases[] = {
      {100, 0, "在线", 1},          {5, 0, "游戏中", 2},         {-1, 59 * 60, "刚刚", 0},
      {-1, 5 * 3600, "5小时前", 0}, {-1, 49 * 3600, "2天前", 0},
  };
  for (const Case& c : cases) {
    proto::C_FriendData card;
    card.set_playerstate(c.state);
    // The card keeps its last login in milliseconds while the current time is passed in seconds,
    // hence the factor of 1000.
    card.set_lastlogintime((kNow - c.secondsAgo) * 1000);
    auto [text, colour] = UIFriendListItem::OnlineText(card, kNow);
    EXPECT_EQ(text, c.text) << c.state << " " << c.secondsAgo;
    EXPECT_EQ(colour, c.colour) << c.text;
  }
}

// Distances are cut and not rounded: 999.9 stays 999m and 2999 is 2km. Each title starts exactly
// at its lower bound (1, 10, 100, 500, 1000), so 9 and 10 differ while 999 still has the title of
// 500. A negative count reads like 0.
TEST(FriendRowTexts, DistancesAndReputationTitles) {
  const std::pair<double, const char*> distances[] = {
      {0, "0m"}, {999.9, "999m"}, {1000, "1km"}, {2999, "2km"}, {14250.5, "14km"}};
  for (auto [metres, text] : distances) EXPECT_EQ(UIFriendListItem::DistanceText(metres), text) << metres;
  const std::pair<int32_t, const char*> titles[] = {
      {-2, "默默无闻"}, {0, "默默无闻"},   {1, "初出茅庐"},   {9, "初出茅庐"},   {10, "小有名气"},
      {99, "小有名气"}, {100, "名声在外"}, {500, "万众举目"}, {999, "万众举目"}, {1000, "举世无双"}};
  for (auto [likes, title] : titles) EXPECT_STREQ(UIFriendListItem::ReputationTitle(likes), title) << likes;
}

// The user id is the account plus 5000, so the two ids of a card are never equal and code that
// takes one for the other finds no match. Fields not set here keep protobuf's default of 0 or
// empty, among them the avatar and the last login time.
proto::C_FriendData Card(int64_t account, const std::string& name, int32_t state) {
  proto::C_FriendData card;
  card.set_accountid(account);
  card.set_userid(account + 5000);
  card.set_name(name);
  card.set_playerstate(state);
  return card;
}

// Puts the menu into the party room as if it were connected and logged in, with no server behind
// it. Row 0 is the idle friend 200 and row 1 is friend 300, who is in a game; the tests address
// the rows by these indexes.
class FriendInviteTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
    auto& data = *PlayerDataManager::ins;
    data.roleData.AccountID = 100;
    data.roleData.Name = "岛主";
    data.friendIdolsData.push_back(Card(200, "阿木", PlayerDataManager::kIdleOnline));
    data.friendIdolsData.push_back(Card(300, "Yorv", 7));  // in a game
    // Both flags are set before the press, since the way into the party room depends on the online
    // state.
    ServerGameConfig::ins().mConnect = true;
    ServerGameConfig::ins().mLogin = true;
    Press("联机");
  }
  UIManager& hub() { return *UIManager::Instance(); }
  UIMenuFriend& friends() { return *hub().GetMenu<UIMenuFriend>(MenuType::Friend); }
  // at() throws when the row is absent, so a list that came out too short fails the test instead
  // of reading past its end.
  UIFriendListItem& Row(size_t i) { return *friends().itemList.at(i); }
  std::string Action(size_t i) { return Row(i).btn->text->text; }
};

// The label and the click follow the same rule: the friend in a game is marked as not invitable,
// and clicking that row leaves the invite list empty. The idle friend's click puts the account id,
// not the user id, into the list, and from then on the row reads as invited.
TEST_F(FriendInviteTest, OnlyAnIdleFriendIsInvitedAndOnlyOnce) {
  Press("邀请");
  ASSERT_TRUE(hub().IsOverlayMenu(&friends()));
  EXPECT_EQ(friends().GetFriendType(), UIMenuFriend::kInvite);
  EXPECT_FALSE(friends().BtnsSelect[UIMenuFriend::kNearby]->GetObject().ActiveSelf()) << "no nearby tab for invites";
  EXPECT_EQ(Action(0), "+邀请");
  EXPECT_EQ(Action(1), "无法邀请");
  Row(1).OnClickSelect();
  EXPECT_TRUE(ServerGameConfig::ins().mInviteList.empty());
  Row(0).OnClickSelect();
  EXPECT_EQ(ServerGameConfig::ins().mInviteList, std::vector<int64_t>{200});
  // The row is drawn again from the invite list, which is where it learns that 200 has been asked.
  friends().RefreshFriend(200);
  EXPECT_EQ(Action(0), "已邀请");
}

// The join arrives as a server push through the message listener. After the next step the friend
// screen is gone from the overlays, while the room beneath it is still the current menu.
TEST_F(FriendInviteTest, ANewcomerToThePartyClosesTheScreen) {
  Press("邀请");
  ASSERT_TRUE(hub().IsOverlayMenu(&friends()));
  proto::G2C_PlayerJoinGateTeam join;
  join.mutable_gamer()->mutable_data()->set_accountid(200);
  join.mutable_gamer()->mutable_data()->set_name("阿木");
  MsgListener::Send(join);
  Step();
  EXPECT_FALSE(hub().IsOverlayMenu(&friends()));
  EXPECT_TRUE(hub().IsMenu(hub().GetMenu(MenuType::Room)));
}

// The same list opened from the main menu comes up in the normal mode, where a row of the followed
// tab offers to unfollow and not to invite.
TEST_F(FriendInviteTest, FromTheMenuTheRowsFollowAndUnfollow) {
  hub().GetMenu<UIMenuRoom>(MenuType::Room)->UIResponse_Close();  // back to the menu, with the name entry
  Step();
  hub().GetMenu(MenuType::PlayerInfo)->UIResponse_Close();
  Step();
  Press("好友");
  ASSERT_TRUE(hub().IsOverlayMenu(&friends()));
  EXPECT_EQ(friends().GetFriendType(), UIMenuFriend::kNormal);
  EXPECT_EQ(Action(0), "取消关注");
}

// The menu's friend screen without a server, over lists that the test fills.
class FriendListsTest : public MenuSceneTest {
 protected:
  // The lists are filled before the screen opens, so the rows of the first tab are drawn from
  // them. Account 200 stands in both lists, which lets a test take it out of one and see what the
  // other tab does.
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
    auto& data = *PlayerDataManager::ins;
    data.roleData.AccountID = 100;
    data.roleData.Name = "岛主";
    // 200 is followed and a follower, 300 only followed, 400 only a follower.
    data.friendIdolsData = {Card(200, "阿木", PlayerDataManager::kIdleOnline), Card(300, "Yorv", -1)};
    data.friendFansData = {Card(200, "阿木", PlayerDataManager::kIdleOnline), Card(400, "海风", 7)};
    MenuUI::ins->OnClickFriend();
    Step();
  }
  UIMenuFriend& friends() { return *UIManager::Instance()->GetMenu<UIMenuFriend>(MenuType::Friend); }
  /// The names of the shown rows, in order.
  std::vector<std::string> Shown() {
    std::vector<std::string> names;
    // A hidden row stays in itemList, so its size says nothing about what the player sees; the
    // active flag does.
    for (auto& row : friends().itemList) {
      if (row->GetObject().ActiveSelf()) names.push_back(row->playerName->text);
    }
    return names;
  }
  // Sends the push by which the server takes an account off one list: isFans 1 means the
  // followers, 0 the followed. The same account may remain on the other list.
  static void Removed(int64_t account, int32_t isFans) {
    proto::D2C_SyncFriendRemove push;
    push.set_accountid(account);
    push.set_isfans(isFans);
    MsgListener::Send(push);
  }
};

// The open tab must react to its own list and not to the account id alone. Account 300 leaving the
// followers changes nothing on the followed tab; leaving the followed list hides its row.
TEST_F(FriendListsTest, ARemovalHidesARowOnlyWhenTheAccountLeftThatTabsList) {
  EXPECT_EQ(Shown(), (std::vector<std::string>{"阿木", "Yorv"}));
  Removed(300, 1);  // someone who never followed stops following: Yorv is still followed
  EXPECT_EQ(Shown(), (std::vector<std::string>{"阿木", "Yorv"}));
  Removed(300, 0);  // unfollowed
  EXPECT_EQ(Shown(), (std::vector<std::string>{"阿木"}));

  friends().UIResponse_Select(UIMenuFriend::kFans);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"阿木", "海风"}));
  // Account 200 is also in the followed list, so on the followers' tab its button reads as already
  // followed.
  EXPECT_EQ(friends().itemList[0]->btn->text->text, "已关注");
  Removed(200, 0);  // unfollowing a follower keeps the follower, who can be followed again
  EXPECT_EQ(Shown(), (std::vector<std::string>{"阿木", "海风"}));
  EXPECT_EQ(friends().itemList[0]->btn->text->text, "+关注");
  Removed(400, 1);  // the follower left
  EXPECT_EQ(Shown(), (std::vector<std::string>{"阿木"}));
}

// The pushed card has state 0, which sorts ahead of Yorv's -1, so the new row lands in the middle
// and not at the end. The later state push is checked on the row itself: 50 reads as in a game,
// like 5 in the table of states.
TEST_F(FriendListsTest, ANewFollowAppearsOnTheFollowedTabAndStatesRefreshTheRow) {
  proto::D2C_SyncFriendAdd added;
  added.set_isfans(0);
  *added.mutable_cfrienddata() = Card(400, "海风", 0);
  MsgListener::Send(added);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"阿木", "海风", "Yorv"})) << "sorted by state";
  proto::D2C_SyncFriendPlayerState state;
  state.set_accountid(200);
  state.set_playerstate(50);
  MsgListener::Send(state);
  auto* row = friends().RefreshFriend(200);
  // The row is dereferenced next, so a null result has to end the test here.
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->online->text->text, "游戏中");
}

// Head 3 is taken as it is, while 9999 is beyond the list of heads and falls back to head 0
// instead of reading past the end.
TEST_F(FriendListsTest, RowsShowTheHeadAndAnOutOfRangeHeadShowsHeadZero) {
  auto& hub = *UIManager::Instance();
  auto& data = *PlayerDataManager::ins;
  data.friendIdolsData[0].set_avatarid(3);
  data.friendIdolsData[1].set_avatarid(9999);
  // This tab is already open and its rows were drawn with the old heads, so it is selected again
  // with the second argument true to draw them anew.
  friends().setSelect(UIMenuFriend::kIdols, true);
  EXPECT_EQ(friends().itemList[0]->icon->sprite.texture, hub.heads[3].texture);
  EXPECT_EQ(friends().itemList[1]->icon->sprite.texture, hub.heads[0].texture);
  // The card carries no reputation, and 0 gives the lowest title.
  EXPECT_EQ(friends().itemList[1]->score->text, "默默无闻");
}

// A click on the row's background opens the card, apart from the row's follow button. The card
// shows one of its two buttons at a time, and the pushed removal swaps them while the card is
// open, without it being opened again.
TEST_F(FriendListsTest, ARowOpensThePlayersCardWhoseButtonFollowsThePushes) {
  auto& hub = *UIManager::Instance();
  friends().itemList[1]->bg->onClick.Invoke();  // Yorv, followed
  Step();
  auto* card = hub.GetMenu<UIMenuOtherPlayerCard>(MenuType::OtherPlayerCard);
  ASSERT_TRUE(hub.IsOverlayMenu(card));
  EXPECT_EQ(card->otherPlayerName->text, "Yorv");
  EXPECT_TRUE(card->cancelFollowBtn->GetObject().ActiveSelf());
  EXPECT_FALSE(card->followBtn->GetObject().ActiveSelf());
  Removed(300, 0);
  EXPECT_FALSE(card->cancelFollowBtn->GetObject().ActiveSelf());
  EXPECT_TRUE(card->followBtn->GetObject().ActiveSelf());
  card->UIResponse_Quit();
  // The card does not leave at once; half a second covers its closing.
  Advance(0.5f);
  EXPECT_FALSE(hub.IsOverlayMenu(card));
}

// Walks through the screen with nobody to answer: the nearby tab stays empty, a search with an
// empty field shows a message, and a search with text moves on to the search tab. Quitting works
// in two stages, first from the search back to the tabs and then out of the screen.
TEST_F(FriendListsTest, WithoutAServerEveryTabOpensAndTheScreenCloses) {
  auto& hub = *UIManager::Instance();
  // With the location turned off the nearby tab would put up its settings question instead.
  engine::Runtime::Current().Service<engine::LocationService>().SetEnabledByUser(true);
  friends().UIResponse_Select(UIMenuFriend::kNearby);
  EXPECT_TRUE(Shown().empty());
  friends().UIResponse_AddFriend();
  friends().findFriend->onClickOK();
  Step();
  EXPECT_TRUE(Shows("玩家昵称或ID不能为空！"));
  EXPECT_TRUE(friends().findFriend->GetObject().ActiveSelf()) << "the panel stays for another try";
  // Fills the field without raising its change events; the OK handler reads the text when it is
  // called.
  friends().findFriend->inputField->SetTextWithoutNotify("阿木");
  friends().findFriend->onClickOK();
  Advance(0.5f);
  EXPECT_FALSE(friends().findFriend->GetObject().ActiveSelf());
  EXPECT_EQ(friends().curSelectIndex, UIMenuFriend::kSearch);
  friends().UIResponse_Quit();  // back to the tabs
  EXPECT_EQ(friends().curSelectIndex, UIMenuFriend::kIdols);
  EXPECT_TRUE(friends().BtnsSelect[UIMenuFriend::kNearby]->GetObject().ActiveSelf());
  EXPECT_FALSE(friends().BtnsSelect[UIMenuFriend::kSearch]->GetObject().ActiveSelf());
  friends().UIResponse_Quit();
  Step();
  EXPECT_FALSE(hub.IsOverlayMenu(&friends()));
}

// The title already names the distance, so the tab has switched although the question is open and
// the list is empty.
TEST_F(FriendListsTest, WithTheLocationOffTheNearbyTabOffersTheSettingsAndAsksNothing) {
  engine::Runtime::Current().Service<engine::LocationService>().SetEnabledByUser(false);
  friends().UIResponse_Select(UIMenuFriend::kNearby);
  Step();
  EXPECT_TRUE(Shows("未开启定位功能，是否开启？"));
  EXPECT_EQ(friends().txtTitle->text, "距离");
  EXPECT_TRUE(Shown().empty());
}

// The screen's own requests, answered by a loopback gate after the menu's login.
class FriendRequestTest : public FriendListsTest {
 protected:
  void SetUp() override {
    // The address must be in place before the base SetUp loads the menu, because the menu's login
    // starts from there.
    ClientStaticConfig::ins() = {server.RealmAddress(), "314159"};
    FriendListsTest::SetUp();
    // An ASSERT, since the lines below replace what the login delivered; done earlier, the login's
    // data would overwrite them.
    ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
    // The login's player data is in: the lists and the profile are the test's again.
    auto& data = *PlayerDataManager::ins;
    data.friendIdolsData = {Card(200, "阿木", PlayerDataManager::kIdleOnline), Card(300, "Yorv", -1)};
    data.roleData.Name = "岛主";
    // The screen that the base SetUp opened was drawn before the login's data came. It is closed
    // and opened again so that its rows come from the lists set above.
    UIManager::Instance()->RemoveAllOverlayMenu(false);
    Step();
    MenuUI::ins->OnClickFriend();
    Step();
    engine::Runtime::Current().Service<engine::LocationService>().SetEnabledByUser(true);
  }
  // The login is reset first, while the menu and the server still exist; the configuration is then
  // emptied so that the next test does not log in to this server.
  void TearDown() override {
    LoginHelper::ResetForTest();
    ClientStaticConfig::ins() = {};
    FriendListsTest::TearDown();
  }
  // Runs frames until the condition holds or five seconds of real time have passed. The frames are
  // 1 ms, so game time moves little while waiting, and the sleep lets the loopback side work
  // between them. The condition is asked once more at the end, so one that came true in the last
  // frame still counts.
  bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Step(1, 1e-3f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  static proto::C_NearFriendData Near(int64_t account, const char* name, double metres) {
    proto::C_NearFriendData near;
    *near.mutable_cfrienddata() = Card(account, name, 0);
    near.set_distance(metres);
    return near;
  }
  // The panel has to be opened before its field is filled, and OK sends what the field then holds.
  void Search(const std::string& text) {
    friends().UIResponse_AddFriend();
    friends().findFriend->inputField->SetTextWithoutNotify(text);
    friends().findFriend->onClickOK();
  }
  // The returned reference leads into the messages held by `searches`, a member for that reason: a
  // local copy would be gone on return. The next call replaces it, so a reference must not be kept
  // across calls. The cast relies on the list being selected by this one opcode.
  const proto::C2G_SearchPlayerReq& SearchSent(size_t i) {
    searches = server.Messages(OuterOpcode::C2G_SearchPlayerReq);
    return static_cast<const proto::C2G_SearchPlayerReq&>(*searches.at(i).message);
  }

  // As a member the server exists before SetUp asks for its address and is destroyed after
  // TearDown has reset the login.
  LoopbackOnline server;
  std::vector<LoopbackOnline::Received> searches;
};

// The answer is scripted before the tab asks for it. The rows keep the server's order, and the
// score text, a reputation title on the followed tab, holds the distance here: 999.9 gives 999m
// and 2999 gives 2km.
TEST_F(FriendRequestTest, NearbyRowsShowTheirDistanceAndState) {
  server.SetScript({.nearby = {Near(500, "渔夫老王", 999.9), Near(600, "Sora", 2999)}});
  friends().UIResponse_Select(UIMenuFriend::kNearby);
  ASSERT_TRUE(WaitFor([this] { return Shown().size() == 2; }));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"渔夫老王", "Sora"}));
  EXPECT_EQ(friends().itemList[0]->score->text, "999m");
  EXPECT_EQ(friends().itemList[1]->score->text, "2km");
  EXPECT_EQ(friends().itemList[0]->online->text->text, "在线") << "state 0 is idle";
  EXPECT_EQ(friends().itemList[0]->btn->text->text, "+关注");
}

// A text of digits may be an account or a name, so "12345" is sent as both. "阿木" is no number and
// goes out with account 0.
TEST_F(FriendRequestTest, ASearchSendsTheNumberAsAccountAndTheTextAsName) {
  Search("12345");
  ASSERT_TRUE(WaitFor([this] { return Shown().size() == 1; }));
  EXPECT_EQ(SearchSent(0).accountid(), 12345);
  EXPECT_EQ(SearchSent(0).name(), "12345");
  EXPECT_EQ(friends().itemList[0]->friendData.accountid(), 12345);
  friends().UIResponse_Quit();
  Advance(0.5f);
  Search("阿木");
  // Waits for the second request and not for a row, since the request is what is checked here.
  ASSERT_TRUE(WaitFor([this] { return server.Messages(OuterOpcode::C2G_SearchPlayerReq).size() == 2; }));
  EXPECT_EQ(SearchSent(1).accountid(), 0);
  EXPECT_EQ(SearchSent(1).name(), "阿木");
}

// The loopback server answers with the account that was searched for, so searching one's own
// number yields a row for oneself. The refusal is made on this side: no follow request reaches the
// server.
TEST_F(FriendRequestTest, FollowingOneselfFromASearchIsRefused) {
  PlayerDataManager::ins->roleData.AccountID = 4321;
  Search("4321");
  ASSERT_TRUE(WaitFor([this] { return Shown().size() == 1; }));
  friends().itemList[0]->OnClickSelect();
  Step();
  EXPECT_TRUE(Shows("无法关注自己！"));
  EXPECT_TRUE(server.Messages(OuterOpcode::C2G_MakeFriendReq).empty());
}

// The server holds its answers back, so the test chooses what happens between a request and its
// reply. First the tab changes before the nearby reply comes, then the whole screen closes before
// the search reply comes.
TEST_F(FriendRequestTest, ALateReplyIsDroppedWhenTheTabChangedOrTheScreenClosed) {
  server.SetScript({.nearby = {Near(500, "渔夫老王", 320)}, .holdAnswers = true});
  friends().UIResponse_Select(UIMenuFriend::kNearby);
  // The request must have reached the server before the tab changes, otherwise there would be no
  // late reply to drop.
  ASSERT_TRUE(WaitFor([this] { return server.Messages(OuterOpcode::C2G_GetNearByReq).size() == 1; }));
  friends().UIResponse_Select(UIMenuFriend::kIdols);
  server.ReleaseAnswers();
  Step(20, 1e-3f);
  // That nothing happens cannot be waited for with a condition. The pause gives the reply time to
  // arrive, and the frames after it give the screen the chance to take it wrongly.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Step(20, 1e-3f);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"阿木", "Yorv"})) << "the nearby reply did not land on the followed tab";

  Search("12345");
  ASSERT_TRUE(WaitFor([this] { return server.Messages(OuterOpcode::C2G_SearchPlayerReq).size() == 1; }));
  friends().UIResponse_Quit();  // back to the tabs
  friends().UIResponse_Quit();  // closed
  Step();
  server.ReleaseAnswers();
  Step(20, 1e-3f);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Step(20, 1e-3f);
  // Looks at all rows, hidden ones included, since a closed screen could have filled a row that
  // nobody sees.
  for (auto& row : friends().itemList) {
    EXPECT_NE(row->friendData.accountid(), 12345) << "the closed screen took no search result";
  }
}

}  // namespace
}  // namespace borl::test
