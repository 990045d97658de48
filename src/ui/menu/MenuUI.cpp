#include "ui/menu/MenuUI.h"

#include <chrono>

#include <fmt/format.h>

#include "core/config/ConfigDyncmicClient.h"
#include "core/config/DevConfig.h"
#include "core/match/NetworkController.h"
#include "core/save/PlayerDataManager.h"
#include "engine/input/Input.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "net/lobby/SteamLobby.h"
#include "net/lobby/SteamManager.h"
#include "online/login/SceneGameLogin.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "platform/sdk/SDK.h"
#include "presentation/effects/PPController.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/menu/MenuCamera.h"
#include "ui/menu/SignInDays.h"
#include "ui/profile/Heads.h"
#include "ui/profile/UIMenuPlayerInfo.h"
#include "ui/save/UIMenuBornAd.h"
#include "ui/save/UIMenuSave.h"
#include "ui/settings/UIMenuSettings.h"

namespace borl {
namespace {

using MenuType = UIMenuBase::MenuType;

constexpr const char* kOnlinePrefix = "Net_";
constexpr int kQuestionClockStarted = 2;
constexpr int kQuestionAnswered = 2;
constexpr float kQuestionDelay = 0.5f;
constexpr int kVersus = 1;
constexpr const char* kNoServer = "没有设置联机服务器，只能单人游戏";
constexpr float kNoServerSeconds = 3;

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

/// Opens the local player's one-member lobby and prepares the run of `slot` (0: a fresh run record).
void OpenOwnLobby(int slot) {
  auto* data = PlayerDataManager::ins.TryGet();
  if (data == nullptr) return;
  data->StartLobby();
  data->Load(slot);
}

std::string NowText() {
  return SignInDays::ToText(engine::Calendar::Now());
}

/// A local game starts: a login running for the online button no longer opens the room when it ends.
void AbandonLogin() {
  if (auto* login = SceneGameLogin::ins.TryGet()) login->Abandon();
}

}  // namespace

// --- the menu start ---

void MenuUI::OnStart() {
  ins = this;
  Reporter::Event("UI_Open", "Main_Scene");
  auto& online = ServerGameConfig::ins();
  if (isFirst) {
    Reporter::Event("Main_Return");
    if (!online.mLogin && !online.mReConnect && !online.mConnecting) online.mReConnect = true;
    // The questionnaire is offered once a process, on the first return from a match made while logged in.
    if (online.mLogin && !questionOffered) {
      questionOffered = true;
      StartRoutine(ShowQuestion());
    }
  } else {
    isFirst = true;
    Reporter::Event("Main_First");
    if (Store().GetInt("UIQuestionStart") != kQuestionClockStarted) {
      Store().SetInt("UIQuestionStart", kQuestionClockStarted);
      Store().SetInt("UIQuestionStartTime", static_cast<int>(GetTimestampSeconds()));
      Store().SetInt("UIQuestionStartDay", static_cast<int>(GetTimestampDaySeconds()));
    }
    LoginOK();
  }
  if (lobbyUi) lobbyUi->SetActive(false);
  if (PPController::Instance) PPController::Instance->Reset();
  if (version) version->text = DevConfig::VersionText();
}

void MenuUI::LoginOK() {
  engine::log::Info("登录成功");
  // Run once the player's online data has arrived.
  if (auto* data = PlayerDataManager::ins.TryGet())
    data->callback = [self = engine::Ref<MenuUI>(this)] {
      if (self) self->RoleInit();
    };
  auto& store = Store();
  if (store.GetInt("Frist") == 0) {
    store.SetInt("PetFood", 0);
    store.SetString("FristSign", NowText());
    store.SetString("signData", NowText());
    store.SetInt("Frist", 1);
    PressSignIn();
  }
  Frist = SignInDays::Parse(GetFristSign()).value_or(engine::Calendar::Now());
  today = engine::Calendar::Now();
  signData = SignInDays::Parse(GetSignData()).value_or(SignInDays::Earliest());
  store.SetInt("DiJiRi", SignInDays::DaysSince(Frist, today));
  store.SetFloat("PetFoodTime", kPetFoodTime);
  if (!IsOneDay(signData, today) && store.GetInt("SignInToComplete") != 1) {
    PressSignIn();
    store.SetString("signData", NowText());
  }
  // The run's first login, in the background: when it fails the game stays offline without a word.
  if (auto* login = SceneGameLogin::ins.TryGet()) login->Login();
}

void MenuUI::PressSignIn() {
  if (QianDaoBtn) QianDaoBtn->onClick.Invoke();
}

void MenuUI::RoleInit() {
  auto hub = UIManager::Instance();
  if (!hub) return;
  hub->SetLoadingUI(false);
  auto* data = PlayerDataManager::ins.TryGet();
  if (data == nullptr || !data->roleData.Name.empty() || hub->menus.count(MenuType::PlayerInfo) == 0) return;
  if (auto* info = hub->GetMenu<UIMenuPlayerInfo>(MenuType::PlayerInfo)) {
    info->SetTypeId(UIMenuPlayerInfo::kEditable);
    hub->AddOverlayMenu(info);
  }
}

engine::Routine MenuUI::ShowQuestion() {
  co_await engine::Seconds(kQuestionDelay);
  if (Store().GetInt("UIQuestion") != kQuestionAnswered) OpenOverlay(MenuType::Question);
}

// --- time stamps ---

int64_t MenuUI::GetTimestampSeconds() {
  return engine::Calendar::NowMillis() / 1000;
}

int64_t MenuUI::GetTimestampDaySeconds() {
  // The local date counted from the epoch's date as if it were a UTC date, so that the shift turns it into the
  // Unix time of the local midnight on a clock eight hours ahead of UTC.
  engine::DateTime today = engine::Calendar::Now();
  std::chrono::sys_days date{std::chrono::year{today.year} / std::chrono::month{static_cast<unsigned>(today.month)} /
                             std::chrono::day{static_cast<unsigned>(today.day)}};
  return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count() - kDayStampShift;
}

std::string MenuUI::GetSignData() const {
  return Store().GetString("signData", SignInDays::ToText(SignInDays::Earliest()));
}

std::string MenuUI::GetFristSign() const {
  return Store().GetString("FristSign", NowText());
}

bool MenuUI::IsOneDay(const engine::DateTime& t1, const engine::DateTime& t2) {
  return SignInDays::IsOneDay(t1, t2);
}

// --- starting a game ---

void MenuUI::OnClickModeStart(int mode) {
  AbandonLogin();
  auto& online = ServerGameConfig::ins();
  online.mRemoteMode = false;
  online.mEvent.clear();
  if (auto lobby = LobbySettings::Instance; lobby && lobby->gamemodeSetting)
    lobby->gamemodeSetting->UpdateSetting(mode);
  // The match takes its settings from the lobby's rows, the mode row now showing this mode.
  TakeLobbyChoices();
  int slot = SaveSlotOf(mode);
  if (Store().Has(fmt::format("playerSaveTime{}", slot))) {
    // The saved run continues whatever the lock of its mode, with the settings it was saved with.
    OpenOwnLobby(slot);
    auto* data = PlayerDataManager::ins.TryGet();
    if (data != nullptr && data->IsLoadGame()) {
      if (auto lobby = SteamLobby::Instance) lobby->StartGame(true);
      return;
    }
    // The slot could not be read: a new run starts in its place.
    if (auto lobby = SteamLobby::Instance) lobby->StartGame(false);
    return;
  }
  StartNewRun(mode, false);
}

void MenuUI::OnClickLobbyStart() {
  auto lobby = LobbySettings::Instance;
  if (!lobby) return;
  TakeLobbyChoices();
  StartNewRun(static_cast<int>(lobby->GameMode()), true);
}

void MenuUI::TakeLobbyChoices() {
  auto lobby = LobbySettings::Instance;
  auto match = SteamLobby::Instance;
  if (!lobby || !match) return;
  match->choices = {lobby->GameMode(), lobby->FriendlyFire(), lobby->Difficulty(), lobby->SeedText()};
}

void MenuUI::StartNewRun(int mode, bool inLobby) {
  if (PlayerDataManager::IsLockedMode(mode)) return;
  auto hub = UIManager::Instance();
  // The start-bonus screen finishes the start; a game without that screen starts the run here, so that the
  // start button never does nothing.
  bool bonusScreen = hub && hub->menus.count(MenuType::BornAd) != 0;
  if (ConfigDyncmicClient::ins.openInitGameAd && bonusScreen) {
    if (auto* bonus = hub->GetMenu<UIMenuBornAd>(MenuType::BornAd)) {
      bonus->SetType(mode);
      hub->AddOverlayMenu(bonus);
      return;
    }
  }
  // The lobby screen has opened the lobby already.
  if (!inLobby) {
    if (auto* data = PlayerDataManager::ins.TryGet()) data->StartLobby();
  }
  if (auto* data = PlayerDataManager::ins.TryGet()) data->Load(PlayerDataManager::kNewRun);
  if (auto lobby = SteamLobby::Instance) lobby->StartGame(false);
}

void MenuUI::OnClickNewGame() {
  AbandonLogin();
  auto& online = ServerGameConfig::ins();
  online.mRemoteMode = false;
  online.mEvent.clear();
  StartLobby();
  ShowLobbyPanel(true);
  JoinLobby();
}

void MenuUI::StartLobby() {
  OpenOwnLobby(PlayerDataManager::kNewRun);
  Reporter::Event("UI_Open", "Mode");
}

void MenuUI::LeaveGame() {
  // Leaving the lobby closes its visuals, which bring the main menu back.
  if (auto* platform = SteamManager::Instance.TryGet()) platform->leaveLobby();
  if (startBtn) startBtn->SetActive(false);
}

void MenuUI::OnClickNetWork() {
  if (PlayerDataManager::IsLockedMode(kVersus)) return;
  const auto& online = ServerGameConfig::ins();
  if (online.mConnect && online.mLogin) {
    EnterRoom();
    return;
  }
  auto hub = UIManager::Instance();
  auto* login = SceneGameLogin::ins.TryGet();
  if (login == nullptr || !SceneGameLogin::HasRealm()) {
    if (hub) hub->ShowToast(ToastType::Tips2, kNoServer, kNoServerSeconds);
    return;
  }
  // Logged in first; the room opens once the player's online data has arrived, under the loading cover.
  if (hub) hub->SetLoadingUI(true);
  login->startLogin([self = engine::Ref<MenuUI>(this)] {
    if (self) self->EnterRoomWithPlayerData();
  });
  login->Login();
}

void MenuUI::EnterRoomWithPlayerData() {
  auto enter = [self = engine::Ref<MenuUI>(this)] {
    if (!self) return;
    self->RoleInit();
    self->EnterRoom();
  };
  if (auto* login = SceneGameLogin::ins.TryGet()) login->WhenPlayerData(enter);
}

void MenuUI::EnterRoom() {
  ServerGameConfig::ins().mRemoteMode = true;
  if (auto* data = PlayerDataManager::ins.TryGet()) data->StartLobby();
  OnEnterNetWorkUI();
}

void MenuUI::OnEnterNetWorkUI() {
  auto& online = ServerGameConfig::ins();
  online.mRemoteMode = true;
  online.mEvent = kOnlinePrefix;
  // Members other than the room's host never save.
  if (auto* data = PlayerDataManager::ins.TryGet()) {
    data->Load(PlayerDataManager::kNewRun);
    data->canSaveGame = false;
  }
  auto hub = UIManager::Instance();
  if (!hub) return;
  UIMenuBase* room = hub->GetMenu(MenuType::Room);
  if (room == nullptr) return;
  if (mainUi) mainUi->SetActive(false);
  if (mainUiBg) mainUiBg->SetActive(false);
  if (hub->IsMenu(room)) {
    room->Init();
  } else {
    hub->PushMenu(room, true);
  }
}

// --- other screens ---

void MenuUI::OpenOverlay(MenuType type) {
  auto hub = UIManager::Instance();
  if (!hub) return;
  if (UIMenuBase* menu = hub->GetMenu(type)) hub->AddOverlayMenu(menu);
}

void MenuUI::OnClickRank() {
  OpenOverlay(MenuType::Rank);
}

void MenuUI::OnClickFeedback() {
  OpenOverlay(MenuType::Feedback);
}

void MenuUI::OnClickDailyAttendance() {
  OpenOverlay(MenuType::DailyAttendance);
}

void MenuUI::OnClickPet() {
  OpenOverlay(MenuType::Pet);
}

void MenuUI::OnClickAchievement() {
  OpenOverlay(MenuType::Achievement);
}

void MenuUI::OnClickFriend() {
  auto hub = UIManager::Instance();
  if (!hub || hub->menus.count(MenuType::Friend) == 0) return;
  // Opened from the menu the rows follow and unfollow; they invite only from the party room.
  if (auto* friends = hub->GetMenu<UIMenuFriend>(MenuType::Friend)) {
    friends->SetFriendType(UIMenuFriend::kNormal);
    hub->AddOverlayMenu(friends);
  }
}

void MenuUI::OnClickMyCard() {
  OpenOverlay(MenuType::MyPlayerCard);
}

void MenuUI::ShowMyHead() {
  auto* data = PlayerDataManager::ins.TryGet();
  if (data == nullptr) return;
  if (auto* head = myHead.TryGet(); head != nullptr && Heads::Of(data->roleData.headIndex) != nullptr) {
    head->sprite = *Heads::Of(data->roleData.headIndex);
  }
  if (auto* name = myName.TryGet()) name->text = data->roleData.Name.empty() ? "我的名片" : data->roleData.Name;
}

void MenuUI::OnClickSettings() {
  auto hub = UIManager::Instance();
  if (!hub) return;
  if (auto* settings = hub->GetMenu<UIMenuSettings>(MenuType::Setting)) {
    settings->SetType(UIMenuSettings::kFromMenu);
    hub->AddOverlayMenu(settings);
  }
}

void MenuUI::ContinueLobby() {
  AbandonLogin();
  auto hub = UIManager::Instance();
  if (!hub) return;
  if (auto* save = hub->GetMenu<UIMenuSave>(MenuType::Save)) {
    save->SetTypeId(UIMenuSave::kContinue);
    hub->AddOverlayMenu(save);
  }
}

void MenuUI::OnClickPrivacy() {
  SDK::CallAndroid(*engine::EnumName(ADType::AD_Privacy));
}

// --- panels and the camera ---

void MenuUI::ShowLobbyPanel(bool show) {
  if (lobbyUi) lobbyUi->SetActive(show);
  if (mainUi) mainUi->SetActive(!show);
  if (mainUiBg) mainUiBg->SetActive(!show);
}

void MenuUI::JoinLobby() {
  if (menuCam) menuCam->Lobby();
}

void MenuUI::LeaveLobby() {
  ShowLobbyPanel(false);
  if (menuCam) menuCam->Menu();
}

bool MenuUI::IsBare() const {
  auto hub = UIManager::Instance();
  bool screenOpen = hub && hub->GetCurrentMenu() != nullptr;
  // A match loading behind its cover has left the menu, although the panel is still there under the cover.
  bool loading = NetworkController::Instance && NetworkController::Instance->loading;
  return mainUi && mainUi->ActiveSelf() && !(lobbyUi && lobbyUi->ActiveSelf()) && !screenOpen && !loading;
}

void MenuUI::OnUpdate() {
  // A reconnect asked for anywhere (a lost link's prompt, a return to the menu while offline) is made here.
  if (auto& online = ServerGameConfig::ins(); online.mReConnect) {
    online.mReConnect = false;
    if (auto* login = SceneGameLogin::ins.TryGet()) login->Login();
  }
  ShowMyHead();
  // In the lobby, the back key leaves it, unless a screen over the lobby takes the key first.
  if (!lobbyUi || !lobbyUi->ActiveSelf()) return;
  auto hub = UIManager::Instance();
  if (hub && hub->GetCurrentMenu() != nullptr) return;
  if (engine::Input::Get().ConsumeKeyDown(engine::KeyCode::Escape)) LeaveGame();
}

void MenuUI::OnLateUpdate() {
  // Only the bare menu lets the back key ask to quit; the next frame's back key reads this.
  SDK::SetMainMenuBare(IsBare());
}

void MenuUI::OnDestroy(engine::DestroyReason) {
  SDK::SetMainMenuBare(false);
}

}  // namespace borl
