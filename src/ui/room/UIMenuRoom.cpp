/*
 * Shows the party's members and turns the master's buttons and the server's pushes into a match
 * start or a departure. OnClickStart settles which save to use and RequestMatch asks the server;
 * the answer comes back either as a refusal or as the map push. MapChange then closes the room on
 * every peer, and the one that owns the server goes on through startGame to load the save and
 * start the lobby. Two closes must be kept apart: UIResponse_Close leaves the party, while
 * CloseKeepingParty only takes the screen away. PlayerDataManager holds the member list that the
 * rows, the button checks and the save slot are read from.
 */
#include "ui/room/UIMenuRoom.h"

#include <utility>

#include "core/config/ConfigDyncmicClient.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tween.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/lobby/SteamManager.h"
#include "online/bus/MsgListener.h"
#include "online/login/LoginHelper.h"
#include "online/protocol/Outer.pb.h"
#include "online/room/ServerGameConfig.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/lobby/UiSettings.h"
#include "ui/profile/UIMenuPlayerInfo.h"

namespace borl {
namespace {

using MenuType = UIMenuBase::MenuType;

constexpr int kRoomChat = 2;
// The master's chat offers the world recruitment on its world tab.
constexpr int kMemberChat = 0;
constexpr int kMasterChat = 1;
constexpr int kMinimumMembers = 2;
constexpr float kUntilPressed = -1;
// What a new party run is played as.
constexpr int kNewRunDifficulty = 1;  // Normal
constexpr int kNewRunMode = 0;        // Survival
// What the master asks the server to start.
constexpr int32_t kPartyGameMode = 0;
constexpr int32_t kPartyMatchType = 0;
constexpr int32_t kCharacterId = 0;
constexpr int kTeam0 = 1;
constexpr int kTeam1 = 2;

constexpr const char* kTooFew = "当前房间人数不足！";
constexpr const char* kRoomFull = "房间人数已达上限！";
constexpr const char* kRecruitSent = "招募请求已发送";

PlayerDataManager* Data() {
  return PlayerDataManager::ins.TryGet();
}

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

void SetShown(engine::Ref<engine::Object>& object, bool shown) {
  if (auto* o = object.TryGet()) o->SetActive(shown);
}

// The bus argument must hold exactly a `const M*`. The pointer form of any_cast gives null for
// another type instead of throwing, so a handler sees null both for a wrong message and for a null
// one.
template <class M>
const M* Pushed(const BusArg& message) {
  const M* const* typed = std::any_cast<const M*>(&message);
  return typed != nullptr ? *typed : nullptr;
}

void Toast(ToastType kind, std::string text, float seconds) {
  if (auto hub = UIManager::Instance()) hub->ShowToast(kind, std::move(text), seconds);
}

int MemberMax() {
  return ConfigDyncmicClient::ins.gameMemberMax;
}

}  // namespace

// --- one member row ---

void UIPlayerInfoItem::Init(int64_t accountId, const std::string& name) {
  // The account and name are set even without player data; the mark and the kick button then keep
  // the state they had.
  AccountId = accountId;
  if (auto* text = playerName.TryGet()) text->text = ShownName(accountId, name);
  auto* data = Data();
  if (data == nullptr) return;
  engine::Object* mark = imgMaster ? &imgMaster->GetObject() : nullptr;
  bool own = accountId == data->roleData.AccountID;
  if (data->IsTeamMaster()) {
    if (mark != nullptr) mark->SetActive(own);
    SetShown(button, !own);
  } else {
    SetShown(button, false);
    // The lobby keeps its owner's id unsigned while accounts here are signed, hence the cast
    // before comparing.
    if (mark != nullptr) mark->SetActive(static_cast<uint64_t>(accountId) == data->currentLobby.Owner.Id);
  }
}

void UIPlayerInfoItem::OnClickBtn() {
  engine::log::Info("kick {}", AccountId);
  LoginHelper::ins().SendTeamBrocast(TeamBrocastType::KillPlayer, AccountId);
}

// --- the screen ---

void UIMenuRoom::OnEnable() {
  Subscribe(true);
}

void UIMenuRoom::OnDisable() {
  Subscribe(false);
}

void UIMenuRoom::Subscribe(bool on) {
  // A repeated call with the same state does nothing, so no handler is added twice or removed
  // without having been added.
  if (on == subscribed_) return;
  subscribed_ = on;
  const std::pair<ListenerType, void (UIMenuRoom::*)(const BusArg&)> handlers[] = {
      {ListenerType::Actor_GamerEnterRoom_Ntt, &UIMenuRoom::GamerEnterRoom},
      {ListenerType::Actor_GamerJoinRoom_Ntt, &UIMenuRoom::GamerJoinRoom},
      {ListenerType::Actor_SyncGameState_Ntt, &UIMenuRoom::SyncGamerState},
      {ListenerType::MP2C_Actor_ModeVoteResult_Ntt, &UIMenuRoom::ModeVoteResult},
      {ListenerType::MP2C_Actor_SyncTeam_Ntt, &UIMenuRoom::SyncTeam},
      {ListenerType::MP2C_Actor_MapChange_Ntt, &UIMenuRoom::MapChange},
      {ListenerType::G2C_PlayerJoinGateTeam, &UIMenuRoom::SyncPlayerJoinGateTeam},
      {ListenerType::G2C_PlayerLeaveGateTeam, &UIMenuRoom::SyncPlayerLeaveGateTeam},
      {ListenerType::G2C_GateTeamDismiss, &UIMenuRoom::SyncGateTeamDismiss},
      // A lost link ends the party on the server: the room is left rather than kept for absent members.
      {ListenerType::NetDisconnect, &UIMenuRoom::SyncGateTeamDismiss},
  };
  // Adding and removing walk the same table and build the callback from the same object and
  // handler, so a new push needs one entry here and nothing else.
  for (auto [key, handler] : handlers) {
    if (on) {
      MsgListener::AddListener(key, EventCallBack<BusArg>(*this, handler));
    } else {
      MsgListener::RemoveListener(key, EventCallBack<BusArg>(*this, handler));
    }
  }
}

void UIMenuRoom::Init() {
  auto* data = Data();
  // Without player data the screen is laid out as for the master; the start and friend buttons
  // check for the data again when pressed.
  bool master = data == nullptr || data->IsTeamMaster();
  if (auto hub = UIManager::Instance()) {
    hub->ShowChat(kRoomChat);
    hub->SetChatMsgPosition(kChatAnchor, kChatX, kChatY, master ? kMasterChat : kMemberChat);
  }
  SetShown(btnStart, master);
  // Friends are invited from the friend screen; a scene without one offers the recruitment alone.
  SetShown(btnFriend, master && UIManager::Instance() && UIManager::Instance()->menus.count(MenuType::Friend) != 0);
  SetShown(btnRecruit, master);
  SetShown(waitObj, !master);
  InitPlayerInfo();
  OnClickTips();
}

void UIMenuRoom::Resume() {
  InitPlayerInfo();
}

void UIMenuRoom::InitPlayerInfo() {
  // Hiding every row first clears those of members who have left, since the filling below only
  // turns rows on.
  for (auto& row : infoItem) {
    if (row) row->GetObject().SetActive(false);
  }
  auto* data = Data();
  if (data == nullptr || infoItem.empty()) return;
  const GameFriend& owner = data->currentLobby.Owner;
  size_t next = 0;
  auto fill = [&](int64_t account, const std::string& name) {
    // A party larger than the rows shows the members that fit.
    if (next >= infoItem.size()) return;
    UIPlayerInfoItem* row = infoItem[next++].TryGet();
    if (row == nullptr) return;
    row->GetObject().SetActive(true);
    row->Init(account, name);
  };
  // The owner comes from the lobby rather than the party list, which fixes row 0. The loop then
  // skips the same account so that it does not show twice. With owner 7 and a list of 5, 7, 9, the
  // rows read 7, 5, 9.
  fill(static_cast<int64_t>(owner.Id), owner.Name);
  for (const proto::C_MatchGamer& member : data->teamList) {
    if (static_cast<uint64_t>(member.data().accountid()) == owner.Id) continue;
    fill(member.data().accountid(), member.data().name());
  }
}

void UIMenuRoom::UIResponse_Close() {
  auto hub = UIManager::Instance();
  if (hub) hub->CloseChat();
  if (auto* data = Data()) data->LeaveRoom();
  if (auto* platform = SteamManager::Instance.TryGet()) platform->leaveLobby();
  // The room is closed before the profile panel is added, so the panel opens over the menu and not
  // over the room.
  UIMenuBase::UIResponse_Close();
  // Back in the menu, the profile panel with the name to edit.
  if (!hub || hub->menus.count(MenuType::PlayerInfo) == 0) return;
  if (auto* info = hub->GetMenu<UIMenuPlayerInfo>(MenuType::PlayerInfo)) {
    info->SetTypeId(UIMenuPlayerInfo::kEditable);
    hub->AddOverlayMenu(info);
  }
}

void UIMenuRoom::CloseKeepingParty() {
  // Neither LeaveRoom nor leaveLobby is called here: the match about to start still needs the
  // party and its lobby.
  UIMenuBase::UIResponse_Close();
  if (auto hub = UIManager::Instance()) hub->CloseChat();
}

// --- buttons ---

std::string UIMenuRoom::LoadQuestion(int members) {
  return "是否载入<color=#FF0000>" + std::to_string(members) + "人局</color>游戏进度？\n 选“否”会开始新游戏!";
}

void UIMenuRoom::OnClickStart() {
  auto* data = Data();
  auto hub = UIManager::Instance();
  if (data == nullptr || !hub) return;
  int members = data->GetTeamCount();
  if (members < kMinimumMembers) {
    hub->ShowToast(ToastType::Tips3, kTooFew, kUntilPressed);
    return;
  }
  // Saves are kept by party size: three members look up OnlineSlot(3), and a run saved by two is
  // neither offered nor touched.
  int slot = PlayerDataManager::OnlineSlot(members);
  // With nothing saved there is nothing to ask, and the match is requested at once.
  if (!Store().Has(PlayerDataManager::SaveKey(slot))) {
    RequestMatch();
    return;
  }
  // The question may be answered after the screen is gone, so both answers check the reference
  // before they use it.
  engine::Ref<UIMenuRoom> self(this);
  auto resume = [self] {
    engine::log::Info("继续游戏！");
    if (self) self->RequestMatch();
  };
  // The slot is captured by value, so the record deleted is the one the question was about even if
  // the party changes meanwhile. It goes before the match is requested, because startGame later
  // decides between loading and a new run from the save slot.
  auto fresh = [self, slot] {
    engine::log::Info("重新游戏！");
    if (auto* keeper = Data()) keeper->DeleteRecord(slot);
    if (self) self->RequestMatch();
  };
  hub->ShowToast(ToastType::TipsOkCancel, LoadQuestion(members), kUntilPressed, resume, fresh);
}

void UIMenuRoom::RequestMatch() {
  auto hub = UIManager::Instance();
  // The curtain stays up after this returns. OnStartRefused lifts it on a failure, and startGame
  // lifts it on the peer that owns the server.
  if (hub) hub->SetLoadingUI(true);
  std::string name = Data() != nullptr ? Data()->roleData.Name : std::string();
  engine::Ref<UIMenuRoom> self(this);
  LoginHelper::ins().StartMatch(kPartyGameMode, kPartyMatchType, name, kCharacterId, [self] {
    if (self) self->OnStartRefused();
  });
}

void UIMenuRoom::OnStartRefused() {
  if (auto hub = UIManager::Instance()) hub->SetLoadingUI(false);
}

void UIMenuRoom::OnClickFriend() {
  auto* data = Data();
  auto hub = UIManager::Instance();
  if (data == nullptr || !hub) return;
  // The limit itself counts as full: with a maximum of 4, a party of 4 is turned away and one of 3
  // may still invite.
  if (data->GetTeamCount() >= MemberMax()) {
    hub->ShowToast(ToastType::Tips3, kRoomFull, kUntilPressed);
    return;
  }
  if (hub->menus.count(MenuType::Friend) == 0) return;
  if (auto* friends = hub->GetMenu<UIMenuFriend>(MenuType::Friend)) {
    friends->SetFriendType(UIMenuFriend::kInvite);
    hub->AddOverlayMenu(friends);
  }
}

void UIMenuRoom::OnClickRecruit() {
  Toast(ToastType::Tips2, kRecruitSent, kUntilPressed);
  LoginHelper::ins().SendRecruitPlayer(kRecruitCount);
  // The button stays hidden until the room is opened again: Init shows it to the master, while
  // Resume only refreshes the rows.
  SetShown(btnRecruit, false);
}

void UIMenuRoom::OnClickTips() {
  engine::Object* panel = tipsShow.TryGet();
  if (panel == nullptr) return;
  panel->SetActive(true);
  // Finishes a zoom still in progress before the scale is set to zero, so that it cannot write its
  // own scale over the new start.
  engine::ui::Tween::Complete(*panel);
  panel->transform().SetLocalScale(engine::Vec3(0));
  engine::ui::Tween::Scale(*panel, engine::Vec3(1), kTipsZoomSeconds).SetEase(engine::ui::Ease::OutBack).SetRealTime();
  // A close still pending from an earlier press would cut this showing short: pressed again after
  // 2 seconds, the panel would go 1 second later instead of 3. Stopping it also covers a press
  // during the zoom out, when the old routine is about to hide the panel.
  if (autoClose.Running()) StopRoutine(autoClose);
  autoClose = StartRoutine(AutoCloseTips(kTipsSeconds));
}

engine::Routine UIMenuRoom::AutoCloseTips(float seconds) {
  co_await engine::RealSeconds(seconds);
  // The reference is resolved again after each wait, since the panel may have been destroyed in
  // between.
  engine::Object* panel = tipsShow.TryGet();
  if (panel == nullptr) co_return;
  engine::ui::Tween::Complete(*panel);
  engine::ui::Tween::Scale(*panel, engine::Vec3(0), kTipsZoomSeconds).SetEase(engine::ui::Ease::InBack).SetRealTime();
  // Waits as long as the zoom out takes, so the panel is switched off only once it has shrunk to
  // nothing.
  co_await engine::RealSeconds(kTipsZoomSeconds);
  if (auto* still = tipsShow.TryGet()) still->SetActive(false);
}

// --- pushes ---

void UIMenuRoom::GamerEnterRoom(const BusArg& message) {
  const auto* msg = Pushed<proto::Actor_GamerEnterRoom_Ntt>(message);
  auto* data = Data();
  if (msg == nullptr || data == nullptr) return;
  data->setMyPlayer(msg->mygamer());
  data->roleData.roomId = msg->roomid();
  for (const proto::GamerInfo& gamer : msg->gamers()) data->AddPlayer(gamer);
}

void UIMenuRoom::GamerJoinRoom(const BusArg& message) {
  const auto* msg = Pushed<proto::Actor_GamerJoinRoom_Ntt>(message);
  if (auto* data = Data(); msg != nullptr && data != nullptr) data->AddPlayer(msg->gamer());
}

void UIMenuRoom::SyncGamerState(const BusArg& message) {
  if (const auto* msg = Pushed<proto::Actor_SyncGameState_Ntt>(message))
    ServerGameConfig::ins().mServerGameState = msg->gamestate();
}

void UIMenuRoom::ModeVoteResult(const BusArg& message) {
  if (const auto* msg = Pushed<proto::MP2C_Actor_ModeVoteResult_Ntt>(message))
    ServerGameConfig::ins().mGameMode = msg->mode();
}

void UIMenuRoom::SyncTeam(const BusArg& message) {
  const auto* msg = Pushed<proto::MP2C_Actor_SyncTeam_Ntt>(message);
  auto* data = Data();
  if (msg == nullptr || data == nullptr) return;
  // The player's own team is held in roleData as well as in the player list, so both are written.
  // An id missing from the list is skipped there, and a player named in neither team keeps the old
  // number.
  auto assign = [data](int64_t userId, int32_t team) {
    if (UserInfo* player = data->getPlayer(userId)) player->teamId = team;
    if (data->roleData.info.UserID == userId) data->roleData.info.teamId = team;
  };
  for (int64_t id : msg->team0()) assign(id, kTeam0);
  for (int64_t id : msg->team1()) assign(id, kTeam1);
}

void UIMenuRoom::MapChange(const BusArg& message) {
  const auto* msg = Pushed<proto::MP2C_Actor_MapChange_Ntt>(message);
  if (msg == nullptr) return;
  auto& online = ServerGameConfig::ins();
  // The map, the seed and the seating are stored before the branch below, as startGame goes
  // straight on to start the match.
  online.mMapId = msg->mapinfo().mapid();
  online.mSeed = msg->mapinfo().randomseed();
  // Every peer seats the party alike before the match, whoever left the room since it opened.
  if (auto* data = Data()) data->SeatParty();
  // Only the peer that owns the server loads the save and starts the lobby; the others just close
  // the room and keep their party.
  if (LocalClient::serverOwner) {
    startGame();
  } else {
    CloseKeepingParty();
  }
}

void UIMenuRoom::startGame() {
  auto hub = UIManager::Instance();
  if (hub) hub->SetLoadingUI(false);
  auto* data = Data();
  if (data == nullptr) return;
  auto& online = ServerGameConfig::ins();
  // The count is stored first and then picks the slot, so the player number and the loaded save
  // agree.
  online.mPlayerNum = data->GetTeamCount();
  CloseKeepingParty();
  data->LoadNetWork(PlayerDataManager::OnlineSlot(online.mPlayerNum));
  // Read after LoadNetWork, whose result it reports.
  bool isLoad = data->IsLoadGame();
  if (!isLoad) {
    // A new run gets its difficulty and mode in both the lobby settings and the seating choices,
    // whichever of them exist. A loaded run skips this, so the defaults do not replace what it was
    // played with.
    if (auto lobby = LobbySettings::Instance) {
      if (lobby->difficultySetting) lobby->difficultySetting->UpdateSetting(kNewRunDifficulty);
      if (lobby->gamemodeSetting) lobby->gamemodeSetting->UpdateSetting(kNewRunMode);
    }
    if (auto* seating = SteamLobby::Instance.TryGet()) {
      seating->choices.difficulty = static_cast<GameSettings::Difficulty>(kNewRunDifficulty);
      seating->choices.gameMode = static_cast<GameSettings::GameMode>(kNewRunMode);
    }
  }
  // Saving is allowed for new and loaded runs alike, and is set before the match starts.
  data->canSaveGame = true;
  if (auto* seating = SteamLobby::Instance.TryGet()) seating->StartGame(isLoad);
}

void UIMenuRoom::SyncPlayerJoinGateTeam(const BusArg&) {
  InitPlayerInfo();
}

void UIMenuRoom::SyncPlayerLeaveGateTeam(const BusArg&) {
  InitPlayerInfo();
}

void UIMenuRoom::SyncGateTeamDismiss(const BusArg&) {
  auto hub = UIManager::Instance();
  // The dismissal and a lost connection both end here. The menu check keeps a push from closing a
  // room that the hub does not hold as its menu.
  if (hub && hub->IsMenu(this)) UIResponse_Close();
}

}  // namespace borl
