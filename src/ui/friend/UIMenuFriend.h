// The friend screen: the players the local player follows, its followers, the players nearby and the result
// of a search by name or account id, one row each. Opened from the menu a row follows or unfollows; opened
// from the party room (invite mode) it invites idle online players to the party, and the nearby tab is not
// offered. The follow lists are the online state's and change with the server's friend pushes; the nearby list
// and the search result are asked of the server by the screen, and a reply that comes after the tab changed or
// the screen closed is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "online/bus/EventCallBack.h"
#include "online/protocol/Outer.pb.h"
#include "ui/friend/UIFriendListItem.h"
#include "ui/hub/UIMenuBase.h"

namespace engine {
class Object;
}

namespace borl {

class UIMenuFindFriend;
class UISelectButton;

class UIMenuFriend : public UIMenuBase {
 public:
  /// Tabs.
  static constexpr int kIdols = 0;
  static constexpr int kFans = 1;
  static constexpr int kNearby = 2;
  static constexpr int kSearch = 3;
  /// Modes of SetFriendType.
  static constexpr int kNormal = 0;
  static constexpr int kInvite = 1;
  /// Seconds between two world recruitments.
  static constexpr float kRecruitSeconds = 10;
  static constexpr const char* kLocationSettings = "android.settings.LOCATION_SOURCE_SETTINGS";

  /// Makes one row under `parent`.
  using RowTemplate = std::function<UIFriendListItem&(engine::Object& parent)>;

  // --- authored ---
  /// The four tab buttons, in tab order.
  std::vector<engine::Ref<UISelectButton>> BtnsSelect;
  RowTemplate item;
  engine::Ref<engine::Object> parentList;
  engine::Ref<UIMenuFindFriend> findFriend;
  engine::Ref<engine::ui::Text> txtTitle;
  engine::Ref<engine::Object> RecruitButton;

  // --- state ---
  int curSelectIndex = 0;
  std::vector<engine::Ref<UIFriendListItem>> itemList;

  /// Normal (0) from the menu, invite (1) from the party room; set before the screen opens.
  void SetFriendType(int typeId);
  int GetFriendType() const { return typeId_; }

  void Init() override;
  void Cleanup() override;
  void UIResponse_Select(int index) { setSelect(index, false); }
  /// The search button: the search panel opens.
  void UIResponse_AddFriend();
  /// The recruit button: a world recruitment, at most one every kRecruitSeconds.
  void UIResponse_Recruit();
  /// Shows tab `index`; the tab already shown only when `force`.
  void setSelect(int index, bool force);
  /// The close button: from the search result back to the tabs, else the screen closes.
  void UIResponse_Quit();
  bool OnBackKey() override;
  /// Asks the server for players named `userName` or with that account id, and shows them on the search tab.
  void setFindFriendResult(const std::string& userName);
  /// Asks the server for the players nearby and shows them on the nearby tab.
  void setFindNearFriendResult();
  /// Refreshes the first shown row of `accountId` and returns it; nullptr when no shown row has it.
  UIFriendListItem* RefreshFriend(int64_t accountId);

  // --- pushes, while the screen is enabled ---
  void SyncFriendAdd(const BusArg& message);
  void SyncFriendRemove(const BusArg& message);
  void SyncFriendPlayerState(const BusArg& message);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Subscribe(bool on);
  /// Shows the tab buttons of the normal tabs: the search tab's never, the nearby tab's not in invite mode.
  void ShowNormalTabs();
  /// Row `j`, made when the pool is shorter, shown and filled.
  void FillRow(size_t j, int tab, const proto::C_FriendData& data, double metres);
  /// A reply is still wanted: the screen is open and its tab has not changed since request `serial`.
  bool Wants(uint64_t serial, int tab) const;
  /// The location service is off: the player is offered the phone's settings.
  void OfferLocationSettings();

  int typeId_ = kNormal;
  bool subscribed_ = false;
  /// Counts the tab changes and requests, so that a late reply knows it is no longer wanted.
  uint64_t serial_ = 0;
};

}  // namespace borl
