// The keys of the two event buses. Every push-bus key but Null and NetDisconnect is spelt exactly as the class of
// the server message it carries, which is how the router finds it; the values are fixed.
#pragma once

#include <cstdint>

#include "engine/system/EnumNames.h"

namespace borl {

// Numbers the events of the two buses and ties each number to a text name. A pushed message gets
// from its class name to a key in MsgListener::Send, which cuts off the namespaces, looks the rest
// up among the names below and, on a match, calls that key's subscribers; a name without a row is
// at most logged. An enumerator and its row must therefore be added, renamed or removed together.
// The two enums reuse the same low numbers, but being scoped they are distinct types, so a key of
// one cannot be passed as the other.
enum class ListenerType : int32_t {
  Null = 0,  // "NULL": the C library has a macro of that name
  // Raised without a message: the subscriber gets an empty argument, for which PushedMessage
  // returns nullptr.
  NetDisconnect = 1,
  Actor_GamerEnterRoom_Ntt = 2,
  Actor_GamerJoinRoom_Ntt = 3,
  Actor_SyncGameState_Ntt = 4,
  MP2C_Actor_SyncModeVote_Ntt = 5,
  MP2C_Actor_ModeVoteResult_Ntt = 6,
  MP2C_Actor_SyncTeam_Ntt = 7,
  MP2C_Actor_MapChange_Ntt = 8,
  G2C_Actor_KickGamer_Ntt = 9,
  MP2C_Actor_SyncPR_Ntt = 10,
  // MsgListener.cpp compares names with this same spelling to log the relay at debug level only,
  // so a rename has to be made there too.
  C2C_Actor_Brocast = 11,
  MP2C_Actor_Kill = 12,
  MP2C_Actor_Revive = 13,
  MP2C_Actor_LeaveGame_Ntt = 14,
  MP2C_Actor_SyncBattleInfo = 15,
  C2C_Actor_SwitchGoldState = 16,
  MP2C_SyncPowerUpGenerate = 17,
  C2C_PowerUpGet = 18,
  C2C_Actor_SwitchFouces = 19,
  MP2C_Actor_SwitchHost = 20,
  MP2C_FinalActionStart = 21,
  MP2C_GuideSwitchOpen = 22,
  G2C_ForceUpdate = 23,
  G2C_SyncRankData = 24,
  G2C_SyncPlayerData = 25,
  D2C_SettleRank = 26,
  G2C_SyncBattleData = 27,
  D2C_InitFriendData = 28,
  D2C_SyncFriendAdd = 29,
  D2C_SyncFriendRemove = 30,
  D2C_SyncFriendPlayerState = 31,
  G2C_GateTeamInvite = 32,
  G2C_PlayerEnterGateTeam = 33,
  G2C_PlayerJoinGateTeam = 34,
  G2C_PlayerLeaveGateTeam = 35,
  G2C_SyncGateTeamState = 36,
  G2C_GateTeamDismiss = 37,
  D2C_HandleAddLike = 38,
  G2C_SyncTeamCharacterIDChange = 39,
  D2C_TalkGet = 40,
  D2C_GateTeamWorldInvite = 41,
  G2C_Actor_GateTeamBrocast = 42,
};

/// Events between the app's own screens.
enum class ClientListenerType : int32_t {
  Null = 0,  // "NULL": the C library has a macro of that name
  RemoteOperationMsg = 1,
  ChangeName = 2,
  ChangeHead = 3,
};

}  // namespace borl

