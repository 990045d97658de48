#include "platform/sdk/SDK.h"

#include "core/config/DevConfig.h"
#include "engine/input/Input.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Driver.h"
#include "platform/StartupFixture.h"
#include "standins/StandInActivity.h"
#include "standins/VideoAdPlaceholder.h"

namespace borl {
namespace {

using test::ScriptedPhone;

class SDKTest : public test::StartupTest {
 protected:
  // Instance gives the one SDK object, and the Step lets it start before a test uses it.
  SDK& MakeSdk() {
    SDK& sdk = SDK::Instance();
    Step();
    return sdk;
  }
  /// Counts of the reward and no-reward actions run.
  int rewards = 0;
  int noRewards = 0;
  // The action captures the fixture and may run frames later; a test compares the counter before
  // and after the answer.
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
  // The build values are 17 and 1. In the last case the second call could have answered 0, yet the
  // sub-channel stays 1: once the first call fails, the second has no effect.
  for (const Case& c : {Case{"both answer", false, false, 4, 0}, Case{"the second call fails", false, true, 4, 1},
                        Case{"the first call fails", true, false, 17, 1}}) {
    // The channel values and the flag are static, so without this reset a pass would start from
    // the previous one's results.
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
  // Ten frames give a late rise of the flag time to show.
  Step(10);
  EXPECT_FALSE(SDK::IsGetAndroidConfig);
  EXPECT_EQ(DevConfig::DownloadSources, 17);
}

TEST_F(SDKTest, AnswersRunTheirListsOnceAndEmptyBoth) {
  UseStandInPhone();
  // The long video keeps the placeholder from answering during the test, so the direct
  // ADCallBackCS calls are the sole answers.
  engine::LaunchConfig::Get().Set(standins::VideoAdPlaceholder::kSecondsSetting, "100");  // nobody answers here
  SDK& sdk = MakeSdk();
  sdk.ShowADVideo(Reward(), NoReward());
  sdk.ShowADVideo(Reward(), nullptr);  // an absent failure action is not run
  sdk.ADCallBackCS("1");
  // One answer settles both waiting videos, so two rewards are paid.
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(noRewards, 0);
  sdk.ADCallBackCS("0");  // finds both lists empty
  EXPECT_EQ(rewards, 2);
  EXPECT_EQ(noRewards, 0);

  sdk.ShowADVideo(Reward(), NoReward());
  sdk.ShowADVideo(Reward(), nullptr);
  sdk.ADCallBackCS("0");
  // Two videos failed but just one brought a failure action, so the count rises by one.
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
  // The outer reward asks for another video while the answer is being handled. Its actions have to
  // land in lists that this answer no longer runs or empties; clearing the lists after the loop
  // would lose them.
  sdk.ShowADVideo([&] { sdk.ShowADVideo(Reward(), NoReward()); }, NoReward());
  sdk.ADCallBackCS("1");
  EXPECT_EQ(rewards, 0);
  // The inner request is still waiting, and its reward did not run on the first answer.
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
    // The same SDK instance serves both passes, while the phone behind it changes.
    SDK& sdk = MakeSdk();
    // A video that is playing when the failing one is asked for keeps its own answer.
    phone->activity["AD_Video"] = [] { return engine::PhoneValue(); };
    if (c.phone) sdk.ShowADVideo(Reward(), NoReward());
    // With the entry gone, the next request for a video fails inside the call.
    phone->activity.erase("AD_Video");
    // The 100 makes a wrong payout visible: if the failed video stayed queued, the answer below
    // would give 101 instead of 1.
    sdk.ShowADVideo([this] { rewards += 100; }, NoReward());
    EXPECT_EQ(noRewards, 1) << c.what;
    // With a phone, the first video's failure action is still queued; the failed request ran its
    // own action and left that one alone.
    EXPECT_EQ(sdk.NoReward.size(), c.phone ? 1u : 0u) << c.what;
    sdk.ADCallBackCS("1");
    EXPECT_EQ(rewards, c.phone ? 1 : 0) << c.what << ": the failed video never pays out";
    // Removing the phone sets up the second pass, which has to run without an activity.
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
    // The answer does not come from inside ShowADVideo; frames have to pass first.
    EXPECT_EQ(rewards + noRewards, 0) << c.choice;
    // Half a second past the video's length. With the time scale at 0, a countdown on game time
    // would not end here.
    Advance(standins::VideoAdPlaceholder::kDefaultSeconds + 0.5f);
    EXPECT_EQ(rewards, c.rewards) << c.choice;
    EXPECT_EQ(noRewards, c.noRewards) << c.choice;
    EXPECT_EQ(runtime().Find("StandInVideo"), nullptr) << "the placeholder closes";
    runtime().SetTimeScale(1);
  }
}

/// Whatever else reads the back key: a pause menu or a panel's close.
class EscapeReader : public engine::Component {
 public:
  int presses = 0;

