// The social half of the player's keeper, fed through the push bus as the server's pushes arrive: the profile,
// the follow lists with their order and toasts, likes and player cards (against a gate of the test's own), the
// chat store with its bounds and unread counts, and the rank values.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "core/save/PlayerDataManager.h"
#include "engine/ui/Driver.h"
#include "online/bus/MsgListener.h"
#include "online/client/OnlineStartup.h"
#include "online/login/GlobalDefine.h"
#include "online/login/LoginHelper.h"
#include "online/login/LoopbackOnline.h"
#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"
#include "ui/HubFixture.h"

namespace borl::test {
namespace {

using engine::ui::Driver;

// Sends protocol messages through MsgListener and reads what PlayerDataManager stored from them,
// along with the toasts that the hub shows. The first fixture needs no server: its helpers build a
// push and send it straight to the bus. The second one adds a loopback server and logs in first,
// for the cases where a push makes the client ask the gate something. This account is the local
// player, by which the keeper tells its own chat messages from other people's.
constexpr int64_t kMe = 77;

// Without a name the card gets one from its account, so account 5 is "p5".
proto::C_FriendData Card(int64_t account, int32_t state, int64_t lastSeen = 0, const std::string& name = "") {
  proto::C_FriendData card;
  card.set_accountid(account);
  card.set_playerstate(state);
  card.set_lastlogintime(lastSeen);
  card.set_name(name.empty() ? "p" + std::to_string(account) : name);
  card.set_avatarid(static_cast<int32_t>(account % 7));
  return card;
}

std::vector<int64_t> Accounts(const std::vector<proto::C_FriendData>& list) {
  std::vector<int64_t> out;
  for (const auto& entry : list) out.push_back(entry.accountid());
  return out;
}

class SocialStateTest : public HubTest {
 protected:
  // The hub has to run before the keeper is created, and the keeper needs its account before the
  // first push, since chat is sorted by who the local player is.
  void SetUp() override {
    HubTest::SetUp();
    StartHub();
    keeper = &engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
    keeper->roleData.AccountID = kMe;
  }

  /// A follower push, in one message object that the receive path reuses for every push of its kind.
  void FollowerPush(int32_t isFans, const proto::C_FriendData& card) {
    // Clear drops the previous push's fields but keeps the object. A keeper that held on to the
    // message instead of copying it would see its older entries change with each push.
    followerPush.Clear();
    followerPush.set_isfans(isFans);
    *followerPush.mutable_cfrienddata() = card;
    MsgListener::Send(followerPush);
  }
  // Type 0 is the world, 1 a friend, 2 the party. The param depends on the type: for a friend
  // message it is the receiver's account, and on the world channel a nonzero one marks a
  // recruitment.
  void Talk(int32_t type, const proto::C_FriendData& sender, const std::string& words, int64_t param = 0) {
    talk.Clear();
    talk.set_type(type);
    talk.set_words(words);
    *talk.mutable_sender() = sender;
    talk.set_param(param);
    MsgListener::Send(talk);
  }
  bool ToastShown() { return hub().IsOverlayMenu(&toast()); }

