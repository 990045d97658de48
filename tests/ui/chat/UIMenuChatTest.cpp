// The online chat in the real menu, opened by the party room without a server: the bar's ticker and badge, the
// full view's channels and friend list fed by the chat pushes as the push bus delivers them, the flood lock of
// the world channel, the input's filter and cut, the emoji picker, and a world recruitment's bubble.
#include <gtest/gtest.h>

#include <string>

#include "content/MenuSceneFixture.h"
#include "core/save/PlayerDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "online/bus/MsgListener.h"
#include "online/protocol/Outer.pb.h"
#include "online/room/ServerGameConfig.h"
#include "ui/chat/EmojiText.h"
#include "ui/chat/UIChatListItem.h"
#include "ui/chat/UIMenuChat.h"
#include "ui/hub/UIManager.h"
#include "ui/profile/UIMenuOtherPlayerCard.h"
#include "ui/room/UIMenuRoom.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

// The tests run in the whole menu scene. SetUp loads it, fills in the player's account and two
// friends, marks the client as connected and logged in, and opens the party room, which brings up
// the chat bar. Messages come in through Talk(), which hands a push to MsgListener, and go out
// through Send(), which clicks the real button. Results are read from the chat's texts, marks and
// bubbles. Time passes only by stepping frames, sixty to the second, which is how the ticker and
// the countdowns are checked.
constexpr int64_t kSelf = 100;
constexpr int64_t kAmu = 200;
constexpr int64_t kRobin = 300;
constexpr int kSecond = 60;  // frames

proto::C_FriendData Card(int64_t account, const std::string& name, int32_t state = 0) {
  proto::C_FriendData card;
  card.set_accountid(account);
  card.set_name(name);
  card.set_playerstate(state);
  return card;
}

class UIMenuChatTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    // These counts are static and outlive the menu, so they are reset before it loads and again in
    // TearDown; otherwise one test's counts would reach the next.
    UIMenuChat::curMsgCount = {-1, -1, -1};
    LoadMenu();
    data().roleData.AccountID = kSelf;
    data().roleData.Name = "岛主";
    // One friend comes from each list, since the friend tab shows both. Their states differ,
    // online here and -1 for Robin, so that the order of the tab can be checked.
    data().friendIdolsData = {Card(kAmu, "阿木", PlayerDataManager::kIdleOnline)};
    data().friendFansData = {Card(kRobin, "Robin", -1)};
    ServerGameConfig::ins().mConnect = true;
    ServerGameConfig::ins().mLogin = true;
    Press("联机");
    // A fatal failure in SetUp keeps the test body from running, so no test works on a chat that
    // did not open.
    ASSERT_TRUE(hub().IsOverlayMenu(&chat()));
  }
  void TearDown() override {
    UIMenuChat::curMsgCount = {-1, -1, -1};
    MenuSceneTest::TearDown();
  }

  PlayerDataManager& data() { return *PlayerDataManager::ins; }
  UIManager& hub() { return *UIManager::Instance(); }
  UIMenuChat& chat() { return *hub().GetMenu<UIMenuChat>(MenuType::Chat); }
  std::string Ticker() { return chat().chatMsg->Message(); }
  // The badge is hidden through the count's parent object, so the count's text alone does not tell
  // whether it shows. A hidden badge reads as empty.
  std::string Badge() { return chat().chatCount->GetObject().Parent()->ActiveSelf() ? chat().chatCount->text : ""; }
  // This asks about the mark itself and not its parents, so it can be read while the full view is
  // closed.
  bool Marked(int tab) { return chat().redPoints[static_cast<size_t>(tab)]->ActiveSelf(); }

  /// A chat push, as the server relays it.
  void Talk(int32_t channel, const proto::C_FriendData& sender, const std::string& words, int64_t param = 0) {
    proto::D2C_TalkGet push;
    push.set_type(channel);
    push.set_words(words);
    *push.mutable_sender() = sender;
    // What the parameter means depends on the channel: the receiver's account for a friend's line,
    // the key of an invite for a world recruitment, and 0 for plain words.
    push.set_param(param);
    MsgListener::Send(push);
  }
  void OpenFullView(int tab) {
    engine::ui::Driver::Click(*chat().chatObj);
    Step(20);
    // A fatal assertion in a helper ends only the helper; the calling test goes on.
    ASSERT_TRUE(chat().FullViewShown());
    // The view opens on the tab that was current, so a tab is clicked only when it is not already
    // chosen.
    if (tab != chat().curSelectIndex) {
      engine::ui::Driver::Click(chat().BtnsSelect[static_cast<size_t>(tab)]->GetObject());
      Step();
    }
  }
  void Send(const std::string& words) {
    // The field's listeners are not told of this text, so Send() tests the button and not the
    // handling of typed input.
    chat().inputField->SetTextWithoutNotify(words);
    engine::ui::Driver::Click(chat().ChatButton->GetObject());
    Step();
  }
  std::string SendLabel() { return chat().ChatButtonText->text; }
  // Returns the messages of the active rows in list order, skipping children that are not bubbles.
  // Message() gives the words as sent, with emoji codes, while the text component holds
  // placeholders.
  std::vector<std::string> Bubbles() {
    std::vector<std::string> shown;
    engine::Object& list = chat().parentList->GetObject();
    for (size_t i = 0; i < list.ChildCount(); ++i) {
      engine::Object& row = list.Child(i);
      if (!row.ActiveSelf()) continue;
      if (auto* bubble = row.Get<UIChatListItem>()) shown.push_back(bubble->msg->Message());
    }
    return shown;
  }
};

