// The door to the online servers: the login (realm, then gate), the heartbeat that keeps the gate connection
// watched, its teardown, the send gate, and one operation for every message the game sends to the gate server.
//
// The login asks the realm server for a gate address and a key, then logs in at the gate. Once logged in, a
// HeartBeatComponent on the online client's root checks the link every few seconds; a failed heartbeat raises
// ListenerType::NetDisconnect on the push bus. Every game message passes checkNetWork first: with `true` it
// also demands an online match, with `false` being logged in is enough. A refused send is silent.
//
// One instance for the run, without state of its own: the connection flags live in ServerGameConfig, the
// gate connection in the process-wide holder. Everything runs on the main thread; the login and the requests
// return at once and finish when their responses arrive. The password and the device identifier are never
// written to the log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Rotation.h"

namespace borl {

class Session;

enum class LoginResult : int32_t { OK = 0, ERROR = 1 };
enum class LoginType : int32_t { Login = 0, ReconnectLogin = 1 };

/// The kinds of party broadcast.
enum class TeamBrocastType : int32_t { Null = 0, KillPlayer = 1, Pet = 2 };

/// How a player died, as the online services count it.
enum class KillerType : int32_t {
  Null = 0,
  Melee1 = 1,
  Melee2 = 2,
  Melee3 = 3,
  Fall = 4,
  Disc1 = 5,
  Disc2 = 6,
  Squished = 7,
  Outofbounds = 8,
  Explosion = 9,
  Telefrag = 10,
  Fire = 11,
};

class LoginHelper {
 public:
  /// (result, which login, code): the code is kVersionRefusedCode when the realm refused this client's
  /// version, else 0.
  using LoginCallBack = std::function<void(LoginResult result, LoginType typeId, int32_t code)>;
  static constexpr int32_t kVersionRefusedCode = -1;

  /// One match result line of a party's clear time: a player's account and deaths.
  struct PassGamer {
    int64_t accountId = 0;
    int32_t deaths = 0;
  };

  static LoginHelper& ins();

  // --- the connection ---
  /// The first login of the run: realm, then gate. Returns at once; `callback` runs once, when it ends.
  void OnLoginAsync(LoginCallBack callback);
  /// A later login, through the existing gate holder; the heartbeat must have been removed (Dispose).
  void OnReconnectLoginAsync(LoginCallBack callback);
  /// May a game message be sent now? `check` also demands an online match. A link found not logged in is
  /// torn down (flags cleared, Dispose).
  bool checkNetWork(bool check);
  /// Stops the heartbeat and closes the gate connection; the holder stays for the reconnect login.
  void Dispose();
  /// Writes the gate connection's queued bytes now instead of at the next frame.
  void ForceUpdate();

  /// The current gate connection, or nullptr before the first gate login. It may be closed.
  static Session* GateSession();
  /// The gate holder exists: a first login was made this run.
  static bool HasGateHolder();
  /// Disposes and forgets the holder: for a test that starts a fresh run.
  static void ResetForTest();

  // --- requests: sent at once, their responses read when they arrive ---
  void StartMatch(int32_t gameMode, int32_t matchType, const std::string& playerName, int32_t CharacterId);
  void CancelMatch();
  void LeaveGame();
  void MakeFriend(int64_t accountId);
  void RemoveFriend(int64_t accountId);
  void JoinTeam(int64_t TeamActorID, int64_t key);

  // --- one-way messages ---
  void sendSelectMode(int32_t mode);
  void sendSelectTeamMode(int32_t team);
  void sendLoadSceneOver(int32_t mapId);
  void SendPlayerStatus(int64_t userId, engine::Vec3 pos, engine::Vec2 inputMove, engine::Vec2 rt);
  /// A finished in-match frame (its length prefix included) for the player `userId`, on `channel`. Throws
  /// when the frame is too large for one message.
  void SendBrocastMsg(int64_t userId, const std::vector<uint8_t>& bytes, int32_t channel);
  void SendPlayerDeathStatus(int64_t killer, int64_t killed, KillerType killType,
                             const std::optional<std::vector<int32_t>>& intParam = std::nullopt,
                             const std::optional<std::vector<float>>& floatParam = std::nullopt);
  void SendPlayerDashEnd(int64_t userId);
  void SendSwitchGoldState(int64_t userId, int32_t typeId);
  void SendPowerUpGet(int64_t userId, int32_t typeId, int32_t powerTypeId);
  void SendSwitchFouces(int64_t userId, int32_t typeId);
  void sendSwitchHeartBeatState(int32_t state);
  void sendPlayerName(const std::string& name);
  void sendPlayerHeadIndex(int32_t headIndex);
  void sendInviteOther(int64_t UserID, int32_t MatchType);
  void sendPlayerLeaveTeam();
  void sendChangeCharacterID(int32_t CharacterId);
  void sendAddLike(int64_t AccountID);
  void sendLocation(double lat, double lng);
  void sendChatMsg(int32_t typeId, const std::string& msg, int64_t TargetAccountID, int64_t Param);
  void SendTeamBrocast(TeamBrocastType typeId, int64_t Param);
  /// A won local run: its time in days and the local deaths.
  void SendPassTime(float time, int32_t deaths);
  /// A won party match: its time in days and every player's deaths, in the match's order.
  void SendMultiPassTime(float time, const std::vector<PassGamer>& players);
  void SendLocalGameState(int32_t state);
  void SendRecruitPlayer(int32_t count);

 private:
  LoginHelper() = default;
  void Login(LoginType type, LoginCallBack callback);
};

}  // namespace borl