  PlayerDataManager* keeper = nullptr;
  proto::D2C_SyncFriendAdd followerPush;
  proto::D2C_TalkGet talk;
};

TEST_F(SocialStateTest, ThePlayerDataPushRewritesTheProfileEmptiesTheChatAndRunsTheCallbackOnce) {
  int calls = 0;
  keeper->callback = [&calls] { ++calls; };
  Talk(0, Card(5, 0), "hello world");
  Talk(1, Card(5, 0), "hello friend");
  ASSERT_EQ(keeper->GetChatFriendNum(5), 1);

  proto::G2C_SyncPlayerData data;
  auto& player = *data.mutable_playerdata();
  player.set_accountid(kMe);
  player.set_name("醉卧听雨");
  player.set_avatarid(4);
  player.set_noramlfininshcount(3);
  player.set_rankfininshcount(2);
  player.set_likecount(9);
  data.set_servertime(123456);
  MsgListener::Send(data);
  // The same push again: the callback must have been dropped after its first run, so the count
  // stays at 1.
  MsgListener::Send(data);

  const auto& role = keeper->roleData;
  EXPECT_EQ(role.Name, "醉卧听雨");
  EXPECT_EQ(role.headIndex, 4);
  EXPECT_EQ(role.NoramlFininshCount, 3);
  EXPECT_EQ(role.RankFininshCount, 2);
  EXPECT_EQ(role.likesCount, 9);
  // A lower bound, so that a server clock that has run on since the push passes too.
  EXPECT_GE(PlayerDataManager::mServerTime, 123456);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(keeper->chatWorldDatas.empty() && keeper->chatFriendDatas.empty() && keeper->chatTeamDatas.empty());
  EXPECT_EQ(keeper->GetChatFriendNum(5), 0);
}

TEST_F(SocialStateTest, FollowListsAreSortedByStateThenLastSeenThenAccount) {
  proto::D2C_InitFriendData init;
  for (const auto& card : {Card(9, 0), Card(1, 5), Card(2, -1, 2000), Card(4, 100), Card(3, -1, 7000), Card(6, 5)}) {
    *init.add_fans() = card;
  }
  *init.add_idols() = Card(4, 100);
  MsgListener::Send(init);
  // Higher states come first: 4 with 100, then 9 as idle, then 1 and 6 with 5, which tie and go by
  // account. The two at -1 come last, the later seen first: 3 (7000) before 2 (2000).
  EXPECT_EQ(Accounts(keeper->friendFansData), (std::vector<int64_t>{4, 9, 1, 6, 3, 2}));
  EXPECT_EQ(keeper->friendFansData[1].playerstate(), PlayerDataManager::kIdleOnline) << "0 is kept as idle";
  EXPECT_EQ(keeper->getFriendFans(), 6);
  EXPECT_EQ(keeper->getFriendIdols(), 1);
  EXPECT_TRUE(keeper->checkInIdols(4));
  EXPECT_FALSE(keeper->checkInIdols(9));

  // Account 4 is in both lists: a state push changes both entries and both lists resort.
  proto::D2C_SyncFriendPlayerState state;
  state.set_accountid(4);
  state.set_playerstate(3);
  state.set_userid(400);
  MsgListener::Send(state);
  EXPECT_EQ(Accounts(keeper->friendFansData), (std::vector<int64_t>{9, 1, 6, 4, 3, 2}));
  // The flag picks the list to search, so both copies of account 4 are checked.
  for (const auto* entry : {keeper->getFriend(4, true), keeper->getFriend(4, false)}) {
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->playerstate(), 3);
    EXPECT_EQ(entry->userid(), 400);
  }
  state.set_accountid(2);
  state.set_playerstate(0);
  MsgListener::Send(state);
  // 2 now ties with 9 at idle and goes ahead of it: it was seen later (2000 against 0) and has the
  // lower account.
  EXPECT_EQ(Accounts(keeper->friendFansData), (std::vector<int64_t>{2, 9, 1, 6, 4, 3})) << "back online, idle";