 protected:
  // ConsumeKeyDown takes the press away from later readers, so a count of 0 means that something
  // updated earlier used it.
  void OnUpdate() override { presses += engine::Input::Get().ConsumeKeyDown(engine::KeyCode::Escape) ? 1 : 0; }
};

TEST_F(SDKTest, ThePlayerCanSkipOrFinishTheStandInsVideo) {
  UseStandInPhone();
  engine::Input::Get().SetScreenSize(engine::Vec2(1136, 640));
  SDK& sdk = MakeSdk();
  for (const char* label : {standins::VideoAdPlaceholder::kSkipLabel, standins::VideoAdPlaceholder::kFinishLabel}) {
    sdk.ShowADVideo(Reward(), NoReward());
    Step();
    // Seen in both rounds: the second video starts its own count at 3 rather than going on with
    // the first one's.
    EXPECT_NE(engine::ui::Driver::FindByText("还剩 3 秒"), nullptr);
    engine::ui::Driver::Click(engine::ui::Driver::Find(label));
    Step(2);  // the press, then the answer
  }
  EXPECT_EQ(noRewards, 1);
  EXPECT_EQ(rewards, 1);
  // Waits past the point where an unanswered video would end by itself, so a closed placeholder
  // that still answered would raise the sum above 2.
  Advance(standins::VideoAdPlaceholder::kDefaultSeconds + 0.5f);
  EXPECT_EQ(noRewards + rewards, 2) << "one answer for each video";
  EXPECT_EQ(runtime().Find(standins::VideoAdPlaceholder::kObjectName), nullptr);
}

TEST_F(SDKTest, TheBackKeyAsksToQuitOnlyInTheConsentSceneAndTheBareMainMenu) {
  runtime().RegisterScene("Consent", [] {});
  runtime().RegisterScene("Startup", [] {});
  runtime().RegisterScene("Menu", [] {});
  UseStandInPhone();
  MakeSdk();
  struct Case {
    const char* scene;
    bool bare, quits;
  };
  // A bare main menu is not enough outside the Menu scene, as the Startup case shows, and Consent
  // quits without it.
  for (const Case& c : {Case{"Consent", false, true}, Case{"Startup", true, false}, Case{"Menu", false, false},
                        Case{"Menu", true, true}}) {
    runtime().LoadScene(c.scene);
    Step();
    auto& reader = engine::Object::Create("Panel").Add<EscapeReader>();  // updates after the bridge
    SDK::SetMainMenuBare(c.bare);
    EXPECT_EQ(SDK::BackKeyQuits(), c.quits) << c.scene << " bare " << c.bare;
    engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
    Step();
    engine::Object* dialog = runtime().Find(standins::StandInActivity::kQuitDialog);
    EXPECT_EQ(dialog != nullptr, c.quits) << c.scene << " bare " << c.bare;
    EXPECT_EQ(reader.presses, c.quits ? 0 : 1) << "one press has one consumer";
    // Closed by hand so that the next pass does not find this pass's dialog.
    if (dialog) dialog->DestroyImmediate();
  }
  EXPECT_FALSE(runtime().QuitRequested());
}

TEST_F(SDKTest, QuittingAsksThePlayerAndQuitsOnlyWhenTheyChooseTo) {
  runtime().RegisterScene("Consent", [] {});
  // Index 0 is the first scene registered, here Consent.
  runtime().LoadScene(0);
  UseStandInPhone();
  engine::Input::Get().SetScreenSize(engine::Vec2(1136, 640));
  MakeSdk();
  SDK::QuitGame();
  Step();
  engine::ui::Driver::Click(engine::ui::Driver::Find(standins::StandInActivity::kStayLabel));
  Step();
  EXPECT_EQ(runtime().Find(standins::StandInActivity::kQuitDialog), nullptr);
  EXPECT_FALSE(runtime().QuitRequested());

  // Leaves a pending change, so the check after quitting can tell whether the store was written.
  runtime().Service<engine::KeyValueStore>().SetInt("unsaved", 1);
  SDK::QuitGame();
  SDK::QuitGame();  // asked twice: one question
  Step();
  EXPECT_EQ(runtime().FindAll<engine::ui::Canvas>().size(), 1u);
  engine::ui::Driver::Click(engine::ui::Driver::Find(standins::StandInActivity::kQuitLabel));
  Step();
  EXPECT_TRUE(runtime().QuitRequested());
  EXPECT_FALSE(runtime().Service<engine::KeyValueStore>().HasPendingChanges()) << "the store is written out first";

  for (const char* answer : {"stay", "quit"}) {
    engine::LaunchConfig::Get().Set(standins::StandInActivity::kQuitSetting, answer);
    SDK::QuitGame();
  }
  // The quit was already requested above, so the log is what shows that the "stay" answer was
  // taken.
  EXPECT_TRUE(Logged("stand-in activity: the player stays"));
}

TEST_F(SDKTest, WithoutAnActivityQuittingQuitsAtOnce) {
  // There is nobody to show the question, so the request is made inside the call, without a Step.
  SDK::QuitGame();
  EXPECT_TRUE(runtime().QuitRequested());
}

}  // namespace
}  // namespace borl
