// The keeper of the local player's runs and profile, one for the whole run and outside every scene.
//
// The save half: the record of the run being played (`curData`), the record it was started from (`loadData`),
// the numbered save slots in the key-value store, the restore that replays a record into a generated match, and
// the counters kept beside the slots (deaths, wins, play time, the ads that unlock starter packs and modes).
// A hosted online run is saved by its host alone, one record per seat (`curNetData`, `loadNetData`).
//
// A slot's record and its label are written in the same frame, so the store commits both or neither; a slot
// whose record cannot be read is moved aside under "playerSaveDamaged" + slot, the player is told, and a new
// run starts. The online half: the local profile (`roleData`) and the player's own lobby, which
// every match starts from, a local one included: a lobby of one member who hosts the match.
//
// The social half (online/social/PlayerDataManagerSocial.cpp): the two follow lists (followers and followed
// players), likes, player cards, the online chat and the rank values, kept from the server's pushes by
// handlers registered for the whole run.
//
// The party half (online/party/PlayerDataManagerParty.cpp): the party as the gate server announced it, the
// world recruitments, the players of the match room, and the handlers of the party pushes.
//
// Slots: 0 is none (a new run), 1 to 3 the save screen's, mode * 100 + 100 each mode's autosave, 1000 + n the
// online slot of a room of n. A slot exists while "playerSave" + slot exists.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/match/GameSettings.h"
#include "core/save/PlayerData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/system/XmlRecord.h"
#include "net/lobby/GameLobby.h"
#include "online/bus/EventCallBack.h"
#include "online/chat/ChatData.h"
#include "online/party/WorldInviteData.h"
#include "online/protocol/Outer.pb.h"

namespace borl {

/// One player of an online match room.
struct UserInfo {
  /// The player's id in the room.
  int64_t UserID = 0;
  std::string UserName;
  int32_t CharacterId = 0;
  int32_t RoomIndex = 0;
  bool isBot = false;
  int32_t botDifficulty = 0;
  /// 0 none; 1 or 2 once the match room has formed teams.
  int32_t teamId = 0;
  int64_t AccountID = 0;
  float Score = 0;
  int32_t Rank = 0;
};

class PlayerDataManager : public engine::Component {
 public:
  /// The local player's online profile; offline the account is 0 and the name is empty until the profile
  /// screen gives one.
  struct RoleData {
    /// The local player's own entry of the match room.
    UserInfo info;
    int64_t AccountID = 0;
    std::string Name;
    /// The picture the player chose: an index into the hub's heads.
    int32_t headIndex = 0;
    int32_t NoramlFininshCount = 0;
    int32_t RankFininshCount = 0;
    int32_t likesCount = 0;
    // From the rank and battle-data pushes; no screen shows them yet.
    int32_t rankScore = 0;
    int32_t protectScore = 0;
    int32_t protect = 0;
    int32_t credit = 0;
    /// The match room the player is in.
    int64_t roomId = 0;
  };

  static inline engine::Ref<PlayerDataManager> ins;

  /// The slot of a new run.
  static constexpr int kNewRun = 0;

  static std::string SaveKey(int slot) { return "playerSave" + std::to_string(slot); }
  static std::string SaveTimeKey(int slot) { return "playerSaveTime" + std::to_string(slot); }
  static std::string DeathsKey(int slot) { return "Deaths_" + std::to_string(slot); }
  /// Where an unreadable record of `slot` is kept, so that a new run does not overwrite it.
  static std::string DamagedKey(int slot) { return "playerSaveDamaged" + std::to_string(slot); }
  /// The autosave slot of a mode.
  static int AutosaveSlot(int gameMode) { return gameMode * 100 + 100; }
  /// The online slot of a room of `roomSize` members, written by its host.
  static int OnlineSlot(int roomSize) { return roomSize + 1000; }
  /// The readable label of a slot saved now: local date and time, mode and difficulty.
  static std::string SaveLabel(GameSettings::GameMode mode, GameSettings::Difficulty difficulty);

  /// The online services' clock, milliseconds; the online half sets it and every frame moves it on.
  static inline int64_t mServerTime = 0;

  // --- the online half ---
  RoleData roleData;
  /// The lobby the coming match is played from.
  GameLobby currentLobby;
  /// Run once by the next arrival of the player's online data, then cleared.
  std::function<void()> callback;

