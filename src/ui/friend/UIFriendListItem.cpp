/*
 * Fills one row of the friend screen and acts on its clicks. Init stores the player, tab and
 * distance, hooks up the two buttons and calls RefreshItem, which derives the texts and the action
 * label. OnClickSelect does not read that label: it decides again from the tab, the screen's
 * friend type and the follow list, so the two methods must stay in step. Invites also go into the
 * list in ServerGameConfig, which RefreshItem reads back.
 */
#include "ui/friend/UIFriendListItem.h"

#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "online/login/LoginHelper.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/profile/Heads.h"
#include "ui/profile/UIMenuOtherPlayerCard.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

constexpr int32_t kIdle = PlayerDataManager::kIdleOnline;
constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kHoursPerDay = 24;
constexpr int64_t kLargestMetres = 999;
constexpr int64_t kMetresPerKilometre = 1000;

// Colour states of the online line and of the action button.
constexpr int kOffline = 0;
constexpr int kOnline = 1;
constexpr int kInGame = 2;
constexpr int kDone = 0;
constexpr int kOffer = 1;
constexpr int kUnfollow = 2;

constexpr float kUntilAnswered = -1;
constexpr float kNoticeSeconds = 3;

struct Title {
  int32_t likes;  // at least this many
  const char* text;
};

// Ordered from most likes to fewest, because the first entry reached wins.
const Title kTitles[] = {
    {1000, "举世无双"}, {500, "万众举目"}, {100, "名声在外"}, {10, "小有名气"}, {1, "初出茅庐"},
};

}  // namespace

// Idle is tested first, so another state of 0 or more means in a game, and a negative one offline.
// The login time is in milliseconds and the clock in seconds: a login 90000 s ago gives 25 whole
// hours, thus 1 day and "1天前", while half an hour gives 0 hours and "刚刚".
std::pair<std::string, int> UIFriendListItem::OnlineText(const proto::C_FriendData& data, int64_t nowSeconds) {
  if (data.playerstate() == kIdle) return {"在线", kOnline};
  if (data.playerstate() >= 0) return {"游戏中", kInGame};
  int64_t hours = (nowSeconds - data.lastlogintime() / kMillisPerSecond) / kSecondsPerHour;
  int64_t days = hours / kHoursPerDay;
  if (hours == 0) return {"刚刚", kOffline};
  if (days <= 0) return {std::to_string(hours) + "小时前", kOffline};
  return {std::to_string(days) + "天前", kOffline};
}

// Both steps cut off the fraction: 999.9 shows "999m" and 1999 shows "1km".
std::string UIFriendListItem::DistanceText(double metres) {
  auto whole = static_cast<int64_t>(metres);
  if (whole <= kLargestMetres) return std::to_string(whole) + "m";
  return std::to_string(whole / kMetresPerKilometre) + "km";
}

// 99 likes fail the entries for 1000, 500 and 100 and take the title for 10; 0 likes match no
// entry and get the fallback.
const char* UIFriendListItem::ReputationTitle(int32_t likes) {
  for (const Title& title : kTitles) {
    if (likes >= title.likes) return title.text;
  }
  return "默默无闻";
}

void UIFriendListItem::Init(UIMenuFriend& screen, int tab, const proto::C_FriendData& data, double metres) {
  friendScreen = screen;
  typeId = tab;
  friendData = data;
  distance = metres;
  // A reused row carries each handler once.
  if (auto* row = bg.TryGet()) {
    row->onClick.RemoveListener(*this, &UIFriendListItem::OnClickItem);
    row->onClick.AddListener(*this, &UIFriendListItem::OnClickItem);
  }
  if (auto* action = btn.TryGet()) {
    if (auto* button = action->GetObject().Get<engine::ui::Button>()) {
      button->onClick.RemoveListener(*this, &UIFriendListItem::OnClickSelect);
      button->onClick.AddListener(*this, &UIFriendListItem::OnClickSelect);
    }
  }
  RefreshItem();
}