TEST_F(UIMenuChatTest, TheRoomOpensTheBarOnTheRoomChannelAndClosesItWhenLeft) {
  EXPECT_EQ(chat().chatTypeName->text, "房间");
  EXPECT_EQ(Ticker(), UIMenuChat::kEmptyTicker);
  EXPECT_TRUE(Shows(UIMenuChat::kEmptyTicker));
  EXPECT_EQ(Badge(), "");
  OpenFullView(UIMenuChat::kRoom);
  EXPECT_TRUE(Shows("当前房间玩家：岛主"));
  engine::ui::Driver::Click(engine::ui::Driver::Find("Close"));
  Step(40);
  EXPECT_FALSE(chat().FullViewShown());
  EXPECT_TRUE(chat().chatObj->ActiveInHierarchy());
  // Only the room is told to close; the chat must go with it.
  hub().GetMenu<UIMenuRoom>(MenuType::Room)->UIResponse_Close();
  Step();
  EXPECT_FALSE(hub().IsOverlayMenu(&chat()));
  EXPECT_FALSE(chat().GetObject().ActiveSelf());
}

TEST_F(UIMenuChatTest, TheTickerWalksToTheNewestAndStaysThere) {
  for (int i = 1; i <= 3; ++i) Talk(UIMenuChat::kRoom, Card(kAmu, "阿木"), "消息" + std::to_string(i));
  // The ticker moves on about once a second. The few extra frames keep each check away from the
  // exact moment of the change.
  Step(kSecond + 5);
  EXPECT_EQ(Ticker(), "<color=#FFFF00>阿木：</color>消息1");
  Step(2 * kSecond + 10);
  EXPECT_EQ(Ticker(), "<color=#FFFF00>阿木：</color>消息3");
  Step(2 * kSecond);
  EXPECT_EQ(Ticker(), "<color=#FFFF00>阿木：</color>消息3");
  // A full channel drops its oldest message; the ticker that showed the newest goes on showing the newest.
  for (int i = 4; i <= 100; ++i) Talk(UIMenuChat::kRoom, Card(kAmu, "阿木"), "消息" + std::to_string(i));
  // 97 messages are waiting at about one a second, so 100 seconds are enough to reach the last.
  Step(100 * kSecond);
  EXPECT_EQ(Ticker(), "<color=#FFFF00>阿木：</color>消息100");
  // The channel holds 100, so this one pushes out the first and "消息2" leads. The newest is again
  // the hundredth entry: a ticker that compared positions alone would see nothing new.
  Talk(UIMenuChat::kRoom, Card(kAmu, "阿木"), "消息101");
  ASSERT_EQ(data().chatTeamDatas.size(), 100u);
  EXPECT_EQ(data().chatTeamDatas.front().msg, "消息2");
  Step(kSecond + 5);
  EXPECT_EQ(Ticker(), "<color=#FFFF00>阿木：</color>消息101");
  // A new login empties the channel: the bar invites to chat again and starts over with the next message.
  proto::G2C_SyncPlayerData sync;
  // Account and name are the same as before, so it is the sync itself that empties the channel,
  // not a change of player.
  sync.mutable_playerdata()->set_accountid(kSelf);
  sync.mutable_playerdata()->set_name("岛主");
  MsgListener::Send(sync);
  Step(kSecond + 5);
  EXPECT_EQ(Ticker(), UIMenuChat::kEmptyTicker);
  Talk(UIMenuChat::kRoom, Card(kAmu, "阿木"), "新的");
  Step(kSecond + 5);
  EXPECT_EQ(Ticker(), "<color=#FFFF00>阿木：</color>新的");
}