// An explicit specialization must stand in a namespace that encloses the template's, hence after
// borl is closed, and must be seen before the first use that needs it.
template <>
struct engine::EnumNames<borl::ListenerType> {
  using T = borl::ListenerType;
  static constexpr std::string_view kType = "ListenerType";
  // One row for each enumerator, in value order. The compiler does not notice a missing row; the
  // key would still work in code, but no push would find it by name. For example,
  // "pkg.D2C_TalkGet" is cut to "D2C_TalkGet", matches its row and reaches the subscribers of
  // value 40.
  static constexpr engine::EnumEntry<T> kEntries[] = {
      {T::Null, "NULL"},
      {T::NetDisconnect, "NetDisconnect"},
      {T::Actor_GamerEnterRoom_Ntt, "Actor_GamerEnterRoom_Ntt"},
      {T::Actor_GamerJoinRoom_Ntt, "Actor_GamerJoinRoom_Ntt"},
      {T::Actor_SyncGameState_Ntt, "Actor_SyncGameState_Ntt"},
      {T::MP2C_Actor_SyncModeVote_Ntt, "MP2C_Actor_SyncModeVote_Ntt"},
      {T::MP2C_Actor_ModeVoteResult_Ntt, "MP2C_Actor_ModeVoteResult_Ntt"},
      {T::MP2C_Actor_SyncTeam_Ntt, "MP2C_Actor_SyncTeam_Ntt"},
      {T::MP2C_Actor_MapChange_Ntt, "MP2C_Actor_MapChange_Ntt"},
      {T::G2C_Actor_KickGamer_Ntt, "G2C_Actor_KickGamer_Ntt"},
      {T::MP2C_Actor_SyncPR_Ntt, "MP2C_Actor_SyncPR_Ntt"},
      {T::C2C_Actor_Brocast, "C2C_Actor_Brocast"},
      {T::MP2C_Actor_Kill, "MP2C_Actor_Kill"},
      {T::MP2C_Actor_Revive, "MP2C_Actor_Revive"},
      {T::MP2C_Actor_LeaveGame_Ntt, "MP2C_Actor_LeaveGame_Ntt"},
      {T::MP2C_Actor_SyncBattleInfo, "MP2C_Actor_SyncBattleInfo"},
      {T::C2C_Actor_SwitchGoldState, "C2C_Actor_SwitchGoldState"},
      {T::MP2C_SyncPowerUpGenerate, "MP2C_SyncPowerUpGenerate"},
      {T::C2C_PowerUpGet, "C2C_PowerUpGet"},
      {T::C2C_Actor_SwitchFouces, "C2C_Actor_SwitchFouces"},
      {T::MP2C_Actor_SwitchHost, "MP2C_Actor_SwitchHost"},
      {T::MP2C_FinalActionStart, "MP2C_FinalActionStart"},
      {T::MP2C_GuideSwitchOpen, "MP2C_GuideSwitchOpen"},
      {T::G2C_ForceUpdate, "G2C_ForceUpdate"},
      {T::G2C_SyncRankData, "G2C_SyncRankData"},
      {T::G2C_SyncPlayerData, "G2C_SyncPlayerData"},
      {T::D2C_SettleRank, "D2C_SettleRank"},
      {T::G2C_SyncBattleData, "G2C_SyncBattleData"},
      {T::D2C_InitFriendData, "D2C_InitFriendData"},
      {T::D2C_SyncFriendAdd, "D2C_SyncFriendAdd"},
      {T::D2C_SyncFriendRemove, "D2C_SyncFriendRemove"},
      {T::D2C_SyncFriendPlayerState, "D2C_SyncFriendPlayerState"},
      {T::G2C_GateTeamInvite, "G2C_GateTeamInvite"},
      {T::G2C_PlayerEnterGateTeam, "G2C_PlayerEnterGateTeam"},
      {T::G2C_PlayerJoinGateTeam, "G2C_PlayerJoinGateTeam"},
      {T::G2C_PlayerLeaveGateTeam, "G2C_PlayerLeaveGateTeam"},
      {T::G2C_SyncGateTeamState, "G2C_SyncGateTeamState"},
      {T::G2C_GateTeamDismiss, "G2C_GateTeamDismiss"},
      {T::D2C_HandleAddLike, "D2C_HandleAddLike"},
      {T::G2C_SyncTeamCharacterIDChange, "G2C_SyncTeamCharacterIDChange"},
      {T::D2C_TalkGet, "D2C_TalkGet"},
      {T::D2C_GateTeamWorldInvite, "D2C_GateTeamWorldInvite"},
      {T::G2C_Actor_GateTeamBrocast, "G2C_Actor_GateTeamBrocast"},
  };
};

// The push bus looks names up for ListenerType alone, so a pushed message named "ChangeName" would
// not raise the client event.
template <>
struct engine::EnumNames<borl::ClientListenerType> {
  using T = borl::ClientListenerType;
  static constexpr std::string_view kType = "ClientListenerType";
  static constexpr engine::EnumEntry<T> kEntries[] = {
      {T::Null, "NULL"},
      {T::RemoteOperationMsg, "RemoteOperationMsg"},
      {T::ChangeName, "ChangeName"},
      {T::ChangeHead, "ChangeHead"},
  };
};
