// The party half of PlayerDataManager: the party the gate server forms, its lobby, the match-room players and
// the handlers of the party pushes.
#include <algorithm>
#include <functional>
#include <utility>

#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/lobby/SteamManager.h"
#include "online/bus/MsgListener.h"
#include "online/login/LoginHelper.h"
#include "online/names/RandomNames.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/lobby/LobbyVisuals.h"
#include "ui/menu/MenuUI.h"
#include "ui/room/UIMenuRoom.h"

namespace borl {
namespace {

using MenuType = UIMenuBase::MenuType;

constexpr const char* kSelectedPetKey = "SelectedPet";
constexpr int kOnlineMode = 1;
constexpr float kInviteSeconds = 10;
constexpr float kNoticeSeconds = 3;
// A member whose match ends with the dismissal sees the toast once the menu is back.
constexpr float kDismissToastDelay = 1;

constexpr const char* kFriendInvited = "Friends_Be_Invited";
constexpr const char* kWorldInvited = "World_Be_Invited";
constexpr const char* kAccepted = "1";
constexpr const char* kDeclined = "2";

constexpr const char* kDismissed = "房主离开，房间自动解散！";
constexpr const char* kKicked = "您被踢出了房间！";

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

/// The pet this player takes along, for the party's lobby stands.
int64_t SelectedPet() {
  return Store().GetInt(kSelectedPetKey);
}

/// Tells the party which pet this member takes along.
void SendPetBroadcast() {
  LoginHelper::ins().SendTeamBrocast(TeamBrocastType::Pet, SelectedPet());
}

// Turns a party entry into a lobby member. Accounts are signed in the messages and unsigned in the
// lobby, hence the casts here and in the lookups. No pet is filled in: it arrives later in a Pet
// broadcast.
GameFriend FriendOf(const proto::C_MatchGamer& gamer) {
  GameFriend member(static_cast<uint64_t>(gamer.data().accountid()));
  member.Name = gamer.data().name();
  return member;
}

/// The room screen, when it is on the hub's stack.
UIMenuRoom* OpenRoom() {
  // Looks the menu up in the hub before asking for it, then checks that it is showing. With no
  // hub, no room menu or a room menu that is not showing, the result is nullptr, which callers
  // read as "not in a room".
  auto hub = UIManager::Instance();
  if (!hub || hub->menus.count(MenuType::Room) == 0) return nullptr;
  auto* room = hub->GetMenu<UIMenuRoom>(MenuType::Room);
  return room != nullptr && hub->IsMenu(room) ? room : nullptr;
}

// Without a hub the text is dropped, so the push handlers may call this at any time.
void Toast(ToastType kind, std::string text, float seconds) {
  if (auto hub = UIManager::Instance()) hub->ShowToast(kind, std::move(text), seconds);
}

/// The pushed message of type M, or nullptr when the bus carried something else.
template <class M>
const M* Pushed(const BusArg& message) {
  // The bus holds a pointer to the message, so the cast yields a pointer to that pointer. The
  // stored type must be exactly const M*; for anything else, a plain M* included, this form of
  // any_cast gives nullptr instead of throwing.
  const M* const* typed = std::any_cast<const M*>(&message);
  if (typed == nullptr || *typed == nullptr) {
    engine::log::Error("a party push carried no {}", M::descriptor()->name());
    return nullptr;
  }
  return *typed;
}

/// Tells a member that the master dismissed the party: once the menu is back after a match, else a frame later.
engine::Routine DismissToast(bool afterMatch) {
  if (afterMatch) {
    co_await engine::RealSeconds(kDismissToastDelay);
  } else {
    co_await engine::NextFrame{};
  }
  Toast(ToastType::Tips2, kDismissed, kNoticeSeconds);
}

}  // namespace

// --- the lobby ---

void PlayerDataManager::StartLobby() {
  // Opens a lobby of one, with this player as owner and sole member and the own account as its id.
  // The seating and the visuals are optional: either may be absent, and currentLobby is set
  // regardless.
  auto account = static_cast<uint64_t>(roleData.AccountID);
  GameLobby lobby;
  lobby.Id = account;
  lobby.Name = roleData.Name;
  lobby.Owner = GameFriend(account);
  lobby.Owner.Name = roleData.Name;
  lobby.AddMembers(lobby.Owner);
  currentLobby = lobby;
  if (auto* seating = SteamLobby::Instance.TryGet()) seating->StartLobby(account, lobby);
  if (auto* visuals = LobbyVisuals::Instance.TryGet()) visuals->OpenLobby(lobby);
  // Marks this client as the hosting side; JoinLobby sets the same flag to false for a member who
  // follows another owner.
  LocalClient::serverOwner = true;
  SendPetBroadcast();
}

void PlayerDataManager::JoinLobby(const proto::C_MatchGamer& owner, const std::vector<proto::C_MatchGamer>& gamers) {
  if (auto* platform = SteamManager::Instance.TryGet()) platform->leaveLobby();
  GameLobby lobby;
  // The lobby record keeps the own account as its id even though someone else owns it. The seating
  // below is opened under the owner's account instead.
  lobby.Id = static_cast<uint64_t>(roleData.AccountID);
  lobby.Name = roleData.Name;
  lobby.Owner = FriendOf(owner);
  for (const proto::C_MatchGamer& gamer : gamers) lobby.AddMembers(FriendOf(gamer));
  currentLobby = lobby;
  if (auto* seating = SteamLobby::Instance.TryGet()) {
    seating->StartLobby(lobby.Owner.Id, lobby);
    for (const GameFriend& member : lobby.Members) {
      // The owner was already handed to StartLobby, so the loop adds the others.
      if (member.Id != lobby.Owner.Id) seating->AddPlayerToLobby(member);
    }
  }
  if (auto* visuals = LobbyVisuals::Instance.TryGet()) visuals->OpenLobby(lobby);
  LocalClient::serverOwner = false;
}

void PlayerDataManager::SeatParty() {
  auto* seating = SteamLobby::Instance.TryGet();
  if (seating == nullptr) return;
  // Seats the present party again without changing currentLobby or teamList. The list decides who
  // is seated, while the lobby copy supplies the owner and the fuller member records.
  GameLobby lobby = currentLobby;
  seating->StartLobby(lobby.Owner.Id, lobby);
  for (const proto::C_MatchGamer& gamer : teamList) {
    GameFriend member = FriendOf(gamer);
    // A member's list names the owner too, who has already been passed to StartLobby.
    if (member.Id == lobby.Owner.Id) continue;
    // The lobby's own record of the member carries its pet.
    if (const GameFriend* known = lobby.GetMember(member.Id)) member = *known;
    seating->AddPlayerToLobby(member);
  }
}

void PlayerDataManager::LeaveRoom() {
  ClearPlayer();
  // Skipped when not connected; the party is forgotten here all the same.
  LoginHelper::ins().sendPlayerLeaveTeam();
  // An empty list means a party of one: IsTeamMaster then answers true, GetTeamMaster returns the
  // own account and GetTeamCount returns 1.
  teamList.clear();
  ServerGameConfig::ins().ClearInviteList();
}

// --- queries ---

bool PlayerDataManager::IsTeamMaster() const {
  const proto::C_MatchGamer* own = getRoomPlayer(roleData.AccountID);
  // A player missing from the list counts as master, because the master's own list holds just the
  // others. With A as master and B and C listed, A finds no entry for itself and gets true; B
  // finds its entry and is judged by the flag in it.
  return own == nullptr || own->ismaster() > 0;
}

// The result points into teamList, so it is good until the list next changes. Callers that need
// the entry for longer take a copy, as SyncPlayerEnterGateTeam does.
const proto::C_MatchGamer* PlayerDataManager::GetTeamMasterGamer() const {
  auto found = std::find_if(teamList.begin(), teamList.end(), [](const auto& g) { return g.ismaster() > 0; });
  return found != teamList.end() ? &*found : nullptr;
}

int64_t PlayerDataManager::GetTeamMaster() const {
  const proto::C_MatchGamer* master = GetTeamMasterGamer();
  // With no master listed, this player is taken as the master, in line with IsTeamMaster for a
  // party of one.
  return master != nullptr ? master->data().accountid() : roleData.AccountID;
}

int32_t PlayerDataManager::GetTeamCount() const {
  // A member's list, as the party it entered sent it, names everyone and itself too; the master's holds the others.
  bool listed = getRoomPlayer(roleData.AccountID) != nullptr;
  // A party of three gives 3 on both sides: the master lists 2 others and adds itself, a member
  // lists all 3 and adds nothing.
  return static_cast<int32_t>(teamList.size()) + (listed ? 0 : 1);
}

const proto::C_MatchGamer* PlayerDataManager::getRoomPlayer(int64_t accountId) const {
  auto found = std::find_if(teamList.begin(), teamList.end(),
                            [accountId](const auto& g) { return g.data().accountid() == accountId; });
  return found != teamList.end() ? &*found : nullptr;
}

const WorldInviteData* PlayerDataManager::GetWorldInviteData(int64_t key) const {
  // New invitations are appended, so if two carry the same key the earlier one is returned.
  auto found = std::find_if(worldInvite.begin(), worldInvite.end(), [key](const auto& w) { return w.Key == key; });
  return found != worldInvite.end() ? &*found : nullptr;
}

// --- invitations ---

void PlayerDataManager::ShowInviteToast(const std::string& senderName, int64_t gateTeamActorID, int64_t key,
                                        std::string eventName) {
  engine::log::Info("GateTeamActorID:{}", gateTeamActorID);
  auto hub = UIManager::Instance();
  if (!hub) return;
  std::string text = "玩家" + senderName + "邀请您加入<color=#FF7700>联网挑战</color>游戏！";
  // The values are captured by copy because the player may answer seconds after this method has
  // returned.
  auto accept = [eventName, gateTeamActorID, key] {
    // The lock is tested when the player accepts, not when the toast appears. If the mode is
    // locked, neither the report nor the join is sent.
    if (IsLockedMode(kOnlineMode)) return;
    Reporter::Event(eventName, kAccepted);
    // A refused join shows its own toast.
    LoginHelper::ins().JoinTeam(gateTeamActorID, key);
  };
  // A toast that closes by itself declines.
  auto decline = [eventName] { Reporter::Event(eventName, kDeclined); };
  hub->ShowToast(ToastType::InviteGame, std::move(text), kInviteSeconds, accept, decline);
}

void PlayerDataManager::SyncTeamInvite(const BusArg& message) {
  const auto* msg = Pushed<proto::G2C_GateTeamInvite>(message);
  // An invitation is dropped while the room screen is open. Otherwise the sender is looked up
  // among the friends, then in the world chat, and finally by fetching the card from the server;
  // the place where it was found also decides which event is reported.
  if (msg == nullptr || OpenRoom() != nullptr) return;
  const proto::C_FriendData* sender = getFriend(msg->senderaccountid());
  const char* eventName = kFriendInvited;
  if (sender == nullptr) {
    sender = getFriendFromWorldChat(msg->senderaccountid());
    eventName = kWorldInvited;
  }
  if (sender == nullptr) {
    // During a match no card is requested, just as a known sender's invitation is dropped below.
    if (!GameManager::instance) InviteOnlinePlayer(*msg);
    return;
  }
  if (GameManager::instance) return;
  ShowInviteToast(sender->name(), msg->gateteamactorid(), msg->key(), eventName);
}

void PlayerDataManager::InviteOnlinePlayer(const proto::G2C_GateTeamInvite& msg) {
  // The pushed message is overwritten by the next invitation: what the card lookup needs is copied.
  int64_t team = msg.gateteamactorid();
  int64_t key = msg.key();
  // The answer may arrive after this object is gone; the Ref then tests false and the callback
  // does nothing.
  engine::Ref<PlayerDataManager> self(this);
  // A card that cannot be fetched shows nothing.
  getFriendDataFromServer(msg.senderaccountid(), [self, team, key](const proto::C_FriendData* card) {
    if (self && card != nullptr) self->ShowInviteToast(card->name(), team, key, kWorldInvited);
  });
}

// --- party pushes ---

void PlayerDataManager::SyncPlayerEnterGateTeam(const BusArg& message) {
  const auto* msg = Pushed<proto::G2C_PlayerEnterGateTeam>(message);
  if (msg == nullptr) return;
  // The push carries the whole party, so it replaces the list instead of adding to it.
  teamList.assign(msg->gamer().begin(), msg->gamer().end());
  // Must follow the assignment, since the answer comes from the new list. The master follows
  // nobody and keeps the lobby it has.
  if (IsTeamMaster()) return;
  const proto::C_MatchGamer* master = GetTeamMasterGamer();
  if (master == nullptr) {
    // A party without a master cannot be joined: no lobby has an owner to follow.
    engine::log::Warn("the party entered lists no master; it is not joined");
    return;
  }
  // The master pointer leads into teamList; the copy stays valid whatever the join does to that
  // list.
  proto::C_MatchGamer owner = *master;
  JoinLobby(owner, teamList);
  if (auto hub = UIManager::Instance()) {
    hub->RemoveAllOverlayMenu(true);
    hub->PopAllMenus();
  }
  if (auto* menu = MenuUI::ins.TryGet()) menu->OnEnterNetWorkUI();
  // Comes after JoinLobby, so currentLobby already holds the members when their own Pet broadcasts
  // come in.
  SendPetBroadcast();
}

void PlayerDataManager::SyncPlayerJoinGateTeam(const BusArg& message) {
  const auto* msg = Pushed<proto::G2C_PlayerJoinGateTeam>(message);
  if (msg == nullptr) return;
  teamList.push_back(msg->gamer());
  GameFriend member = FriendOf(msg->gamer());
  // The member has to be in currentLobby before its Pet broadcast arrives: SyncGateTeamBrocast
  // ignores an account it cannot find there.
  currentLobby.AddMembers(member);
  if (auto* visuals = LobbyVisuals::Instance.TryGet()) visuals->SpawnLobbyPlayer(member);
  if (auto* seating = SteamLobby::Instance.TryGet()) seating->AddPlayerToLobby(member);
  if (auto hub = UIManager::Instance(); hub && hub->menus.count(MenuType::Friend) != 0) {
    auto* friends = hub->GetMenu<UIMenuFriend>(MenuType::Friend);
    if (friends != nullptr && hub->IsOverlayMenu(friends)) friends->UIResponse_Quit();
  }
  Toast(ToastType::Tips1, "玩家<color=#FF7700>" + member.Name + "</color>进入了房间！", kNoticeSeconds);
  // The newcomer was not in the party for earlier broadcasts, so the clients that receive this
  // push announce their pets again.
  SendPetBroadcast();
}

void PlayerDataManager::SyncPlayerLeaveGateTeam(const BusArg& message) {
  const auto* msg = Pushed<proto::G2C_PlayerLeaveGateTeam>(message);
  if (msg == nullptr) return;
  int64_t account = msg->accountid();
  // Searches here instead of through getRoomPlayer because erase needs the iterator.
  auto found = std::find_if(teamList.begin(), teamList.end(),
                            [account](const auto& g) { return g.data().accountid() == account; });
  // An account that is not listed, for instance from a repeated push, ends here without a toast.
  if (found == teamList.end()) return;
  // Copied before the erase, which destroys the entry that holds the name.
  std::string name = found->data().name();
  teamList.erase(found);
  bool inMatch = static_cast<bool>(GameManager::instance);
  std::string text = "玩家<color=#FF7700>" + name +
                     (inMatch ? "</color>离开了房间！ \n 装备道具已交付给房主" : "</color>离开了房间！");
  Toast(ToastType::Tips1, std::move(text), kNoticeSeconds);
  if (const GameFriend* member = currentLobby.GetMember(static_cast<uint64_t>(account))) {
    // The calls below get a copy, which stays valid even if currentLobby changes under them.
    GameFriend leaving = *member;
    if (auto* seating = SteamLobby::Instance.TryGet()) seating->RemovePlayerFromLobby(leaving);
    if (auto* visuals = LobbyVisuals::Instance.TryGet()) visuals->DespawnLobbyPlayer(leaving);
  }
}

void PlayerDataManager::SyncGateTeamDismiss(const BusArg&) {
  // Has to be asked before the list is cleared at the end: with an empty list IsTeamMaster answers
  // true, and a member would neither leave the match nor see the notice.
  if (!IsTeamMaster()) {
    if (auto* platform = SteamManager::Instance.TryGet()) platform->leaveLobby();
    // Read before LeaveGame, which may take the match down, because the notice's delay depends on
    // whether there was one.
    bool inMatch = static_cast<bool>(GameManager::instance);
    if (auto* hub = GameManager::instance.TryGet()) hub->LeaveGame(false);
    // This keeper outlives the match scene that the member leaves, and so does its notice.
    StartRoutine(DismissToast(inMatch));
  }
  teamList.clear();
}

void PlayerDataManager::SyncGateTeamWorldInvite(const BusArg& message) {
  const auto* msg = Pushed<proto::D2C_GateTeamWorldInvite>(message);
  if (msg == nullptr) return;
  // Nothing is shown here; the entry waits in the list until GetWorldInviteData asks for it by
  // key.
  worldInvite.push_back({msg->gateteamactorid(), msg->matchtype(), msg->key()});
}

void PlayerDataManager::SyncGateTeamBrocast(const BusArg& message) {
  const auto* msg = Pushed<proto::G2C_Actor_GateTeamBrocast>(message);
  if (msg == nullptr) return;
  // The meaning of lparam depends on the type: for Pet it is the sender's pet, for KillPlayer the
  // account to be put out. Null and unknown types fall through to the default and are ignored.
  switch (static_cast<TeamBrocastType>(msg->type())) {
    case TeamBrocastType::Pet: {
      engine::log::Info("AccountID:{} LParam:{}", msg->accountid(), msg->lparam());
      auto& members = currentLobby.Members;
      auto member = std::find_if(members.begin(), members.end(),
                                 [&](const GameFriend& m) { return m.Id == static_cast<uint64_t>(msg->accountid()); });
      if (member == members.end()) return;
      member->PetId = static_cast<int32_t>(msg->lparam());
      if (auto* visuals = LobbyVisuals::Instance.TryGet()) visuals->ChangePlayerPet(*member);
      return;
    }
    case TeamBrocastType::KillPlayer: {
      // The broadcast is addressed to the party, so a client whose account is not the one named
      // ignores it.
      if (msg->lparam() != roleData.AccountID) return;
      // Only the master puts a member out: a kick from anyone else is ignored.
      const proto::C_MatchGamer* master = GetTeamMasterGamer();
      // If the list names no master, the owner recorded in the lobby stands in as the one allowed
      // to kick.
      int64_t masterAccount =
          master != nullptr ? master->data().accountid() : static_cast<int64_t>(currentLobby.Owner.Id);
      if (msg->accountid() != masterAccount) {
        engine::log::Warn("a kick from {}, who is not the party's master, is ignored", msg->accountid());
        return;
      }
      // The kick works by closing the room screen. When that screen is not open, nothing is closed
      // and no toast appears.
      UIMenuRoom* room = OpenRoom();
      if (room == nullptr) return;
      room->UIResponse_Close();
      Toast(ToastType::Tips2, kKicked, kNoticeSeconds);
      return;
    }
    default:
      return;
  }
}

void PlayerDataManager::InitPartyEvent(bool on) {
  // One table serves both directions, so a push added here is also removed. Call with true and
  // false in pairs, with false before this object goes away, since the callbacks refer to it.
  const std::pair<ListenerType, void (PlayerDataManager::*)(const BusArg&)> handlers[] = {
      {ListenerType::G2C_GateTeamInvite, &PlayerDataManager::SyncTeamInvite},
      {ListenerType::G2C_PlayerEnterGateTeam, &PlayerDataManager::SyncPlayerEnterGateTeam},
      {ListenerType::G2C_PlayerJoinGateTeam, &PlayerDataManager::SyncPlayerJoinGateTeam},
      {ListenerType::G2C_PlayerLeaveGateTeam, &PlayerDataManager::SyncPlayerLeaveGateTeam},
      {ListenerType::G2C_SyncGateTeamState, &PlayerDataManager::SyncGateTeamState},
      {ListenerType::G2C_GateTeamDismiss, &PlayerDataManager::SyncGateTeamDismiss},
      {ListenerType::G2C_SyncTeamCharacterIDChange, &PlayerDataManager::SyncTeamCharacterIDChange},
      {ListenerType::D2C_GateTeamWorldInvite, &PlayerDataManager::SyncGateTeamWorldInvite},
      {ListenerType::G2C_Actor_GateTeamBrocast, &PlayerDataManager::SyncGateTeamBrocast},
  };
  for (auto [key, handler] : handlers) {
    if (on) {
      MsgListener::AddListener(key, EventCallBack<BusArg>(*this, handler));
    } else {
      // The callback is built anew from the same object and method, so removal matches it by those
      // two and not by identity.
      MsgListener::RemoveListener(key, EventCallBack<BusArg>(*this, handler));
    }
  }
}

// --- match-room players ---

void PlayerDataManager::AddPlayer(const proto::GamerInfo& msg) {
  // The first record of a user id wins: a repeated message neither adds a second entry nor updates
  // the existing one.
  if (getPlayer(msg.userid()) != nullptr) return;
  UserInfo info;
  info.UserID = msg.userid();
  info.UserName = msg.bundle().name();
  // Bots and nameless players get their character's nickname, the same on every peer.
  if (info.UserName.empty()) info.UserName = RandomNames::GetRandomName(msg.bundle().characterid());
  info.CharacterId = msg.bundle().characterid();
  info.RoomIndex = msg.idinroom();
  info.isBot = msg.isbot() == 1;
  info.botDifficulty = msg.botdiffculty();
  info.AccountID = msg.bundle().accountid();
  players.push_back(std::move(info));
}

void PlayerDataManager::setMyPlayer(const proto::GamerInfo& msg) {
  // Fills the player's own record, then adds the same player to the room list. On a repeated call
  // the own record is refreshed, while AddPlayer leaves the listed entry as it was.
  UserInfo& own = roleData.info;
  own.UserID = msg.userid();
  own.UserName = msg.bundle().name();
  own.CharacterId = msg.bundle().characterid();
  own.RoomIndex = msg.idinroom();
  own.isBot = msg.isbot() == 1;
  own.botDifficulty = msg.botdiffculty();
  own.AccountID = msg.bundle().accountid();
  AddPlayer(msg);
}

// The pointer leads into the players vector: adding or removing a player may invalidate it, so it
// should not be kept across those calls.
UserInfo* PlayerDataManager::getPlayer(int64_t userId) {
  auto found = std::find_if(players.begin(), players.end(), [userId](const UserInfo& p) { return p.UserID == userId; });
  return found != players.end() ? &*found : nullptr;
}

int PlayerDataManager::getPlayerIndex(int64_t userId) const {
  auto found = std::find_if(players.begin(), players.end(), [userId](const UserInfo& p) { return p.UserID == userId; });
  // Positions count from 0, and -1 means not found. They shift on removal: after the player at 1
  // leaves, the one at 2 is found at 1.
  return found != players.end() ? static_cast<int>(found - players.begin()) : -1;
}

void PlayerDataManager::RemovePlayer(int64_t userId) {
  int index = getPlayerIndex(userId);
  // An unknown id gives -1 and changes nothing, so removing the same player twice is harmless.
  if (index >= 0) players.erase(players.begin() + index);
}

}  // namespace borl
