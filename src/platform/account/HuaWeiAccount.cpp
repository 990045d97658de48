#include "platform/account/HuaWeiAccount.h"

#include "core/config/DevConfig.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "platform/account/PrivacyScene.h"
#include "platform/sdk/SDK.h"

namespace borl {

namespace {

constexpr int kNextScene = 1;

}  // namespace

void HuaWeiAccount::OnCreate() {
  if (DevConfig::DownloadSources != kChannel || ins) {
    GetObject().DestroyImmediate();
    return;
  }
  ins = this;
  GetObject().DontDestroyOnLoad();
#ifdef NDEBUG
  m_IsDebug = false;
#else
  m_IsDebug = true;
#endif
  OnMessage("Login", &HuaWeiAccount::Login);
  OnMessage("LoginSuccess", &HuaWeiAccount::LoginSuccess);
  OnMessage("LoginFail", &HuaWeiAccount::LoginFail);
  OnMessage("PlayerIsNotAdult", &HuaWeiAccount::PlayerIsNotAdult);
  OnMessage("InitSuccess", &HuaWeiAccount::InitSuccess);
  OnMessage("DischargeRate", &HuaWeiAccount::DischargeRate);
  auto& bridge = engine::Runtime::Current().Service<engine::PhoneBridge>();
  if (!bridge.HasSide()) return;
  try {
    bool hasActivity = bridge.OpenClass(SDK::kPlayerClass).CallStatic("currentActivity").IsActivity();
    _huaweiAccount = bridge.OpenClass(kClass);
    if (hasActivity && m_IsDebug) {
      _huaweiAccount->CallStatic("enableDebug", {m_IsDebug});
      _huaweiAccount->CallStatic("enableDebug", {m_IsDebug});
    }
  } catch (const engine::PhoneError& e) {
    engine::log::Error("HuaWeiAccount: {}", e.what());
  }
}

void HuaWeiAccount::Login() {
  if (isLogining) return;
  isLogining = true;
  if (_huaweiAccount) _huaweiAccount->CallStatic("silentSignInByHwId");
  Invoke(&HuaWeiAccount::LoginSuccess, kSuccessDelay);
}

void HuaWeiAccount::LoginSuccess() {
  if (isLoginSuccess) return;
  isLoginSuccess = true;
  CancelInvoke(&HuaWeiAccount::LoginSuccess);
  engine::log::Info("HW LoginSuccess！！！");
  engine::Runtime::Current().Service<engine::KeyValueStore>().SetInt(PrivacyScene::kConsentKey, PrivacyScene::kAgreed);
  engine::Runtime::Current().LoadSceneAsync(kNextScene);
}

void HuaWeiAccount::LoginFail(const std::string& message) {
  // A failed sign-in is no success: the delayed success must not follow it.
  CancelInvoke(&HuaWeiAccount::LoginSuccess);
  isLogining = false;
  engine::log::Info("HW LoginFail msg:{}", message);
}

void HuaWeiAccount::QuitGame() {
  engine::Runtime::Current().Quit();
}

}  // namespace borl
