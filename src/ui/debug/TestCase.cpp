#include "ui/debug/TestCase.h"

#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "engine/system/PhoneBridge.h"
#include "platform/analytics/UmengSDKHost.h"
#include "platform/analytics/VendorSdk.h"

namespace borl {
namespace {

// The two sample profiles: an account alone, then an account with the provider that vouched for it.
constexpr const char* kFirstProfile = "test_user_001";
constexpr const char* kSecondProfile = "test_user_002";
constexpr const char* kSecondProvider = "test_provider";

}  // namespace

void TestCase::OnStart() {
  const VendorSdk sdk(UmengSDKHost::kSdkClass);
  const std::string appKey = engine::LaunchConfig::Get().String(kAppKeySetting, kDefaultAppKey);
  sdk.Call("init", {engine::PhoneActivity{}, appKey, kChannel});
  sdk.Call("setLogEnabled", {true});
  sdk.Call("setEncryptEnabled", {true});
  sdk.Call("profileSignIn", {kFirstProfile});
  sdk.Call("profileSignIn", {kSecondProfile, kSecondProvider});
  sdk.Call("profileSignOff");
  engine::log::Info("GA.ProfileSignOff();");
}

}  // namespace borl