TEST_F(UIMenuChatTest, UnreadMessagesBadgeTheBarAndMarkTheirTabs) {
  EXPECT_EQ(UIMenuChat::BadgeText(98), "98");
  EXPECT_EQ(UIMenuChat::BadgeText(99), "99");
  // The number stops at 99, and zero gives an empty text.
  EXPECT_EQ(UIMenuChat::BadgeText(150), "99");
  EXPECT_EQ(UIMenuChat::BadgeText(0), "");
  Talk(UIMenuChat::kRoom, Card(kAmu, "阿木"), "来了");
  Talk(UIMenuChat::kFriend, Card(kRobin, "Robin"), "hi", kSelf);
  // The player's own line comes back as a push as well. It is shown but not counted, so three
  // pushes give a badge of 2.
  Talk(UIMenuChat::kRoom, Card(kSelf, "岛主"), "我的不算");
  EXPECT_EQ(Badge(), "2");
  EXPECT_TRUE(Marked(UIMenuChat::kRoom));
  EXPECT_TRUE(Marked(UIMenuChat::kFriend));
  EXPECT_FALSE(Marked(UIMenuChat::kWorld));
  OpenFullView(UIMenuChat::kRoom);
  // Opening the room tab reads its one unread message and leaves Robin's: 2 - 1 = 1.
  EXPECT_EQ(Badge(), "1") << "the room channel shown is read";
  EXPECT_FALSE(Marked(UIMenuChat::kRoom));
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"来了", "我的不算"}));
  Talk(UIMenuChat::kRoom, Card(kAmu, "阿木"), "又来了");
  EXPECT_EQ(Bubbles().back(), "又来了");
  EXPECT_FALSE(Marked(UIMenuChat::kRoom));
}

TEST_F(UIMenuChatTest, TheFriendTabListsFriendsAndShowsOneConversation) {
  Talk(UIMenuChat::kFriend, Card(kAmu, "阿木"), "在吗", kSelf);
  // The sender here is the player, so the line finds its place in 阿木's conversation through the
  // receiver in the parameter.
  Talk(UIMenuChat::kFriend, Card(kSelf, "岛主"), "在", kAmu);
  Talk(UIMenuChat::kFriend, Card(kRobin, "Robin"), "hello", kSelf);
  OpenFullView(UIMenuChat::kFriend);
  ASSERT_EQ(chat().itemFriendList.size(), 2u);
  EXPECT_EQ(chat().itemFriendList[0]->playerName->text, "阿木") << "online first";
  EXPECT_EQ(chat().itemFriendList[1]->playerName->text, "Robin");
  // Nobody was clicked: the first friend is chosen when the tab opens, which also reads that
  // conversation.
  ASSERT_TRUE(chat().selectFriendItem);
  EXPECT_EQ(chat().selectFriendItem->friendData.accountid(), kAmu);
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"在吗", "在"}));
  EXPECT_TRUE(chat().itemFriendList[1]->redPoint->ActiveSelf()) << "Robin's message is unread";
  EXPECT_FALSE(chat().itemFriendList[0]->redPoint->ActiveSelf());
  // Another friend's message while this conversation shows only marks that friend.
  Talk(UIMenuChat::kFriend, Card(kRobin, "Robin"), "还在吗", kSelf);
  EXPECT_EQ(Bubbles().size(), 2u);
  EXPECT_TRUE(Marked(UIMenuChat::kFriend));
  engine::ui::Driver::Click(chat().itemFriendList[1]->GetObject());
  Step();
  EXPECT_EQ(Bubbles(), (std::vector<std::string>{"hello", "还在吗"}));
  EXPECT_FALSE(chat().itemFriendList[1]->redPoint->ActiveSelf());
  // Robin's was the last unread conversation, so the tab loses its mark together with the row.
  EXPECT_FALSE(Marked(UIMenuChat::kFriend));
}