  // --- the save half ---
  PlayerData curData;
  /// The record the run was continued from; empty for a new run.
  std::optional<PlayerData> loadData;
  /// The host's records of a hosted online run: the one being played and the one it was continued from.
  std::optional<PlayerNetData> curNetData;
  std::optional<PlayerNetData> loadNetData;
  int curLoadIndex = 0;
  bool canSaveGame = false;

  // --- the party ---
  /// The party as the gate server announced it, copies of the pushed records. On the player who opened the
  /// room it holds the members who joined later; on a member it holds the whole party as sent.
  std::vector<proto::C_MatchGamer> teamList;
  /// World recruitments since the last player-data push.
  std::vector<WorldInviteData> worldInvite;
  /// The players of the match room.
  std::vector<UserInfo> players;

  /// Opens the local player's own lobby: one member, this player, who owns it and hosts its match. The lobby's
  /// seating and its stands are made anew, so nothing of an earlier lobby stays.
  void StartLobby();
  /// Joins the party of `owner`: a lobby owned by the master with every member of `gamers` in order, seated
  /// the same way on every peer. This peer does not host.
  void JoinLobby(const proto::C_MatchGamer& owner, const std::vector<proto::C_MatchGamer>& gamers);
  /// Seats the current lobby anew: its owner, then the other members of `teamList` in order. Every peer does
  /// it when the match room has chosen the map, so that all of them give each member the same slot.
  void SeatParty();
  /// Leaves the online party: its room players, team and invitations are forgotten, and the server is told.
  void LeaveRoom();

  /// The local player is the party's master, or in no party.
  bool IsTeamMaster() const;
  /// The first member marked master; nullptr when none is.
  const proto::C_MatchGamer* GetTeamMasterGamer() const;
  /// The master's account, or the local account when no member is marked master.
  int64_t GetTeamMaster() const;
  /// The party's size as its master counts it: the others and itself.
  int32_t GetTeamCount() const;
  bool IsTeamGame() const { return !teamList.empty(); }
  const proto::C_MatchGamer* getRoomPlayer(int64_t accountId) const;
  const WorldInviteData* GetWorldInviteData(int64_t key) const;

  /// An invitation from a player known to neither follow list nor the world chat: the card is fetched first.
  void InviteOnlinePlayer(const proto::G2C_GateTeamInvite& msg);
  /// The invitation toast of `senderName`'s party; OK joins unless the online mode is locked.
  void ShowInviteToast(const std::string& senderName, int64_t gateTeamActorID, int64_t key, std::string eventName);

  // --- party pushes ---
  void SyncTeamInvite(const BusArg& message);
  void SyncPlayerEnterGateTeam(const BusArg& message);
  void SyncPlayerJoinGateTeam(const BusArg& message);
  void SyncPlayerLeaveGateTeam(const BusArg& message);
  void SyncGateTeamState(const BusArg&) {}
  void SyncGateTeamDismiss(const BusArg& message);
  void SyncTeamCharacterIDChange(const BusArg&) {}
  void SyncGateTeamWorldInvite(const BusArg& message);
  void SyncGateTeamBrocast(const BusArg& message);
  /// Subscribes or unsubscribes the party's push handlers.
  void InitPartyEvent(bool on);

  // --- match-room players ---
  /// Adds the player of `msg` unless one with its user id is there; a nameless one gets its character's
  /// nickname.
  void AddPlayer(const proto::GamerInfo& msg);
  /// The local player's own room entry, then AddPlayer.
  void setMyPlayer(const proto::GamerInfo& msg);
  UserInfo* getPlayer(int64_t userId);
  int getPlayerIndex(int64_t userId) const;
  bool ContainsKey(int64_t userId) const { return getPlayerIndex(userId) >= 0; }
  void RemovePlayer(int64_t userId);
  void ClearPlayer() { players.clear(); }

  /// Voice chat hooks; the game has no voice chat.
  void EnterVoiceChatRoom() {}
  void checkCreateVoiceChat() {}

  /// Saves the running local match into slot `index`; nothing while a restore runs, whoever asks.
  void Save(int index);
  /// Fills `curData` from the running match: the local player, its bag and powerups, every build and chest,
  /// the day clock, the HUD's ad count and the boat. Seed, settings and the collected lists are left alone.
  void SavePlayerData();
  /// Host: saves every seated member of the online match into slot `index`; nothing while a restore runs.
  void SaveNetWork(int index);
  /// Host: fills `curNetData` from its records of the seated members, by client id.
  void SavePlayerNetData();

