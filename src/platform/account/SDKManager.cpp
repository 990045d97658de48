#include "platform/account/SDKManager.h"

#include <memory>

#include "core/config/ConfigDyncmicClient.h"
#include "core/config/DevConfig.h"
#include "core/config/RunForever.h"
#include "engine/input/Input.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "platform/account/HuaWeiAccount.h"
#include "platform/analytics/TalkingDataSDKHost.h"
#include "platform/sdk/SDKAndroid.h"

namespace borl {

namespace {

constexpr int kTapChannel = 4;
constexpr int kHuaweiChannel = 5;
constexpr int kFirebaseChannel = 10;
constexpr int kMiChannel = 17;
constexpr int kConsentScene = 0;
constexpr int kNextScene = 1;

void LoadNext() {
  engine::Runtime::Current().LoadScene(kNextScene);
}

/// Ends the channel-17 login. The account is not needed, and it is not logged: it carries the session.
class MySDKLoginCallback : public Xiaomi::GameSDK::IMiSDKLoginCallback {
 public:
  void FinishLoginProcess(int code, const std::optional<Xiaomi::GameSDK::MiAccountInfo>&) override {
    if (code == 0) {
      engine::log::Info("登录成功！！！");
      LoadNext();
    } else {
      engine::log::Info("登录失败！！！  errorCode:{}", code);
    }
  }
};

}  // namespace

using std::chrono::sys_days;
using namespace std::chrono_literals;
const std::chrono::system_clock::time_point SDKManager::start_timestamp{sys_days{1970y / 1 / 1}};
const std::chrono::system_clock::time_point SDKManager::publish_timestamp{sys_days{2025y / 4 / 11}};

void SDKManager::OnCreate() {
  if (ins) {
    GetObject().DestroyImmediate();
    return;
  }
  ins = this;
  GetObject().DontDestroyOnLoad();
  TaptapClientId = engine::LaunchConfig::Get().String(kTaptapClientIdSetting, kDefaultTaptapClientId);
  OnMessage("TapLoginSuccess", &SDKManager::TapLoginSuccess);
  OnMessage("TapLoginCancle", &SDKManager::TapLoginCancle);
  OnMessage("TapLoginError", &SDKManager::TapLoginError);
  OnMessage("TapAntiAddiction_LoginResult", &SDKManager::TapAntiAddiction_LoginResult);
  channel_ = DevConfig::DownloadSources;
  if (channel_ == kTapChannel) {
    TapLogin::ins.InitSDK(TaptapClientId, GetObject().Name());
  } else if (channel_ == kMiChannel) {
    SDKAndroid::Instance().Init();
  }
}

void SDKManager::OnUpdate() {
  // The back key leaves the game from the consent scene; later scenes give it to their own menus, which close
  // a panel or pause with it.
  if (engine::Runtime::Current().SceneIndex() != kConsentScene) return;
  if (engine::Input::Get().GetKey(engine::KeyCode::Escape)) ExitGame();
}

bool SDKManager::IsPassedPublishTime(std::chrono::system_clock::time_point now) {
  using Seconds = std::chrono::duration<double>;
  return Seconds(now - start_timestamp).count() > Seconds(publish_timestamp - start_timestamp).count();
}

void SDKManager::ApplyPrePublishAds() {
  ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  config.EnableADSplash = false;
  config.EnableADNative = false;
  config.EnableADBanner = false;
  config.EnableADFullScreen = false;
  config.EnableADReward = true;
  config.EnableADInterstitial = false;
}

bool SDKManager::LoginAccount(const std::function<void()>&, FailAction fail) {
  switch (channel_) {
    case kTapChannel:
      TapLogin::ins.LoginAccount([fail = std::move(fail)](LoginResult result, const std::string& text) {
        int code = static_cast<int>(result);
        if (result == LoginResult::RealNameCancle || result == LoginResult::Error || result == LoginResult::Cancle) {
          if (fail) fail(code, text);
        } else if (result == LoginResult::OK || result == LoginResult::RealNameOK) {
          if (!IsPassedPublishTime()) ApplyPrePublishAds();
          LoadNext();
        }
      });
      return true;
    case kHuaweiChannel:
      if (HuaWeiAccount::ins) HuaWeiAccount::ins->Login();
      return true;
    case kMiChannel:
      StartRoutine(MiLogin());
      return true;
    default:
      return false;
  }
}

engine::Routine SDKManager::MiLogin() {
  while (!RunForever::InitConfigOver) co_await engine::NextFrame();
  if (!ConfigDyncmicClient::ins.OpenSDKLogin) {
    LoadNext();
    co_return;
  }
  bool passed = IsPassedPublishTime();
  if (!passed) ApplyPrePublishAds();
  if (!passed || NeedSDKLogin) {
    SDKAndroid::Instance().OnStartLogin(std::make_shared<MySDKLoginCallback>());
  } else {
    LoadNext();
  }
}

void SDKManager::OnUserAgreed() {
  switch (channel_) {
    case kTapChannel:
    case kHuaweiChannel:
      LoginAccount();
      break;
    case kMiChannel:
      SDKAndroid::Instance().OnUserAgreed();
      LoginAccount();
      break;
    default:
      break;
  }
}

void SDKManager::ExitGame() {
  switch (channel_) {
    case kHuaweiChannel:
      if (HuaWeiAccount::ins) {
        HuaWeiAccount::ins->QuitGame();
      } else {
        engine::Runtime::Current().Quit();
      }
      break;
    case kMiChannel:
      SDKAndroid::Instance().OnAppExit(nullptr);
      break;
    default:
      engine::Runtime::Current().Quit();
      break;
  }
}

void SDKManager::ReportEvent(const std::string& eventId, const std::string& key, const std::string& value) {
  if (channel_ == kFirebaseChannel) {
    FireBaseReportEvent(eventId, key);
  } else if (channel_ == kMiChannel) {
    TalkingDataSDKHost::SendEvent(eventId, key, value);
  }
}

void SDKManager::FireBaseReportEvent(const std::string& id, const std::string& label) {
  engine::log::Info("+++++++++++++++FireBaseReportEvent  id:{} label:{}", id, label);
}

}  // namespace borl
