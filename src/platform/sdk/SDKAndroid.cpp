/*
 * Starts the game-center SDK and routes its later answers to the game's callbacks. Init must come
 * first, because consent, login and exit pass on the activity it stores. An answer travels from
 * the listener object to SDKAndroid, then through the stored wrapper to the callback of the latest
 * prompt.
 */
#include "platform/sdk/SDKAndroid.h"

#include "engine/system/JsonDocument.h"
#include "engine/system/JsonRecord.h"
#include "engine/system/Log.h"
#include "platform/sdk/SDK.h"

namespace borl {

using Xiaomi::GameSDK::IMiSDKExitCallback;
using Xiaomi::GameSDK::IMiSDKLoginCallback;
using Xiaomi::GameSDK::MiAccountInfo;

namespace {

/// Receives the SDK's answers on the listener object and hands them to SDKAndroid.
class SDKAndroidListener : public engine::Component {
 protected:
  void OnCreate() override {
    OnMessage("finishLoginProcess", &SDKAndroidListener::FinishLogin);
    OnMessage("onExit", &SDKAndroidListener::Exit);
  }

 private:
  // The message brings the account before the code, while DeliverLogin takes the code first.
  void FinishLogin(const std::string& account, int code) { SDKAndroid::Instance().DeliverLogin(code, account); }
  void Exit(int code) { SDKAndroid::Instance().DeliverExit(code); }
};

engine::PhoneBridge& Bridge() {
  return engine::Runtime::Current().Service<engine::PhoneBridge>();
}

}  // namespace

// Text of nothing but white space counts as empty. The JSON text "null" passes the first test and
// is caught by the second.
std::optional<MiAccountInfo> MiAccountInfo::parse(const std::string& account) {
  if (engine::InvariantText::Trim(account).empty()) return std::nullopt;
  engine::JsonDocument document = engine::JsonDocument::Parse(account);
  if (document.Root().IsNull()) return std::nullopt;
  MiAccountInfo info;
  engine::ReadJson(document.Root(), info);
  return info;
}

engine::PhoneValue SDKAndroid::Call(const char* method, const std::vector<engine::PhoneValue>& args) const {
  return Bridge().OpenClass(kSdkClass).CallStatic(method, args);
}

void SDKAndroid::Init() {
  activity = Bridge().OpenClass(SDK::kPlayerClass).CallStatic("currentActivity");
  engine::log::Info("SDKAndroid: activity obtained");
  sdk = Call("getInstance", {});
  engine::log::Info("SDKAndroid: {} obtained", kSdkClass);
}

void SDKAndroid::OnUserAgreed() {
  Call("onUserAgreed", {activity});
}

void SDKAndroid::OnStartLogin(std::shared_ptr<IMiSDKLoginCallback> callback) {
  // Listener object and callback must be in place before the SDK is called, so that its answer
  // finds both.
  EnsureListener();
  loginListener_.emplace(std::move(callback));
  Call("miLogin", {activity, kListenerObject});
}

void SDKAndroid::OnAppExit(std::shared_ptr<IMiSDKExitCallback> callback) {
  // Without this default the wrapper would hold no callback, and the answer to the prompt would do
  // nothing.
  if (!callback) callback = std::make_shared<MyExitCallback>();
  EnsureListener();
  exitListener_.emplace(std::move(callback));
  Call("miAppExit", {activity, kListenerObject});
}

// One object serves both prompts and is found again by its name. It survives scene changes, so an
// answer that comes after one still has a receiver.
void SDKAndroid::EnsureListener() {
  if (engine::Runtime::Current().Find(kListenerObject) != nullptr) return;
  engine::Object& object = engine::Object::Create(kListenerObject);
  object.DontDestroyOnLoad();
  object.Add<SDKAndroidListener>();
}

void SDKAndroid::DeliverLogin(int code, const std::string& account) const {
  if (loginListener_) loginListener_->finishLoginProcess(code, account);
}

void SDKAndroid::DeliverExit(int code) const {
  if (exitListener_) exitListener_->onExit(code);
}

void SDKAndroid::SDKLoginCallback::finishLoginProcess(int code, const std::string& account) const {
  // The account is parsed before the callback is entered, so a malformed text throws and the
  // callback does not run.
  if (callback_) callback_->FinishLoginProcess(code, MiAccountInfo::parse(account));
}

void SDKAndroid::SDKExitCallback::onExit(int code) const {
  if (callback_) callback_->OnExit(code);
}

void SDKAndroid::MyExitCallback::OnExit(int code) {
  // Codes other than 10001 leave the game running.
  if (code == kQuitCode) engine::Runtime::Current().Quit();
}

}  // namespace borl
