// The friend screen: the players the local player follows and the players who follow it, one row each with the
// name, the account, whether the player is online, in a game or when last seen, and one action. Opened from the
// menu the action follows or unfollows; opened from the party room (invite mode) it invites idle online players
// to the party. The lists are the online state's; the rows change when the server's friend pushes arrive.
//
// UIFriendListItem is one row.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "online/bus/EventCallBack.h"
#include "online/protocol/Outer.pb.h"
#include "ui/hub/UIMenuBase.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

namespace borl {

class UIMenuFriend;
class UISelectButton;
class UISelectText;

class UIFriendListItem : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Text> playerName;
  engine::Ref<engine::ui::Text> playerId;
  engine::Ref<UISelectText> online;
  engine::Ref<UISelectButton> btn;

  // --- state ---
  /// The tab the row was filled for.
  int typeId = 0;
  proto::C_FriendData friendData;
  engine::Ref<UIMenuFriend> friendScreen;

  void Init(UIMenuFriend& screen, int tab, const proto::C_FriendData& data);
  void RefreshItem();
  /// The action button: invite, follow or unfollow.
  void OnClickSelect();

  /// The online line of a card: "在线", "游戏中", or how long ago an offline player was last seen, with its
  /// colour state; `nowSeconds` is the current Unix time.
  static std::pair<std::string, int> OnlineText(const proto::C_FriendData& data, int64_t nowSeconds);
};

class UIMenuFriend : public UIMenuBase {
 public:
  /// Tabs.
  static constexpr int kIdols = 0;
  static constexpr int kFans = 1;
  /// Modes of SetFriendType.
  static constexpr int kNormal = 0;
  static constexpr int kInvite = 1;

  /// Makes one row under `parent`.
  using RowTemplate = std::function<UIFriendListItem&(engine::Object& parent)>;

  // --- authored ---
  std::vector<engine::Ref<UISelectButton>> BtnsSelect;
  RowTemplate item;
  engine::Ref<engine::Object> parentList;
  engine::Ref<engine::ui::Text> txtTitle;

  // --- state ---
  int curSelectIndex = 0;
  std::vector<engine::Ref<UIFriendListItem>> itemList;

  /// Normal (0) from the menu, invite (1) from the party room; set before the screen opens.
  void SetFriendType(int typeId) { typeId_ = typeId; }
  int GetFriendType() const { return typeId_; }

  void Init() override;
  void UIResponse_Select(int index) { setSelect(index, false); }
  /// Shows tab `index`; the tab already shown only when `force`.
  void setSelect(int index, bool force);
  /// The close button.
  void UIResponse_Quit();
  /// Refreshes the first row that shows `accountId` and returns it; nullptr when none does.
  UIFriendListItem* RefreshFriend(int64_t accountId);

  // --- pushes, while the screen is enabled ---
  void SyncFriendAdd(const BusArg& message);
  void SyncFriendRemove(const BusArg& message);
  void SyncFriendPlayerState(const BusArg& message);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe(bool on);

  int typeId_ = kNormal;
  bool subscribed_ = false;
};

}  // namespace borl
