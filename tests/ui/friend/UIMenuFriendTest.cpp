// The friend screen in the real menu: the online line of a row, and the invite mode opened from the party room,
// where only idle online friends can be invited, once, and a newcomer to the party closes the screen.
#include <gtest/gtest.h>

#include "content/MenuSceneFixture.h"
#include "core/save/PlayerDataManager.h"
#include "engine/ui/Text.h"
#include "online/bus/MsgListener.h"
#include "online/protocol/Outer.pb.h"
#include "online/room/ServerGameConfig.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/room/UIMenuRoom.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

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
    card.set_lastlogintime((kNow - c.secondsAgo) * 1000);
    auto [text, colour] = UIFriendListItem::OnlineText(card, kNow);
    EXPECT_EQ(text, c.text) << c.state << " " << c.secondsAgo;
    EXPECT_EQ(colour, c.colour) << c.text;
  }
}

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
    ServerGameConfig::ins().mConnect = true;
    ServerGameConfig::ins().mLogin = true;
    Press("联机");
  }
  static proto::C_FriendData Card(int64_t account, const std::string& name, int32_t state) {
    proto::C_FriendData card;
    card.set_accountid(account);
    card.set_userid(account + 5000);
    card.set_name(name);
    card.set_playerstate(state);
    return card;
  }
  UIManager& hub() { return *UIManager::Instance(); }
  UIMenuFriend& friends() { return *hub().GetMenu<UIMenuFriend>(MenuType::Friend); }
  UIFriendListItem& Row(size_t i) { return *friends().itemList.at(i); }
  std::string Action(size_t i) { return Row(i).btn->text->text; }
};

TEST_F(FriendInviteTest, OnlyAnIdleFriendIsInvitedAndOnlyOnce) {
  Press("邀请");
  ASSERT_TRUE(hub().IsOverlayMenu(&friends()));
  EXPECT_EQ(friends().GetFriendType(), UIMenuFriend::kInvite);
  EXPECT_EQ(Action(0), "+邀请");
  EXPECT_EQ(Action(1), "无法邀请");
  Row(1).OnClickSelect();
  EXPECT_TRUE(ServerGameConfig::ins().mInviteList.empty());
  Row(0).OnClickSelect();
  EXPECT_EQ(ServerGameConfig::ins().mInviteList, std::vector<int64_t>{200});
  friends().RefreshFriend(200);
  EXPECT_EQ(Action(0), "已邀请");
}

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

TEST_F(FriendInviteTest, FromTheMenuTheRowsFollowAndUnfollow) {
  hub().GetMenu<UIMenuRoom>(MenuType::Room)->UIResponse_Close();  // back to the menu
  Step();
  Press("好友");
  ASSERT_TRUE(hub().IsOverlayMenu(&friends()));
  EXPECT_EQ(friends().GetFriendType(), UIMenuFriend::kNormal);
  EXPECT_EQ(Action(0), "取消关注");
}

}  // namespace
}  // namespace borl::test