void UIFriendListItem::RefreshItem() {
  if (auto* text = playerName.TryGet()) text->text = friendData.name();
  if (auto* text = playerId.TryGet()) text->text = "ID:" + std::to_string(friendData.accountid());
  if (auto* picture = icon.TryGet(); picture != nullptr && Heads::Of(friendData.avatarid()) != nullptr) {
    picture->sprite = *Heads::Of(friendData.avatarid());
  }
  if (auto* text = score.TryGet()) {
    text->text = typeId == UIMenuFriend::kNearby ? DistanceText(distance) : ReputationTitle(friendData.likecount());
  }
  if (auto* line = online.TryGet()) {
    auto [text, state] = OnlineText(friendData, MenuUI::GetTimestampSeconds());
    line->SetColorState(text, state);
  }
  UISelectButton* action = btn.TryGet();
  auto* data = PlayerDataManager::ins.TryGet();
  if (action == nullptr || data == nullptr) return;
  // On the idols tab the button stops following, so this case comes before the follow-list check,
  // which would label a followed player as done.
  if (typeId == UIMenuFriend::kIdols) {
    action->SetColorState("取消关注", kUnfollow);
  } else if (data->checkInIdols(friendData.accountid())) {
    action->SetColorState("已关注", kDone);
  } else {
    action->SetColorState("+关注", kOffer);
  }
  auto* screen = friendScreen.TryGet();
  // In invite mode the labels below replace the follow label just set, except on the search tab,
  // where the button still follows.
  if (screen == nullptr || screen->GetFriendType() != UIMenuFriend::kInvite || typeId == UIMenuFriend::kSearch) return;
  // The state comes before the invite list, so an invited player who has since entered a game or
  // gone offline shows as not invitable.
  if (friendData.playerstate() != kIdle) {
    action->SetColorState("无法邀请", kDone);
  } else if (ServerGameConfig::ins().ExistInviteList(friendData.accountid())) {
    action->SetColorState("已邀请", kDone);
  } else {
    action->SetColorState("+邀请", kOffer);
  }
}

void UIFriendListItem::OnClickSelect() {
  auto* screen = friendScreen.TryGet();
  auto* data = PlayerDataManager::ins.TryGet();
  auto hub = UIManager::Instance();
  if (screen == nullptr || data == nullptr) return;
  int64_t account = friendData.accountid();
  if (screen->GetFriendType() == UIMenuFriend::kInvite && typeId != UIMenuFriend::kSearch) {
    // Only a player online and in no game can come.
    if (friendData.playerstate() != kIdle) return;
    Reporter::Event("Friends_Lnvite");
    engine::log::Info("邀请玩家:{}", account);
    engine::log::Info("邀请玩家:{}", friendData.userid());
    auto& online = ServerGameConfig::ins();
    LoginHelper::ins().sendInviteOther(friendData.userid(), online.mMatchType);
    if (auto* action = btn.TryGet()) action->SetColorState("已邀请", kDone);
    // Lets a later RefreshItem show this player as invited, since the label set above lasts only
    // until the row is filled again.
    online.mInviteList.push_back(account);
    return;
  }
  if (typeId == UIMenuFriend::kIdols) {
    // The removal waits in the toast's callback. It captures the account by value, so the question
    // keeps its player even if the row is refilled meanwhile.
    if (hub)
      hub->ShowToast(ToastType::Tips3, "确定取消关注吗？", kUntilAnswered,
                     [account] { LoginHelper::ins().RemoveFriend(account); });
    return;
  }
  if (account == data->roleData.AccountID) {
    if (hub) hub->ShowToast(ToastType::Tips2, "无法关注自己！", kNoticeSeconds);
    return;
  }
  // Matches the "已关注" label: a player already followed gets no second request.
  if (data->checkInIdols(account)) return;
  Reporter::Event("Friends_Follow", "5");
  LoginHelper::ins().MakeFriend(account);
}

void UIFriendListItem::OnClickItem() {
  engine::log::Info("{}", friendData.accountid());
  auto hub = UIManager::Instance();
  // The menu map is checked first, so a hub without this card is not asked for it.
  if (!hub || hub->menus.count(UIMenuBase::MenuType::OtherPlayerCard) == 0) return;
  auto* card = hub->GetMenu<UIMenuOtherPlayerCard>(UIMenuBase::MenuType::OtherPlayerCard);
  if (card == nullptr) return;
  hub->AddOverlayMenu(card);
  card->SetData(friendData);
}

}  // namespace borl
