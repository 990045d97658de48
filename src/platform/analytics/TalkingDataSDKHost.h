// Starts the second analytics SDK, whose events the channel manager can send. Its object survives scene loads;
// a second host removes itself at once.
#pragma once

#include <string>

#include "engine/scene/Runtime.h"

namespace borl {

class TalkingDataSDKHost : public engine::Component {
 public:
  static constexpr const char* kSdkClass = "borl.analytics.TalkingData";
  /// The launch setting that holds the app id from the vendor's console.
  static constexpr const char* kAppIdSetting = "talkingdata.appId";
  static constexpr const char* kDefaultAppId = "E07F1B94DC2A58E6B1F04C3D97A26E85";
  static constexpr const char* kChannel = "XiaoMi";

  static inline engine::Ref<TalkingDataSDKHost> ins;

  /// The event `id` with the one parameter `key` = `value`.
  static void SendEvent(const std::string& id, const std::string& key, const std::string& value);
  // A registration and a login of a fixed sample profile.
  static void Register();
  static void Login();

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace borl