  /// Prepares a run from `index`: the stored run when the slot exists (a damaged one is set aside and taken as
  /// a new run), else a fresh record and slot 0. The lists that a restore fills again start empty.
  void Load(int index);
  /// The host's Load for an online room: `loadData` becomes the host's own entry.
  void LoadNetWork(int index);
  /// Removes a slot with its label and its death counter; nothing when it does not exist.
  void DeleteRecord(int index);
  /// Empties what the running match collects for its save: deaths, removed objects and boat repairs.
  void ClearLoadList();
  /// The settings of a match continued from `loadData`: its seed, mode, difficulty and friendly fire, played
  /// alone, with friendly fire on in Versus. Throws when no run was loaded.
  GameSettings MakeSettings() const;
  bool IsLoadGame() const { return curLoadIndex > 0; }
  /// Saving is allowed and makes sense now: the match plays and has no result yet, the boat is still here and the
  /// local player lives.
  bool CanSaveGame() const;
  /// Where the loaded run left player `clientId` (online: that member's entry; offline: the local player);
  /// `fallback` when there is none.
  glm::vec3 GetPlayerPosition(int32_t clientId, glm::vec3 fallback) const;
  /// A restore is replaying a record into the match; nothing is saved until it has ended, so that a partial
  /// world never overwrites the slot.
  bool IsRestoring() const { return restoring_; }
  void AddDeadList(int32_t id);
  /// One more death of the local player: in the run's record and in the counter of slot `index` (the mode's
  /// autosave slot, whichever slot the run came from).
  void AddDeaths(int index);
  void AddRepairList(int32_t id);
  int GetDeaths() const { return curData.Deaths; }

  /// The restore of a generated match, one step per frame where it must wait: with `data` (the record a host
  /// sent) or the loaded run, it replays vitals, bag, powerups, builds, chests, removed objects, boat repairs,
  /// the clock and the deaths, and the online host sends each member its record; with neither, a new run is
  /// equipped (the boat map, and offline the starter packs the player has unlocked). Run it on a component of
  /// the match, so that it ends with the match.
  engine::Routine ReadPlayerData(std::optional<PlayerData> data);

  /// The stored form of a record.
  template <engine::record::NamedRecord T>
  static std::string Serialize(const T& record) {
    return engine::WriteXml(record);
  }
  /// The record in `text`; none when the text holds none. Throws engine::XmlError for a damaged text or a
  /// record of another type.
  template <engine::record::NamedRecord T>
  static std::optional<T> Deserialize(std::string_view text) {
    return engine::ReadXml<T>(text);
  }

  // --- the social half ---
  /// A card's state of a player who is online and not in a game; the server sends 0 for it, which every copy
  /// kept here turns into this, so that idle players sort above every in-game state. Below 0: offline.
  static constexpr int32_t kIdleOnline = 100;
  /// The world and party channels keep this many of their newest messages.
  static constexpr size_t kChatKept = 100;
  /// The key of the party channel's unread count.
  static constexpr int64_t kTeamUnreadKey = 0;
  /// How long the follow and like toasts stay, seconds.
  static constexpr float kSocialToastSeconds = 10;
  static constexpr const char* kNewFollowerText = "我成为了你的粉丝！";
  /// What a world message that announces a recruitment reads, whatever its sender wrote.
  static constexpr const char* kRecruitmentText = "<color=#FF0000>联网挑战</color>发车了啦，速加速加！";

  /// Players who follow the local player (fans), and players whom it follows (idols): copies, kept sorted.
  std::vector<proto::C_FriendData> friendFansData;
  std::vector<proto::C_FriendData> friendIdolsData;
  /// The chat since the last player-data push, oldest first; the world and party lists keep kChatKept.
  std::vector<ChatData> chatWorldDatas;
  std::vector<ChatData> chatFriendDatas;
  std::vector<ChatData> chatTeamDatas;
  /// Unread messages: friend messages under the sender's account, party messages under kTeamUnreadKey.
  std::map<int64_t, int32_t> chatFriendsNum;