  proto::D2C_SyncFriendRemove remove;
  remove.set_isfans(1);
  remove.set_accountid(1);
  MsgListener::Send(remove);
  // Nobody in the list has account 55; removing it must change nothing.
  remove.set_accountid(55);
  MsgListener::Send(remove);
  EXPECT_EQ(Accounts(keeper->friendFansData), (std::vector<int64_t>{2, 9, 6, 4, 3}));
  // With isfans 0 the removal applies to the followed players only, so account 4 stays among the
  // followers.
  remove.set_isfans(0);
  remove.set_accountid(4);
  MsgListener::Send(remove);
  EXPECT_TRUE(keeper->friendIdolsData.empty());
  EXPECT_EQ(keeper->getFriend(4)->playerstate(), 3) << "still a follower";
  EXPECT_EQ(keeper->getFriend(55), nullptr);
}

TEST_F(SocialStateTest, EachFollowerPushKeepsItsOwnCopyAndANewFollowerGetsAToast) {
  // Puts 8 among the followed players first, since the toast for a new follower depends on whether
  // the local player follows them already.
  FollowerPush(0, Card(8, 0));  // the local player followed 8
  ASSERT_FALSE(ToastShown());
  FollowerPush(1, Card(8, 0, 0, "老朋友"));
  EXPECT_FALSE(ToastShown()) << "followed already: no toast";
  FollowerPush(1, Card(12, 7, 0, "新来的"));
  EXPECT_TRUE(ToastShown());
  Advance(0.5f);
  EXPECT_NE(Driver::FindByText(PlayerDataManager::kNewFollowerText), nullptr);
  EXPECT_NE(Driver::FindByText("新来的"), nullptr);

  // The push object was reused three times; every entry still holds its own data.
  ASSERT_EQ(Accounts(keeper->friendFansData), (std::vector<int64_t>{8, 12}));
  EXPECT_EQ(keeper->friendFansData[0].name(), "老朋友");
  EXPECT_EQ(keeper->friendFansData[1].name(), "新来的");
  // The two lists hold separate copies: 8 keeps its generated name here while its follower entry
  // has the name from the later push.
  EXPECT_EQ(keeper->friendIdolsData[0].name(), "p8");

  Advance(11);
  EXPECT_FALSE(ToastShown()) << "the toast closes by itself";
  FollowerPush(1, Card(12, 7));
  // Entries are 8, 12 and 12: the list isn't checked for an account that is already there.
  EXPECT_EQ(keeper->getFriendFans(), 3) << "a repeated push adds a second entry";
}

TEST_F(SocialStateTest, WorldAndPartyChannelsKeepTheirNewestHundredMessages) {
  // One message over the bound: the oldest, "1", is dropped from the front and "2" takes its
  // place.
  for (int i = 1; i <= 101; ++i) Talk(0, Card(5, 0), std::to_string(i));
  ASSERT_EQ(keeper->chatWorldDatas.size(), 100u);
  EXPECT_EQ(keeper->chatWorldDatas.front().msg, "2");
  EXPECT_EQ(keeper->chatWorldDatas.back().msg, "101");
  EXPECT_EQ(keeper->GetChatFriendsNum(), 0) << "the world counts nothing as unread";

  for (int i = 1; i <= 101; ++i) Talk(2, Card(5, 0), std::to_string(i));
  EXPECT_EQ(keeper->chatTeamDatas.size(), 100u);
  EXPECT_EQ(keeper->chatTeamDatas.front().msg, "2");
}

TEST_F(SocialStateTest, ChatMessagesLandInTheirChannelsWithTheirUnreadCounts) {
  // A friend message is filed under the other person, so one sent by the local player goes by its
  // param (5) and one received goes by its sender.
  Talk(1, Card(kMe, 0), "to five", 5);
  Talk(1, Card(5, 0), "to me", kMe);
  Talk(1, Card(6, 0), "from six", kMe);
  Talk(1, Card(kMe, 0), "to six", 6);
  Talk(2, Card(6, 0), "party");
  // A type outside the known three lands in the party channel and counts there, which makes two
  // unread party messages with the one before.
  Talk(7, Card(6, 0), "odd channel");
  Talk(2, Card(kMe, 0), "my party line");
  // The nonzero param turns this into a recruitment: the stored text becomes the fixed one instead
  // of "come!", and 4242 is kept with it.
  Talk(0, Card(9, 0, 0, "招募者"), "come!", 4242);
  Talk(0, Card(9, 0), "later");

  std::vector<std::string> withFive;
  for (const auto& data : keeper->GetChatDatas(1, 5)) withFive.push_back(data.msg);
  EXPECT_EQ(withFive, (std::vector<std::string>{"to five", "to me"}));
  // Account 0 asks for the whole friend channel, here two messages with 5 and two with 6.
  EXPECT_EQ(keeper->GetChatDatas(1, 0).size(), 4u);
  EXPECT_EQ(keeper->GetChatFriendNum(5), 1);
  EXPECT_EQ(keeper->GetChatFriendNum(6), 1);
  EXPECT_EQ(keeper->GetChatFriendNum(kMe), 0) << "the player's own messages are never unread";
  EXPECT_EQ(keeper->GetChatTeamNum(), 2);
  // One unread from 5 and one from 6.
  EXPECT_EQ(keeper->GetChatFriendsNum(), 2) << "the party's count is left out";
  ASSERT_EQ(keeper->GetChatDatas(2, 0).size(), 3u);
  EXPECT_EQ(keeper->GetChatDatas(7, 0)[1].msg, "odd channel");

  const auto world = keeper->GetChatDatas(0, 0);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_EQ(world[0].msg, PlayerDataManager::kRecruitmentText);
  EXPECT_EQ(world[0].param, 4242);
  EXPECT_EQ(world[1].msg, "later");
  const proto::C_FriendData* writer = keeper->getFriendFromWorldChat(9);
  ASSERT_NE(writer, nullptr);
  EXPECT_EQ(writer->name(), "招募者") << "the oldest message's card";
  EXPECT_EQ(writer->playerstate(), PlayerDataManager::kIdleOnline);
  // Account 6 wrote to the friend and party channels only, and the search covers the world channel
  // alone.
  EXPECT_EQ(keeper->getFriendFromWorldChat(6), nullptr);
}

TEST_F(SocialStateTest, RankAndBattlePushesSetTheirValues) {
  proto::G2C_SyncRankData rank;
  rank.mutable_rankdata()->set_score(1500);
  rank.mutable_rankdata()->set_protectscore(30);
  rank.mutable_rankdata()->set_protect(2);
  MsgListener::Send(rank);
  proto::G2C_SyncBattleData battle;
  battle.mutable_battledata()->set_credit(88);
  MsgListener::Send(battle);
  MsgListener::Send(proto::D2C_SettleRank());
  EXPECT_EQ(keeper->roleData.rankScore, 1500);
  EXPECT_EQ(keeper->roleData.protectScore, 30);
  EXPECT_EQ(keeper->roleData.protect, 2);
  EXPECT_EQ(keeper->roleData.credit, 88);
  // The settle push carries no values; the log line is the sign that it was received.
  EXPECT_TRUE(Logged("SettleRank"));
}

// --- with a gate server ---

constexpr const char* kPassword = "314159";
// Waiting has to give the network real time without using up game time. With a sleep of at least 1
// ms a frame, five seconds hold at most about 5000 frames, or 0.5 s of game time, so a toast
// doesn't time out meanwhile.
constexpr float kWaitFrame = 1e-4f;

class SocialOnlineTest : public SocialStateTest {
 protected:
  void SetUp() override {
    SocialStateTest::SetUp();
    engine::Object::Create("OnlineClient").Add<OnlineStartup>();
    // The address has to be in place before the login starts, as the login connects to it.
    ClientStaticConfig::ins() = {server.RealmAddress(), kPassword};
    bool done = false;
    LoginHelper::ins().OnLoginAsync([&done](LoginResult, LoginType, int32_t) { done = true; });
    ASSERT_TRUE(WaitFor([&] { return done; }));
    ASSERT_NE(LoginHelper::GateSession(), nullptr);
  }
  void TearDown() override {
    // The login's state is static and would carry over into the next test; it is reset while the
    // hub still exists.
    LoginHelper::ResetForTest();
    ClientStaticConfig::ins() = {};
    SocialStateTest::TearDown();
  }
  bool WaitFor(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Step(1, kWaitFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asks once more, so a condition that came true in the last frame before the deadline still
    // counts.
    return done();
  }
  size_t Searches() const { return server.Messages(OuterOpcode::C2G_SearchPlayerReq).size(); }

  LoopbackOnline server;
};

TEST_F(SocialOnlineTest, ALikeShowsTheLikersNameOnceTheGateSendsItsCard) {
  proto::D2C_HandleAddLike like;
  like.set_senderaccountid(31);
  like.set_newlikecount(5);
  MsgListener::Send(like);
  // The push holds only the sender's account, so the toast has to wait for the gate's answer with
  // the name.
  ASSERT_TRUE(WaitFor([&] { return ToastShown(); }));
  Advance(0.5f);
  EXPECT_NE(Driver::FindByText("玩家远方的31觉得你很赞！"), nullptr);
  EXPECT_EQ(keeper->roleData.likesCount, 0) << "the count comes with the next player-data push";
  auto searches = server.Messages(OuterOpcode::C2G_SearchPlayerReq);
  ASSERT_EQ(searches.size(), 1u);
  // The cast relies on the opcode filter above: the server hands out its messages as the base
  // type.
  EXPECT_EQ(static_cast<const proto::C2G_SearchPlayerReq&>(*searches[0].message).accountid(), 31);
}

TEST_F(SocialOnlineTest, ALikeFromAPlayerTheGateCannotFindShowsNothing) {
  server.SetScript({.searchFinds = false});
  proto::D2C_HandleAddLike like;
  like.set_senderaccountid(32);
  MsgListener::Send(like);
  // Waits for the request itself, so that the missing toast can't simply mean that nothing was
  // asked yet.
  ASSERT_TRUE(WaitFor([&] { return Searches() == 1; }));
  // There is no event to wait for when nothing should happen, so 100 more frames give the gate's
  // answer time to arrive and be handled.
  for (int i = 0; i < 100; ++i) {
    Step(1, kWaitFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(ToastShown());
}

TEST_F(SocialOnlineTest, FollowingBackFromTheToastSendsTheFollow) {
  FollowerPush(1, Card(12, 7, 0, "新来的"));
  ASSERT_TRUE(ToastShown());
  Advance(0.5f);
  Driver::Click(Driver::Find("关注"));
  // Gives the game a frame to handle the click before the wait for the request begins.
  Step();
  ASSERT_TRUE(WaitFor([&] { return !server.Messages(OuterOpcode::C2G_MakeFriendReq).empty(); }));
  auto follows = server.Messages(OuterOpcode::C2G_MakeFriendReq);
  EXPECT_EQ(static_cast<const proto::C2G_MakeFriendReq&>(*follows[0].message).targetaccountid(), 12);
}

}  // namespace
}  // namespace borl::test