TEST_F(UIMenuChatTest, ThreeWorldMessagesLockTheWorldChannelForFifteenSeconds) {
  OpenFullView(UIMenuChat::kWorld);
  Send("一");
  Send("二");
  EXPECT_EQ(SendLabel(), "发送");
  EXPECT_TRUE(chat().ChatButton->interactable);
  Send("三");
  EXPECT_EQ(chat().inputField->Value(), "");
  EXPECT_FALSE(chat().ChatButton->interactable);
  // One frame has already passed since the click, leaving about 14.98 of the 15 seconds. The label
  // is therefore compared with the text for the current value and not with a fixed one.
  EXPECT_GT(chat().chatMuteCountDown, 14.9f);
  EXPECT_EQ(UIMenuChat::LockText(15), "15秒");
  EXPECT_EQ(SendLabel(), UIMenuChat::LockText(chat().chatMuteCountDown));
  engine::ui::Driver::Click(chat().BtnsSelect[UIMenuChat::kFriend]->GetObject());
  Step();
  EXPECT_TRUE(chat().ChatButton->interactable) << "the lock is the world channel's";
  EXPECT_EQ(SendLabel(), "发送");
  Step(4 * kSecond);
  engine::ui::Driver::Click(chat().BtnsSelect[UIMenuChat::kWorld]->GetObject());
  Step();
  EXPECT_FALSE(chat().ChatButton->interactable);
  // The lock ran on while the other tab was open. About 243 frames, 4.05 s, have passed, so some
  // 10.95 s are left, and the label drops the fraction.
  EXPECT_EQ(SendLabel(), "10秒");
  Step(11 * kSecond);
  EXPECT_TRUE(chat().ChatButton->interactable);
  EXPECT_EQ(SendLabel(), "发送");
}

TEST_F(UIMenuChatTest, TwoWorldMessagesAreForgottenOnAnotherTab) {
  OpenFullView(UIMenuChat::kWorld);
  Send("一");
  Send("二");
  engine::ui::Driver::Click(chat().BtnsSelect[UIMenuChat::kRoom]->GetObject());
  Step();
  EXPECT_EQ(chat().chatNumberOfTimes, 0);
  engine::ui::Driver::Click(chat().BtnsSelect[UIMenuChat::kWorld]->GetObject());
  Step();
  // Leaving the tab set the count back to 0, so this is the first message of a new run and not the
  // third.
  Send("三");
  EXPECT_TRUE(chat().ChatButton->interactable);
  // No friend chosen: the friend channel asks for one.
  data().friendIdolsData.clear();
  // A friend can come from either list, so both must be empty before the tab is opened for nobody
  // to be chosen.
  data().friendFansData.clear();
  engine::ui::Driver::Click(chat().BtnsSelect[UIMenuChat::kFriend]->GetObject());
  Step();
  Send("你好");
  EXPECT_TRUE(Shows(UIMenuChat::kChooseFriend));
}

TEST_F(UIMenuChatTest, TheInputIsMaskedAndCutAndEmojiAreAppended) {
  OpenFullView(UIMenuChat::kWorld);
  engine::ui::TextField& field = *chat().inputField;
  chat().OnNameInPutOver("你这个傻逼" + std::string(60, 'a'));
  // The two masked characters become two stars, so the text is 5 + 60 = 65 characters long; the
  // cut to 50 leaves 45 of the letters.
  EXPECT_EQ(field.Value(), "你这个**" + std::string(45, 'a'));
  engine::ui::Driver::Click(engine::ui::Driver::Find("Emoji Button"));
  Step();
  ASSERT_TRUE(chat().emojiObj->ActiveSelf());
  engine::ui::Driver::Click(engine::ui::Driver::Find("Emoji 3"));
  Step();
  EXPECT_EQ(field.Value(), "你这个**" + std::string(45, 'a') + "[3]") << "picked emoji are not cut";
  EXPECT_FALSE(chat().emojiObj->ActiveSelf());
}

