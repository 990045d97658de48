// The game-center SDK of the channel served through the activity: start it, report the user's consent, log in
// and ask before quitting. Unlike SDK, these calls are not guarded: a failure on the phone's side is thrown to
// the caller and ends the calling step.
//
// The SDK answers its prompts later, by messages to the object "SDKAndroid", which holds the listener of the
// latest login and of the latest exit prompt.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/singletons/Singleton2.h"
#include "engine/system/PhoneBridge.h"
#include "platform/sdk/MiAccountInfo.h"

namespace borl {

class SDKAndroid : public Singleton2<SDKAndroid> {
 public:
  static constexpr const char* kSdkClass = "com.xiaomi.gamecenter.sdk.MiCommplatform";
  /// The object that the SDK sends its answers to: "finishLoginProcess" with the code as number and the
  /// account as text (a JSON object, empty when absent), and "onExit" with the code.
  static constexpr const char* kListenerObject = "SDKAndroid";

  /// The current activity and the SDK's instance, once Init has run.
  engine::PhoneValue activity;
  engine::PhoneValue sdk;

  void Init();
  void OnUserAgreed();
  void OnStartLogin(std::shared_ptr<Xiaomi::GameSDK::IMiSDKLoginCallback> callback);
  /// An absent callback is replaced by MyExitCallback.
  void OnAppExit(std::shared_ptr<Xiaomi::GameSDK::IMiSDKExitCallback> callback);

  /// Holds the game-side login callback while the SDK's prompt is open.
  class SDKLoginCallback {
   public:
    explicit SDKLoginCallback(std::shared_ptr<Xiaomi::GameSDK::IMiSDKLoginCallback> callback)
        : callback_(std::move(callback)) {}
    void finishLoginProcess(int code, const std::string& account) const;

   private:
    std::shared_ptr<Xiaomi::GameSDK::IMiSDKLoginCallback> callback_;
  };

  class SDKExitCallback {
   public:
    explicit SDKExitCallback(std::shared_ptr<Xiaomi::GameSDK::IMiSDKExitCallback> callback)
        : callback_(std::move(callback)) {}
    void onExit(int code) const;

   private:
    std::shared_ptr<Xiaomi::GameSDK::IMiSDKExitCallback> callback_;
  };

  /// Quits when the player chose to.
  class MyExitCallback : public Xiaomi::GameSDK::IMiSDKExitCallback {
   public:
    static constexpr int kQuitCode = 10001;
    void OnExit(int code) override;
  };

  /// The SDK's answers, delivered by the listener object.
  void DeliverLogin(int code, const std::string& account) const;
  void DeliverExit(int code) const;

 private:
  friend class Singleton2<SDKAndroid>;
  SDKAndroid() = default;

  engine::PhoneValue Call(const char* method, const std::vector<engine::PhoneValue>& args) const;
  /// Makes the listener object when it is missing.
  static void EnsureListener();

  std::optional<SDKLoginCallback> loginListener_;
  std::optional<SDKExitCallback> exitListener_;
};

}  // namespace borl
