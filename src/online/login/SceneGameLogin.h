// The login controller: it starts the logins to the online servers and answers their results.
//
// It lives for the whole run, from the first menu on. The menu's automatic logins (after the first menu start,
// and when the menu is shown again offline) fail silently: the flags are cleared and the connection closed,
// so solo play is never held up. A login that the player asked for (the online button) goes to LoginOK,
// which turns a failure into a prompt and runs the continuation stored by startLogin once it succeeds.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "online/bus/EventCallBack.h"
#include "online/login/LoginHelper.h"

namespace borl {

class SceneGameLogin : public engine::Component {
 public:
  static inline engine::Ref<SceneGameLogin> ins;

  static constexpr const char* kVersionRefused = "当前游戏版本与服务器版本不统一，请更新游戏继续";
  static constexpr const char* kConnectionLost = "网络连接中断，请重试";
  /// Seconds of real time before the location service starts.
  static constexpr float kLocationDelay = 1;

  /// The player asked for the login that runs or comes next.
  bool isStartLogin = false;
  /// Run once, by the next successful LoginOK.
  std::function<void()> callback;
  // --- authored ---
  bool has_init = false;
  /// The location service has been started after a login; once for the run.
  bool isSendGps = false;
  engine::Ref<engine::Object> run_forever;

  /// Marks the next login as the player's and stores what runs after it succeeds (replacing a stored one).
  /// It starts nothing: Login does.
  void startLogin(std::function<void()> continuation);
  /// The result of a login the player asked for.
  void LoginOK(LoginResult result, LoginType typeId, int32_t code);
  /// Waits a second of real time, then starts the location lookup, whose fixes are sent to the server.
  engine::Routine InitLocation();
  /// After a successful login: the run's first starts InitLocation, each later one sends the last fix again.
  void StartLocation();

  /// True when a realm address is set, so that a login can be made at all.
  static bool HasRealm();
  /// Starts a login unless one runs, the link is up already, or no realm address is set (false then): the
  /// run's first login, or after that a reconnect login on a closed connection. Its result goes to LoginOK when the
  /// player asked for it by the time it ends, else it is handled silently.
  bool Login();
  /// A local game starts: the running or next login is no longer the player's, and its continuation is
  /// forgotten.
  void Abandon();
  /// The player's online data has been pushed since the last login started.
  bool PlayerDataArrived() const { return playerDataArrived_; }
  /// Runs `action` once the player's online data is in: now when it has been pushed since the last login
  /// started, else when the push arrives (after the player's own record has taken it). A later call replaces
  /// an action still waiting.
  void WhenPlayerData(std::function<void()> action);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void LoginEnded(LoginResult result, LoginType typeId, int32_t code);
  /// A failed automatic login: offline again, without a word.
  static void FailSilently();
  static void Quit();
  /// The lost-link prompt's OK: the reconnect is still the player's, and its failure prompts again.
  static void WantReconnect();
  /// The prompt's cancel: a reconnect that fails without a word, and what the player asked for is forgotten.
  static void ReconnectQuietly();
  void PlayerDataPushed(const BusArg& message);

  bool playerDataArrived_ = false;
  std::function<void()> onPlayerData_;
};

}  // namespace borl