  // --- followers and followed players ---
  /// A copy of a card that owes nothing to the received message; state 0 becomes kIdleOnline.
  static proto::C_FriendData CopyFriendData(const proto::C_FriendData& data);
  /// Sets a card's state, 0 stored as kIdleOnline.
  static void SetPlayerState(proto::C_FriendData& data, int32_t state);
  /// Sorts both lists: higher states first; among the offline the most recently seen first; else by account.
  void SortFriendData();
  /// The local player follows this account.
  bool checkInIdols(int64_t accountId) const;
  /// The first entry of this account among the followers (`isFans`) or the followed; nullptr when absent.
  const proto::C_FriendData* getFriend(int64_t accountId, bool isFans) const;
  /// Among the followers, then among the followed.
  const proto::C_FriendData* getFriend(int64_t accountId) const;
  int getFriendFans() const { return static_cast<int>(friendFansData.size()); }
  int getFriendIdols() const { return static_cast<int>(friendIdolsData.size()); }
  /// What a card lookup ends with: the card, or nullptr when the server knows no such player. Not run when the
  /// lookup fails (the failure is logged).
  using CardCallback = std::function<void(const proto::C_FriendData* card)>;
  /// Asks the gate server for the card of any player, on the gate connection itself (no send gate). The card
  /// is the reply's own, as sent: its state is not mapped, and it lives only for the call, so keep a copy.
  void getFriendDataFromServer(int64_t accountId, CardCallback onCard);

  // --- pushes of the profile, the follow lists and likes ---
  void SyncPlayerData(const proto::G2C_SyncPlayerData& message);
  void InitFriendData(const proto::D2C_InitFriendData& message);
  void SyncFriendAdd(const proto::D2C_SyncFriendAdd& message);
  void SyncFriendRemove(const proto::D2C_SyncFriendRemove& message);
  void SyncFriendPlayerState(const proto::D2C_SyncFriendPlayerState& message);
  void SyncHandleAddLike(const proto::D2C_HandleAddLike& message);
  /// Shows who liked the local player, once the server has sent that player's card.
  void ShowHandleAddLike(int64_t senderAccountId);

  // --- chat and rank values ---
  void SyncChat(const proto::D2C_TalkGet& message);
  /// A channel's messages: the world or party list, every friend message (`accountId` 0), or the
  /// conversation with one friend, in arrival order.
  std::vector<ChatData> GetChatDatas(int32_t typeId, int64_t accountId) const;
  int32_t GetChatFriendNum(int64_t accountId) const;
  int32_t GetChatTeamNum() const { return GetChatFriendNum(kTeamUnreadKey); }
  /// Unread friend messages in all, the party's left out.
  int32_t GetChatFriendsNum() const;
  /// The sender's card of the oldest kept world message from this account; nullptr when none.
  const proto::C_FriendData* getFriendFromWorldChat(int64_t accountId) const;
  void SyncRankData(const proto::G2C_SyncRankData& message);
  void SyncBattleData(const proto::G2C_SyncBattleData& message);
  void SettleRank(const proto::D2C_SettleRank& message);

  // --- counters ---
  static int GetGameWinTimes(int gameMode, int difficulty);
  /// Counts a won match for the current match's mode and difficulty; online and offline wins count together.
  static void SaveGameWin();
  /// Seconds played in a mode and difficulty, online and offline apart.
  static float GetGameTime(bool remote, int gameMode, int difficulty);
  /// Keeps `time` seconds as the play time of the current match's mode and difficulty.
  static void SaveGameTime(float time);
  /// Whether `mode` is still locked for this player; when it is, the lock notice opens over the current screen.
  /// Creative never is; a mode is free once its watched ads or the minutes played in Creative on Easy reach the
  /// configured thresholds, and a mode that the configuration does not list is free.
  static bool IsLockedMode(int mode);
  /// Whether starter pack `index` (1 to 3) of the current mode is unlocked: the player has watched the ads the
  /// configuration asks for it. A pack the configuration does not list is not offered.
  static bool UnLock(int index);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Reads slot `index` into a record; a damaged one is set aside and the player told. None when absent.
  template <class T>
  std::optional<T> ReadSlot(int index);
  void WriteSlot(int index, const std::string& label, const std::string& record);
  /// Step 1 of a restore: vitals, bag, powerups.
  void RestorePlayer(const PlayerData& record);
  /// The world lists of a restore, after the builds: chests are filled before this is called.
  void RestoreWorld(const PlayerData& record, bool sentByHost);
  /// Host of an online run: sends every other seated member its record.
  void SendMemberRecords();
  /// A new run: the boat map, the host's word to its members, and offline the unlocked starter packs.
  void EquipNewRun();

  /// Subscribes (`on`) or unsubscribes the push handlers of the social half.
  void InitSocialEvent(bool on);
  /// A push handler as the push bus calls it: the message it carries, of type M, handed to `Handler`.
  template <class M, void (PlayerDataManager::*Handler)(const M&)>
  void Push(const BusArg& arg);

  bool restoring_ = false;
  bool socialSubscribed_ = false;
  /// A slot could not be read when this run was prepared; the new run's match tells the player.
  bool damagedSaveNotice_ = false;
};

}  // namespace borl
