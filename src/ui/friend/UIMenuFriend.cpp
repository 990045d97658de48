#include "ui/friend/UIMenuFriend.h"

#include <utility>

#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/Text.h"
#include "online/bus/MsgListener.h"
#include "online/login/LoginHelper.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

constexpr int32_t kIdle = PlayerDataManager::kIdleOnline;
constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kHoursPerDay = 24;

// Colour states of the online line and of the action button.
constexpr int kOffline = 0;
constexpr int kOnline = 1;
constexpr int kInGame = 2;
constexpr int kDone = 0;
constexpr int kOffer = 1;
constexpr int kUnfollow = 2;

constexpr float kUntilAnswered = -1;
constexpr float kNoticeSeconds = 3;

PlayerDataManager* Data() {
  return PlayerDataManager::ins.TryGet();
}

template <class M>
const M* Pushed(const BusArg& message) {
  const M* const* typed = std::any_cast<const M*>(&message);
  return typed != nullptr ? *typed : nullptr;
}

}  // namespace

// --- one row ---

std::pair<std::string, int> UIFriendListItem::OnlineText(const proto::C_FriendData& data, int64_t nowSeconds) {
  if (data.playerstate() == kIdle) return {"在线", kOnline};
  if (data.playerstate() >= 0) return {"游戏中", kInGame};
  int64_t hours = (nowSeconds - data.lastlogintime() / kMillisPerSecond) / kSecondsPerHour;
  int64_t days = hours / kHoursPerDay;
  if (hours == 0) return {"刚刚", kOffline};
  if (days <= 0) return {std::to_string(hours) + "小时前", kOffline};
  return {std::to_string(days) + "天前", kOffline};
}

void UIFriendListItem::Init(UIMenuFriend& screen, int tab, const proto::C_FriendData& data) {
  friendScreen = screen;
  typeId = tab;
  friendData = data;
  RefreshItem();
}

void UIFriendListItem::RefreshItem() {
  if (auto* text = playerName.TryGet()) text->text = friendData.name();
  if (auto* text = playerId.TryGet()) text->text = "ID:" + std::to_string(friendData.accountid());
  if (auto* line = online.TryGet()) {
    auto [text, state] = OnlineText(friendData, MenuUI::GetTimestampSeconds());
    line->SetColorState(text, state);
  }
  UISelectButton* action = btn.TryGet();
  auto* data = Data();
  if (action == nullptr || data == nullptr) return;
  if (typeId == UIMenuFriend::kIdols) {
    action->SetColorState("取消关注", kUnfollow);
  } else if (data->checkInIdols(friendData.accountid())) {
    action->SetColorState("已关注", kDone);
  } else {
    action->SetColorState("+关注", kOffer);
  }
  auto* screen = friendScreen.TryGet();
  if (screen == nullptr || screen->GetFriendType() != UIMenuFriend::kInvite) return;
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
  auto* data = Data();
  auto hub = UIManager::Instance();
  if (screen == nullptr || data == nullptr) return;
  int64_t account = friendData.accountid();
  if (screen->GetFriendType() == UIMenuFriend::kInvite) {
    // Only a player online and in no game can come.
    if (friendData.playerstate() != kIdle) return;
    Reporter::Event("Friends_Lnvite");
    engine::log::Info("邀请玩家:{}", account);
    engine::log::Info("邀请玩家:{}", friendData.userid());
    auto& online = ServerGameConfig::ins();
    LoginHelper::ins().sendInviteOther(friendData.userid(), online.mMatchType);
    if (auto* action = btn.TryGet()) action->SetColorState("已邀请", kDone);
    online.mInviteList.push_back(account);
    return;
  }
  if (typeId == UIMenuFriend::kIdols) {
    if (hub)
      hub->ShowToast(ToastType::Tips3, "确定取消关注吗？", kUntilAnswered,
                     [account] { LoginHelper::ins().RemoveFriend(account); });
    return;
  }
  if (account == data->roleData.AccountID) {
    if (hub) hub->ShowToast(ToastType::Tips2, "无法关注自己！", kNoticeSeconds);
    return;
  }
  if (data->checkInIdols(account)) return;
  Reporter::Event("Friends_Follow", "5");
  LoginHelper::ins().MakeFriend(account);
}

