// Another player's card, opened from a friend row or a chat bubble: name, account id, head, the counts of
// likes, followers and followed players, and one button to follow or unfollow. The buttons change when the
// server's follow pushes arrive, not on the tap.
#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "online/bus/EventCallBack.h"
#include "online/protocol/Outer.pb.h"
#include "ui/profile/UIMenuCard.h"

namespace borl {

class UIMenuOtherPlayerCard : public UIMenuCard {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Image> otherPlayerIcon;
  engine::Ref<engine::ui::Text> otherPlayerName;
  engine::Ref<engine::ui::Text> otherPlayerFollowCount;
  engine::Ref<engine::ui::Text> otherPlayerFansCount;
  engine::Ref<engine::ui::Text> otherPlayerGetPraiseCount;
  engine::Ref<engine::ui::Text> otherPlayerID;
  engine::Ref<engine::ui::Button> followBtn;
  engine::Ref<engine::ui::Button> cancelFollowBtn;

  // --- state ---
  /// The shown player: a copy.
  proto::C_FriendData friendData;

  /// Shows `data`'s player.
  void SetData(const proto::C_FriendData& data);
  void OnClickFollowBtn();
  void OnClickCancelFollow();
  void UIResponse_Quit() { CloseCard(); }
  bool OnBackKey() override;
  /// The follow button when the player is not followed, else the unfollow button.
  void setButtonState();

  // --- pushes, while the card is enabled ---
  void SyncFriendAdd(const BusArg&) { setButtonState(); }
  void SyncFriendRemove(const BusArg&) { setButtonState(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe(bool on);

  bool subscribed_ = false;
};

}  // namespace borl
