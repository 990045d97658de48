// The online party room: the one screen that lives on the hub's full-screen stack. It lists the party's members
// (the room's owner always first), lets the master start the match, invite friends, recruit strangers (random
// idle players here, anyone online from the world tab of the chat that the room opens) and kick members, shows the
// others a waiting note, and keeps the online room state in step with the match room's pushes while it is shown.
// Closing it leaves the party; a match start closes it and keeps the party.
//
// UIPlayerInfoItem is one member row.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "online/bus/EventCallBack.h"
#include "ui/hub/UIMenuBase.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class UIPlayerInfoItem : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Text> playerName;
  /// The mark of the party's master.
  engine::Ref<engine::ui::Image> imgMaster;
  /// The kick button.
  engine::Ref<engine::Object> button;

  /// The online account of the member shown.
  int64_t AccountId = 0;

  /// Shows member `accountId` called `name`. The master sees its own mark and a kick button on every other row;
  /// a member sees no kick buttons and the mark on the room owner's row.
  void Init(int64_t accountId, const std::string& name);
  /// The kick button: tells the party that this member is out.
  void OnClickBtn();

  /// What a row shows for a member: its name, or its account for one who has not chosen a name yet.
  static std::string ShownName(int64_t accountId, const std::string& name) {
    return name.empty() ? "玩家" + std::to_string(accountId) : name;
  }
};

class UIMenuRoom : public UIMenuBase {
 public:
  /// Seconds the tips panel stays before it closes itself, and of its zoom in and out.
  static constexpr float kTipsSeconds = 3;
  static constexpr float kTipsZoomSeconds = 0.25f;
  /// Players a room recruitment asks the server for.
  static constexpr int32_t kRecruitCount = 10;
  /// Where the chat's bar goes: anchored bottom right, beside the member panel.
  static constexpr int kChatAnchor = 2;
  static constexpr float kChatX = -220;
  static constexpr float kChatY = 60;

  // --- authored ---
  engine::Ref<engine::Object> btnStart;
  engine::Ref<engine::Object> btnFriend;
  engine::Ref<engine::Object> btnRecruit;
  /// The waiting note of the members who are not the master.
  engine::Ref<engine::Object> waitObj;
  /// The member rows; row 0 holds the room's owner. At least as many as a room has members.
  std::vector<engine::Ref<UIPlayerInfoItem>> infoItem;
  engine::Ref<engine::Object> tipsShow;

  // --- state ---
  /// The tips panel's pending close.
  engine::RoutineHandle autoClose;

  void Init() override;
  /// Back on top of the stack: the rows again.
  void Resume() override;
  /// Leaves the room: the chat, the party and the match lobby, then shows the name entry.
  void UIResponse_Close() override;

  // --- buttons ---
  void OnClickStart();
  void OnClickFriend();
  void OnClickRecruit();
  void OnClickTips();

  /// The member rows from the lobby's owner and the party list; members beyond the rows are not shown.
  void InitPlayerInfo();
  /// The master's start once the server has chosen the map: the room closes, the saved run of the party's size
  /// is loaded, and every lobby slot gets the start.
  void startGame();
  /// The match start was refused or could not be sent: the loading curtain lifts and the room stays.
  void OnStartRefused();

  // --- pushes, while the screen is enabled ---
  void GamerEnterRoom(const BusArg& message);
  void GamerJoinRoom(const BusArg& message);
  void SyncGamerState(const BusArg& message);
  void ModeVoteResult(const BusArg& message);
  void SyncTeam(const BusArg& message);
  void MapChange(const BusArg& message);
  void SyncPlayerJoinGateTeam(const BusArg& message);
  void SyncPlayerLeaveGateTeam(const BusArg& message);
  void SyncGateTeamDismiss(const BusArg& message);

  /// The question asked before a saved party run of `members` players is continued.
  static std::string LoadQuestion(int members);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Subscribe(bool on);
  /// Shows the loading curtain and asks the server to start the party's match.
  void RequestMatch();
  /// Pops the room off the stack without leaving the party, and closes the chat.
  void CloseKeepingParty();
  engine::Routine AutoCloseTips(float seconds);

  bool subscribed_ = false;
};

}  // namespace borl