// --- the screen ---

void UIMenuFriend::OnEnable() {
  Subscribe(true);
}

void UIMenuFriend::OnDisable() {
  Subscribe(false);
}

void UIMenuFriend::Subscribe(bool on) {
  if (on == subscribed_) return;
  subscribed_ = on;
  const std::pair<ListenerType, void (UIMenuFriend::*)(const BusArg&)> handlers[] = {
      {ListenerType::D2C_SyncFriendAdd, &UIMenuFriend::SyncFriendAdd},
      {ListenerType::D2C_SyncFriendRemove, &UIMenuFriend::SyncFriendRemove},
      {ListenerType::D2C_SyncFriendPlayerState, &UIMenuFriend::SyncFriendPlayerState},
  };
  for (auto [key, handler] : handlers) {
    if (on) {
      MsgListener::AddListener(key, EventCallBack<BusArg>(*this, handler));
    } else {
      MsgListener::RemoveListener(key, EventCallBack<BusArg>(*this, handler));
    }
  }
}

void UIMenuFriend::Init() {
  Reporter::Event("UI_Open", "Friends");
  ZoomInWrapper();
  curSelectIndex = kIdols;
  setSelect(kIdols, true);
}

void UIMenuFriend::setSelect(int index, bool force) {
  if (index == curSelectIndex && !force) return;
  curSelectIndex = index;
  if (auto* title = txtTitle.TryGet()) title->text = "声望";
  for (size_t i = 0; i < BtnsSelect.size(); ++i) {
    if (auto* tab = BtnsSelect[i].TryGet()) tab->SetState(static_cast<int>(i) == index ? 1 : 0);
  }
  for (auto& row : itemList) {
    if (row) row->GetObject().SetActive(false);
  }
  auto* data = Data();
  engine::Object* parent = parentList.TryGet();
  if (data == nullptr) return;
  const auto& list = index == kIdols ? data->friendIdolsData : data->friendFansData;
  for (size_t j = 0; j < list.size(); ++j) {
    if (j == itemList.size()) {
      if (!item || parent == nullptr) return;
      itemList.emplace_back(&item(*parent));
    }
    UIFriendListItem* row = itemList[j].TryGet();
    if (row == nullptr) continue;
    row->GetObject().SetActive(true);
    row->Init(*this, index, list[j]);
  }
}

void UIMenuFriend::UIResponse_Quit() {
  UIMenuBase::UIResponse_Close();
}

UIFriendListItem* UIMenuFriend::RefreshFriend(int64_t accountId) {
  auto* data = Data();
  for (auto& ref : itemList) {
    UIFriendListItem* row = ref.TryGet();
    if (row == nullptr || row->friendData.accountid() != accountId) continue;
    // The row shows the list's current card of that player.
    if (data != nullptr) {
      if (const proto::C_FriendData* card = data->getFriend(accountId, row->typeId == kFans)) row->friendData = *card;
    }
    row->RefreshItem();
    return row;
  }
  return nullptr;
}

void UIMenuFriend::SyncFriendAdd(const BusArg& message) {
  if (const auto* msg = Pushed<proto::D2C_SyncFriendAdd>(message)) RefreshFriend(msg->cfrienddata().accountid());
}

void UIMenuFriend::SyncFriendRemove(const BusArg& message) {
  const auto* msg = Pushed<proto::D2C_SyncFriendRemove>(message);
  if (msg == nullptr) return;
  UIFriendListItem* row = RefreshFriend(msg->accountid());
  if (row == nullptr) return;
  auto* data = Data();
  bool stillFan = curSelectIndex == kFans && data != nullptr && data->getFriend(msg->accountid(), true) != nullptr;
  if (!stillFan) row->GetObject().SetActive(false);
}

void UIMenuFriend::SyncFriendPlayerState(const BusArg& message) {
  if (const auto* msg = Pushed<proto::D2C_SyncFriendPlayerState>(message)) RefreshFriend(msg->accountid());
}

}  // namespace borl
