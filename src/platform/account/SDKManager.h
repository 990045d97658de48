// The channel hub, alive for the whole run. The channel code decides what starts when it is created, how the
// account login runs, how the app quits and where a reported event goes. Every login that succeeds loads the
// scene after the consent scene. Channel 17 logs in only before the publish date or when the player's city
// asks for it, and before that date keeps only rewarded videos among the ads.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/scene/Runtime.h"
#include "platform/account/TapLogin.h"

namespace borl {

class SDKManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "SDKManager";
  /// The launch setting with the store's client id of channel 4.
  static constexpr const char* kTaptapClientIdSetting = "sdk.taptapClientId";
  static constexpr const char* kDefaultTaptapClientId = "Qv7TmRx2LkWd9Hn3Zc";

  using LoginResult = TapLogin::LoginResult;
  using FailAction = std::function<void(int, const std::string&)>;

  static inline engine::Ref<SDKManager> ins;
  static inline bool NeedSDKLogin = false;
  static const std::chrono::system_clock::time_point start_timestamp;
  static const std::chrono::system_clock::time_point publish_timestamp;

  std::string TaptapClientId;

  /// True when the channel has a login and it started; `success` is not used.
  bool LoginAccount(const std::function<void()>& success = nullptr, FailAction fail = nullptr);
  void OnUserAgreed();
  void ExitGame();
  void ReportEvent(const std::string& eventId, const std::string& key, const std::string& value);
  static void FireBaseReportEvent(const std::string& id, const std::string& label);

  /// Strictly later than the publish date, in UTC.
  static bool IsPassedPublishTime(std::chrono::system_clock::time_point now = std::chrono::system_clock::now());
  /// Before the publish date only rewarded videos stay switched on.
  static void ApplyPrePublishAds();

  engine::Routine MiLogin();

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void TapLoginSuccess(const std::string& message) { TapLogin::ins.LoginSuccess(message); }
  void TapLoginCancle(const std::string& message) { TapLogin::ins.LoginCancle(message); }
  void TapLoginError(const std::string& message) { TapLogin::ins.LoginError(message); }
  void TapAntiAddiction_LoginResult(const std::string& message) { TapLogin::ins.TapAntiAddiction_LoginResult(message); }
  int channel_ = 0;
};

}  // namespace borl