// The room's master recruits from the world tab once per cooldown, whose seconds the button counts down; a press
// during the cooldown does not start it again. Other tabs have no recruit button.
TEST_F(UIMenuChatTest, TheMastersWorldTabRecruitsOncePerCooldown) {
  OpenFullView(UIMenuChat::kRoom);
  EXPECT_FALSE(chat().RecruitButton->ActiveSelf());
  engine::ui::Driver::Click(chat().BtnsSelect[UIMenuChat::kWorld]->GetObject());
  Step();
  ASSERT_TRUE(chat().RecruitButton->ActiveInHierarchy());
  auto& online = ServerGameConfig::ins();
  engine::ui::Driver::Click(*chat().RecruitButton);
  Step();
  EXPECT_NEAR(online.mRecruitTime, UIMenuChat::kRecruitSeconds, 0.1f);
  EXPECT_TRUE(Logged("世界招募"));
  Step(90);  // 1.5 s
  EXPECT_EQ(chat().RecruitButtonText->text, "8s");
  // A copy, because `online` refers to the live object. A restarted countdown would stand above
  // this value, one that runs on stands below it.
  float left = online.mRecruitTime;
  engine::ui::Driver::Click(*chat().RecruitButton);
  Step();
  EXPECT_LT(online.mRecruitTime, left) << "counting on, not started again";
  Step(600);
  EXPECT_LE(online.mRecruitTime, 0);
  EXPECT_EQ(chat().RecruitButtonText->text, UIMenuChat::kRecruitLabel);
}

TEST_F(UIMenuChatTest, AWorldRecruitmentsBubbleJoinsOnlyAnotherPartysLiveInvite) {
  proto::D2C_GateTeamWorldInvite invite;
  invite.set_gateteamactorid(770);
  // This key is what ties the invite to the chat line below, which carries 77 as its parameter.
  invite.set_key(77);
  MsgListener::Send(invite);
  Talk(UIMenuChat::kWorld, Card(kAmu, "阿木"), "anything", 77);
  Talk(UIMenuChat::kWorld, Card(kAmu, "阿木"), "[1]");
  OpenFullView(UIMenuChat::kWorld);
  ASSERT_EQ(chat().itemList.size(), 2u);
  UIChatListItem& recruit = *chat().itemList[0];
  UIChatListItem& plain = *chat().itemList[1];
  // The words of the push, "anything", are not shown: a recruitment has a fixed text.
  EXPECT_EQ(recruit.msg->Message(), PlayerDataManager::kRecruitmentText);
  EXPECT_TRUE(recruit.btn->GetObject().ActiveSelf());
  EXPECT_FALSE(plain.btn->GetObject().ActiveSelf());
  EXPECT_EQ(plain.msg->text, "XX") << "the emoji takes two characters' room";
  // A tap on a head opens the sender's card.
  engine::ui::Driver::Click(plain.icon->GetObject());
  Step();
  auto* card = hub().GetMenu<UIMenuOtherPlayerCard>(MenuType::OtherPlayerCard);
  ASSERT_TRUE(hub().IsOverlayMenu(card));
  EXPECT_EQ(card->friendData.accountid(), kAmu);
  card->UIResponse_Quit();
  Step(30);
  // The own recruitment joins nothing.
  Talk(UIMenuChat::kWorld, Card(kSelf, "岛主"), "mine", 77);
  // The player's own lines are kept in a list apart from those of others.
  ASSERT_EQ(chat().itemMyList.size(), 1u);
  engine::ui::Driver::Click(chat().itemMyList[0]->btn->GetObject());
  Step();
  EXPECT_FALSE(Logged("join the world recruitment"));
  // The rows keep their own copies: a new login empties the lists and the invites, the bubbles stay.
  proto::G2C_SyncPlayerData sync;
  sync.mutable_playerdata()->set_accountid(kSelf);
  sync.mutable_playerdata()->set_name("岛主");
  MsgListener::Send(sync);
  EXPECT_TRUE(data().chatWorldDatas.empty());
  EXPECT_EQ(recruit.msg->Message(), PlayerDataManager::kRecruitmentText);
  engine::ui::Driver::Click(recruit.btn->GetObject());
  Step();
  EXPECT_FALSE(Logged("join the world recruitment")) << "the invite went with the login";
  // The same old bubble works once the invite is back, so the key is looked up at the press and
  // not when the bubble is built.
  MsgListener::Send(invite);
  engine::ui::Driver::Click(recruit.btn->GetObject());
  Step();
  EXPECT_TRUE(Logged("join the world recruitment 77"));
}

}  // namespace
}  // namespace borl::test
