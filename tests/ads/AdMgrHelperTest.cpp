// The ad entry: kind numbers other than the rewarded video go to the phone's side unchanged; a rewarded video
// runs its success or failure action at most once, on the phone's answer, which may come frames later.
#include <gtest/gtest.h>

#include "ads/AdMgrHelper.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/PhoneBridge.h"
#include "platform/sdk/SDK.h"
#include "standins/StandInPhone.h"
#include "standins/VideoAdPlaceholder.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

// The phone's side as far as the ad entry reaches it: the activity, with every call and its arguments noted.
class RecordingPhone : public engine::PhoneSide {
 public:
  std::vector<std::pair<std::string, std::vector<engine::PhoneValue>>> calls;
  bool HasClass(std::string_view) override { return true; }
  engine::PhoneValue CallStatic(std::string_view, std::string_view, engine::PhoneArgs) override {
    return engine::PhoneActivity{};
  }
  engine::PhoneValue CallActivity(std::string_view method, engine::PhoneArgs args) override {
    calls.emplace_back(std::string(method), std::vector<engine::PhoneValue>(args.begin(), args.end()));
    if (method == "GetPlatformID") return 17;
    if (method == "GetDownloadSources") return 1;
    return {};
  }
  size_t Count(const std::string& method) const {
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == method; }));
  }
};

class AdMgrHelperTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = engine::LaunchConfig::Get().All();
  }
  void TearDown() override {
    auto& config = engine::LaunchConfig::Get();
    config.Clear();
    for (const auto& [key, value] : saved_) config.Set(key, value);
    EngineTest::TearDown();
  }
  std::shared_ptr<RecordingPhone> UseRecordingPhone() {
    auto phone = std::make_shared<RecordingPhone>();
    runtime().Service<engine::PhoneBridge>().Register(phone);
    return phone;
  }

  int successes = 0, failures = 0;
  AdMgrHelper::Action Success() {
    return [this] { ++successes; };
  }
  AdMgrHelper::Action Failure() {
    return [this] { ++failures; };
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST_F(AdMgrHelperTest, OtherKindsGoToThePhoneUnchangedAndDropTheirActions) {
  auto phone = UseRecordingPhone();
  for (int kind : {0, 1, 4, 7, 42}) {
    EXPECT_TRUE(AdMgrHelper::ShowAD(kind, Success(), Failure()));
    ASSERT_FALSE(phone->calls.empty());
    EXPECT_EQ(phone->calls.back().first, "AD_Play");
    EXPECT_EQ(phone->calls.back().second, std::vector<engine::PhoneValue>{engine::PhoneValue(kind)});
  }
  SDK::Instance().ADCallBackCS("1");
  EXPECT_EQ(successes + failures, 0);
}

TEST_F(AdMgrHelperTest, ARewardedVideoAnswersItsActionsOnce) {
  auto phone = UseRecordingPhone();
  SDK& sdk = SDK::Instance();
  EXPECT_TRUE(AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, Success()));
  EXPECT_EQ(phone->Count("AD_Video"), 1u);
  sdk.ADCallBackCS("0");  // not watched, and no failure action was given
  EXPECT_EQ(successes + failures, 0);

  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, Success(), Failure());
  sdk.ADCallBackCS("1");
  sdk.ADCallBackCS("1");  // a later answer finds nothing waiting
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
}

TEST_F(AdMgrHelperTest, WithoutAPhoneAVideoCountsAsNotWatched) {
  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, Success(), Failure());
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
}

TEST_F(AdMgrHelperTest, TheStandInPhoneAnswersAVideoOnALaterFrame) {
  runtime().Service<engine::PhoneBridge>().Register(std::make_shared<standins::StandInPhone>());
  engine::LaunchConfig::Get().Set(standins::VideoAdPlaceholder::kSecondsSetting, "0.5");
  SDK::Instance();
  Step();
  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, Success(), Failure());
  EXPECT_EQ(successes, 0);  // the call returned at once
  Advance(2);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace borl
