// The main menu of the scene "Menu": the bookkeeping of each menu start (first start, the sign-in day count,
// the questionnaire clock, the automatic sign-in popup), the version line, and the buttons that open the
// other screens and start a game: a local run in a mode, a new run through the lobby, or the online party.
//
// The first start's bookkeeping runs once a process; a menu shown again after a match only reports the return.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Calendar.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {

class MenuCamera;

class MenuUI : public engine::Component {
 public:
  static inline engine::Ref<MenuUI> ins;
  /// Set by the process's first menu start.
  static inline bool isFirst = false;
  /// Set when the questionnaire has been offered in this process.
  static inline bool questionOffered = false;

  /// Seconds of pet food time given at every first menu start of a process.
  static constexpr float kPetFoodTime = 600;
  /// Seconds taken off the day stamp: the offset of a clock eight hours ahead of UTC.
  static constexpr int64_t kDayStampShift = 28800;

  // --- authored ---
  engine::Ref<engine::Object> mainUi;
  engine::Ref<engine::Object> mainUiBg;
  engine::Ref<engine::Object> lobbyUi;
  engine::Ref<engine::Object> startBtn;
  engine::Ref<engine::ui::Text> version;
  engine::Ref<MenuCamera> menuCam;
  /// Opens the daily sign-in; absent while the game has no sign-in screen.
  engine::Ref<engine::ui::Button> QianDaoBtn;
  /// The player's head and name on the menu: the button that opens the own card.
  engine::Ref<engine::ui::Image> myHead;
  engine::Ref<engine::ui::Text> myName;

  // --- read at the menu start ---
  engine::DateTime signData, today, Frist;

  // --- buttons ---
  /// A local run in a mode (0 survival, 1 versus, 2 creative): the saved run of that mode when there is one,
  /// else a new run.
  void OnClickModeStart(int mode);
  /// A new local run set up in the lobby.
  void OnClickNewGame();
  /// The lobby's start button: a new run with the lobby's rows and seed.
  void OnClickLobbyStart();
  /// The online party: the room at once when logged in, else a login first; offline without a realm address.
  void OnClickNetWork();
  void OnEnterNetWorkUI();
  void OnClickRank();
  void OnClickFeedback();
  void OnClickDailyAttendance();
  void OnClickPet();
  /// The page of the desktop client's achievements.
  void OnClickAchievement();
  void OnClickFriend();
  /// The head button: the player's own card.
  void OnClickMyCard();
  void OnClickSettings();
  void ContinueLobby();
  void StartLobby();
  void LeaveGame();
  void OnClickPrivacy();
  void StartGame() {}
  void JoinLobby();
  void LeaveLobby();

  /// The first menu start's bookkeeping.
  void LoginOK();
  /// The player's online data has arrived: the loading curtain goes, and an account without a name is asked
  /// for one.
  void RoleInit();
  engine::Routine ShowQuestion();

  // --- time stamps ---
  static int64_t GetTimestampSeconds();
  static int64_t GetTimestampDaySeconds();
  std::string GetSignData() const;
  std::string GetFristSign() const;
  static bool IsOneDay(const engine::DateTime& t1, const engine::DateTime& t2);

  /// The save slot of a mode's local run.
  static int SaveSlotOf(int mode) { return mode * 100 + 100; }
  /// Only the main panel shows: no lobby, no screen and no match loading. The back key asks to quit only here.
  bool IsBare() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void OpenOverlay(UIMenuBase::MenuType type);
  /// The head button shows the profile's head and name.
  void ShowMyHead();
  /// The player's own lobby and the room screen of the online party.
  void EnterRoom();
  /// EnterRoom once the login's player-data push is in: now, or when it arrives.
  void EnterRoomWithPlayerData();
  void PressSignIn();
  /// A new run in `mode`, unless the mode is locked or the start bonus finishes the start.
  void StartNewRun(int mode, bool inLobby);
  void ShowLobbyPanel(bool show);
  /// The lobby rows' mode, friendly fire, difficulty and seed become the choices a new match is made from.
  void TakeLobbyChoices();
};

}  // namespace borl
