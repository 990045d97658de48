#include "platform/sdk/SDK.h"

#include "core/config/DevConfig.h"
#include "engine/system/LaunchConfig.h"
#include "platform/StartupFixture.h"
#include "standins/StandInActivity.h"
#include "standins/VideoAdPlaceholder.h"

namespace borl {
namespace {

using test::ScriptedPhone;

class SDKTest : public test::StartupTest {
 protected:
  SDK& MakeSdk() {
    SDK& sdk = SDK::Instance();
    Step();
    return sdk;
  }
  /// Counts of the reward and no-reward actions run.
  int rewards = 0;
  int noRewards = 0;
  SDK::Action Reward() {
    return [this] { ++rewards; };
  }
  SDK::Action NoReward() {
    return [this] { ++noRewards; };
  }
};

TEST_F(SDKTest, ChannelCodesComeFromTheActivityAndFailuresKeepTheBuildValues) {
  struct Case {
    const char* what;
    bool platformFails, sourceFails;
    int channel, subChannel;
  };
  for (const Case& c : {Case{"both answer", false, false, 4, 0}, Case{"the second call fails", false, true, 4, 1},
                        Case{"the first call fails", true, false, 17, 1}}) {
    test::ResetStartupState();
    auto phone = std::make_shared<ScriptedPhone>();
    if (!c.platformFails) phone->activity["GetPlatformID"] = [] { return engine::PhoneValue(4); };
    if (!c.sourceFails) phone->activity["GetDownloadSources"] = [] { return engine::PhoneValue(0); };
    UsePhone(phone);
    SDK::Instance().GetPlatformID();
    EXPECT_EQ(DevConfig::DownloadSources, c.channel) << c.what;
    EXPECT_EQ(DevConfig::DownloadSources2, c.subChannel) << c.what;
    // The configuration download goes ahead whatever the activity answered.
    EXPECT_TRUE(SDK::IsGetAndroidConfig) << c.what;
  }
}

TEST_F(SDKTest, WithoutAnActivityTheFlagNeverRises) {
  SDK& sdk = MakeSdk();
  EXPECT_EQ(sdk.GetObject().Name(), "SDK");
  EXPECT_TRUE(sdk.GetObject().IsPersistent());
  Step(10);
  EXPECT_FALSE(SDK::IsGetAndroidConfig);
  EXPECT_EQ(DevConfig::DownloadSources, 17);
}

TEST_F(SDKTest, AnswersRunTheirListsOnceAndEmptyBoth) {
  UseStandInPhone();
  engine::LaunchConfig::Get().Set(standins::VideoAdPlaceholder::kSecondsSetting, "100");  // nobody answers here
  SDK& sdk = MakeSdk();
  sdk.ShowADVideo(Reward(), NoReward());
  sdk.ShowADVideo(Reward(), nullptr);  // an absent failure action is not run
  sdk.ADCallBackCS("1");
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(noRewards, 0);
  sdk.ADCallBackCS("0");  // finds both lists empty
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(noRewards, 0);

  sdk.ShowADVideo(Reward(), NoReward());
  sdk.ShowADVideo(Reward(), nullptr);
  sdk.ADCallBackCS("0");
  EXPECT_EQ(noRewards, 1);
  EXPECT_EQ(rewards, 2);

  sdk.ShowADVideo(Reward(), NoReward());
  sdk.ADCallBackCS("maybe");  // neither list runs, and both are emptied
  sdk.ADCallBackCS("1");
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(noRewards, 1);
  EXPECT_TRUE(sdk.GetReward.empty());
  EXPECT_TRUE(sdk.NoReward.empty());
}

TEST_F(SDKTest, AnActionThatAsksForTheNextVideoWaitsForTheNextAnswer) {
  UseStandInPhone();
  engine::LaunchConfig::Get().Set(standins::VideoAdPlaceholder::kSecondsSetting, "100");
  SDK& sdk = MakeSdk();
  sdk.ShowADVideo([&] { sdk.ShowADVideo(Reward(), NoReward()); }, NoReward());
  sdk.ADCallBackCS("1");
  EXPECT_EQ(rewards, 0);
  ASSERT_EQ(sdk.GetReward.size(), 1u);
  sdk.ADCallBackCS("1");
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(noRewards, 0);
}

TEST_F(SDKTest, AVideoThatCannotBeAskedForCountsAsNotWatched) {
  struct Case {
    const char* what;
    bool phone;
  };
  for (const Case& c : {Case{"the activity fails", true}, Case{"there is no activity", false}}) {
    rewards = noRewards = 0;
    auto phone = std::make_shared<ScriptedPhone>();
    if (c.phone) UsePhone(phone);
    SDK& sdk = MakeSdk();
    // A video that is playing when the failing one is asked for keeps its own answer.
    phone->activity["AD_Video"] = [] { return engine::PhoneValue(); };
    if (c.phone) sdk.ShowADVideo(Reward(), NoReward());
    phone->activity.erase("AD_Video");
    sdk.ShowADVideo([this] { rewards += 100; }, NoReward());
    EXPECT_EQ(noRewards, 1) << c.what;
    EXPECT_EQ(sdk.NoReward.size(), c.phone ? 1u : 0u) << c.what;
    sdk.ADCallBackCS("1");
    EXPECT_EQ(rewards, c.phone ? 1 : 0) << c.what << ": the failed video never pays out";
    runtime().Service<engine::PhoneBridge>().Register(nullptr);
  }
}

TEST_F(SDKTest, TheStandInAnswersAVideoOnALaterFrameOnRealTime) {
  struct Case {
    const char* choice;
    int rewards, noRewards;
  };
  for (const Case& c : {Case{"finish", 1, 0}, Case{"skip", 0, 1}}) {
    rewards = noRewards = 0;
    UseStandInPhone();
    engine::LaunchConfig::Get().Set(standins::VideoAdPlaceholder::kChoiceSetting, c.choice);
    SDK& sdk = MakeSdk();
    runtime().SetTimeScale(0);  // the game pauses while the video plays
    sdk.ShowADVideo(Reward(), NoReward());
    EXPECT_EQ(rewards + noRewards, 0) << c.choice;
    Advance(standins::VideoAdPlaceholder::kDefaultSeconds + 0.5f);
    EXPECT_EQ(rewards, c.rewards) << c.choice;
    EXPECT_EQ(noRewards, c.noRewards) << c.choice;
    EXPECT_EQ(runtime().Find("StandInVideo"), nullptr) << "the placeholder closes";
    runtime().SetTimeScale(1);
  }
}

TEST_F(SDKTest, TheBackKeyQuitsOnlyInTheConsentSceneAndTheBareMainMenu) {
  runtime().RegisterScene("Consent", [] {});
  runtime().RegisterScene("Startup", [] {});
  runtime().RegisterScene("Menu", [] {});
  struct Case {
    const char* scene;
    bool bare, quits;
  };
  for (const Case& c : {Case{"Consent", false, true}, Case{"Startup", true, false}, Case{"Menu", false, false},
                        Case{"Menu", true, true}}) {
    runtime().LoadScene(c.scene);
    Step();
    SDK::SetMainMenuBare(c.bare);
    EXPECT_EQ(SDK::BackKeyQuits(), c.quits) << c.scene << " bare " << c.bare;
  }
}

TEST_F(SDKTest, QuittingAsksTheActivityWhichQuitsOnlyWhenThePlayerSaysSo) {
  runtime().RegisterScene("Consent", [] {});
  runtime().LoadScene(0);
  UseStandInPhone();
  SDK& sdk = MakeSdk();
  engine::LaunchConfig::Get().Set(standins::StandInActivity::kQuitSetting, "stay");
  EXPECT_TRUE(sdk.OnBackKey());
  EXPECT_FALSE(runtime().QuitRequested());
  EXPECT_TRUE(Logged("stand-in activity: the player stays"));
  engine::LaunchConfig::Get().Set(standins::StandInActivity::kQuitSetting, "quit");
  EXPECT_TRUE(sdk.OnBackKey());
  EXPECT_TRUE(runtime().QuitRequested());
}

TEST_F(SDKTest, WithoutAnActivityQuittingQuitsAtOnce) {
  SDK::QuitGame();
  EXPECT_TRUE(runtime().QuitRequested());
}

}  // namespace
}  // namespace borl
