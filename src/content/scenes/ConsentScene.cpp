#include "content/scenes/ConsentScene.h"

#include "core/config/RunForever.h"
#include "engine/scene/Runtime.h"
#include "platform/analytics/TalkingDataSDKHost.h"
#include "platform/analytics/UmengSDKHost.h"
#include "platform/location/DeviceId.h"
#include "platform/location/LocationHelp.h"
#include "platform/sdk/SDK.h"

namespace borl {

namespace {

constexpr int kStartupScene = 1;
constexpr int kBridgeLookup = 1;

// TODO(PrivacyScene): the consent panel, the IP-location check and the channel login. Until they exist the
// scene goes on to the start-up scene as the login does when none is needed: once the configuration is read.
class ConsentPassThrough : public engine::Component {
 protected:
  void OnUpdate() override {
    if (!RunForever::InitConfigOver || leaving_) return;
    leaving_ = true;
    engine::Runtime::Current().LoadScene(kStartupScene);
  }

 private:
  bool leaving_ = false;
};

}  // namespace

void BuildConsentScene() {
  // The bridge comes first: the configuration loader waits for its channel codes.
  engine::Object::Create(SDK::kObjectName).Add<SDK>();
  // TODO(SDKManager): the channel manager with its account logins.
  engine::Object& analytics = engine::Object::Create("UmengSDKHost");
  analytics.DontDestroyOnLoad();
  analytics.Add<UmengSDKHost>();
  engine::Object::Create("TalkingDataSDKHost").Add<TalkingDataSDKHost>();
  // The location and the device identifier, answered by the phone's device bridge; the lookup is the bridge's.
  engine::Object& location = engine::Object::Create("LocationManager");
  location.DontDestroyOnLoad();
  location.Add<LocationHelp>().useType = kBridgeLookup;
  location.Add<DeviceId>();
  // TODO(VoiceManager): the voice message object.
  engine::Object::Create("RunForever").Add<RunForever>();
  engine::Object::Create("PrivacyScene").Add<ConsentPassThrough>();
}

}  // namespace borl
