#include "platform/sdk/SDKAndroid.h"

#include "engine/system/JsonDocument.h"
#include "platform/StartupFixture.h"
#include "standins/StandInGameCenter.h"

namespace borl {
namespace {

using Xiaomi::GameSDK::IMiSDKExitCallback;
using Xiaomi::GameSDK::IMiSDKLoginCallback;
using Xiaomi::GameSDK::MiAccountInfo;

struct LoginSeen : IMiSDKLoginCallback {
  int calls = 0;
  // Differs from the codes the tests expect, so a callback that did not run is not taken for
  // success, which is 0.
  int code = -99;
  std::optional<MiAccountInfo> account;
  void FinishLoginProcess(int c, const std::optional<MiAccountInfo>& a) override {
    ++calls;
    code = c;
    account = a;
  }
};

class SDKAndroidTest : public test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    UseStandInPhone();
    SDKAndroid::Instance().Init();
  }
};

TEST_F(SDKAndroidTest, LoginAnswersOnALaterFrameWithTheAccount) {
  engine::LaunchConfig::Get().Set(standins::StandInGameCenter::kUidSetting, "4200000000123");
  auto seen = std::make_shared<LoginSeen>();
  SDKAndroid::Instance().OnUserAgreed();
  SDKAndroid::Instance().OnStartLogin(seen);
  EXPECT_EQ(seen->calls, 0);
  Step(2);
  ASSERT_EQ(seen->calls, 1);
  EXPECT_EQ(seen->code, 0);
  ASSERT_TRUE(seen->account.has_value());
  // Larger than 32 bits can hold, so the id has to stay 64-bit from the setting to the record.
  EXPECT_EQ(seen->account->uid, 4200000000123);
  EXPECT_EQ(seen->account->nikename, standins::StandInGameCenter::kDefaultName);
  EXPECT_FALSE(seen->account->sessionId.empty());
}

TEST_F(SDKAndroidTest, AFailedLoginReportsNoAccount) {
  engine::LaunchConfig::Get().Set(standins::StandInGameCenter::kLoginCodeSetting, "-18006");
  auto seen = std::make_shared<LoginSeen>();
  SDKAndroid::Instance().OnStartLogin(seen);
  Step(2);
  EXPECT_EQ(seen->code, -18006);
  EXPECT_FALSE(seen->account.has_value());
}

TEST_F(SDKAndroidTest, TheDefaultExitCallbackQuitsOnlyOnTheQuitCode) {
  // The order matters: a quit request is not cleared between passes, so 0 has to come before
  // 10001.
  for (const char* code : {"0", "10001"}) {
    engine::LaunchConfig::Get().Set(standins::StandInGameCenter::kExitCodeSetting, code);
    SDKAndroid::Instance().OnAppExit(nullptr);
    Step(2);
    EXPECT_EQ(runtime().QuitRequested(), std::string(code) == "10001") << code;
  }
}

TEST_F(SDKAndroidTest, ItsCallsAreNotGuarded) {
  runtime().Service<engine::PhoneBridge>().Register(nullptr);
  // With no phone registered the error reaches the caller; nothing in between swallows it.
  EXPECT_THROW(SDKAndroid::Instance().OnUserAgreed(), engine::PhoneError);
}

TEST(MiAccountInfo, AbsentAccountsGiveNoRecord) {
  EXPECT_FALSE(MiAccountInfo::parse("").has_value());
  EXPECT_FALSE(MiAccountInfo::parse("null").has_value());
  auto info = MiAccountInfo::parse(R"({"uid": 7, "sessionId": "s", "nikename": "n", "extra": true})");
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->uid, 7);
  EXPECT_EQ(info->sessionId, "s");
  // An absent account gives no record, while a field of the wrong type throws.
  EXPECT_THROW(MiAccountInfo::parse(R"({"uid": "seven"})"), engine::JsonError);
}

}  // namespace
}  // namespace borl
