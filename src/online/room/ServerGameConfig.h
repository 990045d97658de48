// The record of the online connection and of the room or match that the local player is in, one for the whole
// run and outside every scene. Every other part reads and writes its fields directly; it adds only two
// countdowns, a list lookup and the reset of a finished match.
//
// Times are seconds of real time, so they run on while a single-player match is paused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/save/PlayerData.h"

namespace borl {

class ServerGameConfig {
 public:
  /// The one record; tests may assign a fresh ServerGameConfig{} to it.
  static ServerGameConfig& ins();

  // --- online or local ---
  /// The current or next match is an online one played through the relay.
  bool mRemoteMode = true;
  /// Prefix of analytics event names: "Net_" in online play, empty in local play.
  std::string mEvent;

  // --- the gate connection ---
  bool mConnect = false;
  bool mLogin = false;
  bool mConnecting = false;
  /// A new login is wanted; once set it stays set, and every online send waits for it.
  bool mReConnect = false;
  /// The server announced maintenance; stays set for the rest of the run.
  bool mStopServer = false;
  /// When not empty, replaces the configured realm address at login.
  std::string mLoginIP;

  // --- the coming party match ---
  int32_t mMatchType = 0;
  /// The party's size; the network save slot of a party of n is n + 1000.
  int32_t mPlayerNum = 0;
  int32_t mMapId = 0;
  int32_t mSeed = 0;
  int32_t mServerGameState = -1;
  int32_t mGameMode = 0;
  /// Accounts invited from the friend list while in the current party.
  std::vector<int64_t> mInviteList;
  /// The player accepted a reconnect, or was kicked.
  bool mAgainMatchGame = false;

  // --- countdowns, seconds ---
  /// Cooldown of the world recruitment button.
  float mRecruitTime = 0;
  /// Ad-free time of a player's first match.
  float mNewPlayerTime = 0;

  // --- a joining client's saved state: the host's packet and the match start may come in either order ---
  bool mReadGame = false;
  /// The saved state received from the host; none when the host sent none.
  std::optional<PlayerData> mPlayerData;
  bool mLoadGame = false;

  /// Counts both countdowns down by the frame's real time, never below 0.
  void Update();
  void Update(float unscaledSeconds);
  bool ExistInviteList(int64_t accountId) const;
  void ClearInviteList();
  /// Resets what belongs to the finished match; the online switch, the connection, the last map, seed and mode
  /// and both countdowns stay.
  void ExitGame();
};

}  // namespace borl
