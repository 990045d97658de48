/*
 * Starts the analytics SDK from one surviving host object and forwards events to it as method
 * calls by name. The static operations do not look at `ins`; they go straight to the shared
 * VendorSdk, which logs a failed call instead of throwing.
 */
#include "platform/analytics/TalkingDataSDKHost.h"

#include "engine/system/JsonDocument.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "platform/analytics/VendorSdk.h"

namespace borl {

namespace {

constexpr const char* kCustomText = "Init";
// The sample profile of registrations and logins.
constexpr const char* kSampleAccount = "borl-sample";
constexpr const char* kSampleName = "样例玩家";

const VendorSdk& Sdk() {
  // Built on first use and then shared by every call in this file.
  static const VendorSdk sdk(TalkingDataSDKHost::kSdkClass);
  return sdk;
}

}  // namespace

void TalkingDataSDKHost::OnCreate() {
  // A duplicate leaves before `ins` is assigned, so the first host stays the registered one.
  if (ins && ins.TryGet() != this) {
    GetObject().DestroyImmediate();
    return;
  }
  ins = this;
  GetObject().DontDestroyOnLoad();
}

void TalkingDataSDKHost::OnStart() {
  engine::log::Info("TalkingData Init=====================");
  std::string appId = engine::LaunchConfig::Get().String(kAppIdSetting, kDefaultAppId);
  Sdk().Call("init", {engine::PhoneActivity{}, appId, kChannel, kCustomText});
}

void TalkingDataSDKHost::SendEvent(const std::string& id, const std::string& key, const std::string& value) {
  engine::log::Info("TalkingData SendEvent id:{}", id);
  // The parameter travels as a JSON object whose value is a string even for digits: key "level"
  // with value "3" becomes {"level":"3"}.
  engine::JsonDocument parameters;
  parameters.Root().MakeObject();
  parameters.Root().Member(key).SetString(value);
  Sdk().Call("onEvent", {id, parameters.ToString()});
}

void TalkingDataSDKHost::Register() {
  Sdk().Call("onRegister", {kSampleAccount, kSampleName});
}

void TalkingDataSDKHost::Login() {
  Sdk().Call("onLogin", {kSampleAccount, kSampleName});
}

}  // namespace borl
