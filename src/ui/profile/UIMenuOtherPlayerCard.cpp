/*
 * Shows another player's data on the card and keeps the follow and unfollow buttons in step with
 * the local idol list. SetData stores the player and fills the texts and head; the button handlers
 * then act on the stored account. A tap only sends a request through LoginHelper. While the card
 * is enabled, the friend-add and friend-remove events run setButtonState, which asks
 * PlayerDataManager again which button applies.
 */
#include "ui/profile/UIMenuOtherPlayerCard.h"

#include "core/save/PlayerDataManager.h"
#include "online/bus/MsgListener.h"
#include "online/login/LoginHelper.h"
#include "platform/analytics/Reporter.h"
#include "ui/hub/UIManager.h"
#include "ui/profile/Heads.h"

namespace borl {

namespace {

constexpr float kUntilAnswered = -1;
constexpr float kNoticeSeconds = 3;

}  // namespace

void UIMenuOtherPlayerCard::OnEnable() {
  Subscribe(true);
}

void UIMenuOtherPlayerCard::OnDisable() {
  Subscribe(false);
}

void UIMenuOtherPlayerCard::Subscribe(bool on) {
  // Repeated calls with the same state do nothing, so a second enable cannot register the
  // callbacks twice.
  if (on == subscribed_) return;
  subscribed_ = on;
  // Both branches build the same pair from this object and its methods, so a removal names the
  // same listeners that the add did.
  EventCallBack<BusArg> added(*this, &UIMenuOtherPlayerCard::SyncFriendAdd);
  EventCallBack<BusArg> removed(*this, &UIMenuOtherPlayerCard::SyncFriendRemove);
  if (on) {
    MsgListener::AddListener(ListenerType::D2C_SyncFriendAdd, added);
    MsgListener::AddListener(ListenerType::D2C_SyncFriendRemove, removed);
  } else {
    MsgListener::RemoveListener(ListenerType::D2C_SyncFriendAdd, added);
    MsgListener::RemoveListener(ListenerType::D2C_SyncFriendRemove, removed);
  }
}

void UIMenuOtherPlayerCard::SetData(const proto::C_FriendData& data) {
  // Stored before setButtonState runs, because that method takes the account from friendData.
  friendData = data;
  if (auto* text = otherPlayerName.TryGet()) text->text = data.name();
  if (auto* text = otherPlayerID.TryGet()) text->text = "用户ID：" + std::to_string(data.accountid());
  if (auto* text = otherPlayerGetPraiseCount.TryGet()) text->text = std::to_string(data.likecount());
  if (auto* text = otherPlayerFansCount.TryGet()) text->text = std::to_string(data.fanscount());
  if (auto* text = otherPlayerFollowCount.TryGet()) text->text = std::to_string(data.idolcount());
  auto* icon = otherPlayerIcon.TryGet();
  // An avatar id without a sprite leaves the icon as it was.
  if (const engine::ui::Sprite* head = Heads::Of(data.avatarid()); icon != nullptr && head != nullptr) {
    icon->sprite = *head;
  }
  setButtonState();
}

void UIMenuOtherPlayerCard::setButtonState() {
  auto* follow = followBtn.TryGet();
  auto* unfollow = cancelFollowBtn.TryGet();
  // Both buttons are hidden first, so at most one ends up visible whatever was shown before.
  // Without a data manager the player counts as not followed.
  if (follow != nullptr) follow->GetObject().SetActive(false);
  if (unfollow != nullptr) unfollow->GetObject().SetActive(false);
  auto* data = PlayerDataManager::ins.TryGet();
  bool followed = data != nullptr && data->checkInIdols(friendData.accountid());
  if (followed && unfollow != nullptr) unfollow->GetObject().SetActive(true);
  if (!followed && follow != nullptr) follow->GetObject().SetActive(true);
}

void UIMenuOtherPlayerCard::OnClickFollowBtn() {
  auto* data = PlayerDataManager::ins.TryGet();
  if (data == nullptr) return;
  int64_t account = friendData.accountid();
  // The player's own account is answered with a notice and no request is sent.
  if (account == data->roleData.AccountID) {
    if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips2, "无法关注自己！", kNoticeSeconds);
    return;
  }
  if (data->checkInIdols(account)) return;
  Reporter::Event("Friends_Follow", "2");
  LoginHelper::ins().MakeFriend(account);
}

void UIMenuOtherPlayerCard::OnClickCancelFollow() {
  auto hub = UIManager::Instance();
  if (!hub) return;
  // The account is copied into the callback, so the answer applies to the player that was asked
  // about even if the card shows another one by then.
  int64_t account = friendData.accountid();
  hub->ShowToast(ToastType::Tips3, "确定取消关注吗？", kUntilAnswered,
                 [account] { LoginHelper::ins().RemoveFriend(account); });
}

bool UIMenuOtherPlayerCard::OnBackKey() {
  UIResponse_Quit();
  return true;
}

}  // namespace borl
