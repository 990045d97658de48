#include <chrono>

#include "core/config/ConfigDyncmicClient.h"
#include "core/config/DevConfig.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "platform/StartupFixture.h"
#include "platform/account/HuaWeiAccount.h"
#include "platform/account/PrivacyScene.h"
#include "platform/account/SDKManager.h"
#include "platform/account/TapLogin.h"
#include "standins/StandInStoreAccounts.h"

namespace borl {
namespace {

using namespace std::chrono;
using standins::StandInStoreAccounts;

class AccountTest : public test::StartupTest {
 protected:
  void SetUp() override {
    test::StartupTest::SetUp();
    runtime().RegisterScene("Consent", [] {});
    runtime().RegisterScene("Startup", [] {});
    runtime().LoadScene(0);
    Step();
    UseStandInPhone();
  }
  SDKManager& MakeManager(int channel) {
    // The channel is set before the objects exist, because HuaWeiAccount::ins is filled only on
    // its own channel. The step then gives the new components a frame before a test uses them.
    DevConfig::DownloadSources = channel;
    engine::Object::Create(HuaWeiAccount::kObjectName).Add<HuaWeiAccount>();
    SDKManager& manager = engine::Object::Create(SDKManager::kObjectName).Add<SDKManager>();
    Step();
    return manager;
  }
  bool InNextScene() { return runtime().SceneName() == "Startup"; }
};

TEST(PublishDate, PassesOnlyAfterItsFirstInstant) {
  EXPECT_FALSE(SDKManager::IsPassedPublishTime(SDKManager::publish_timestamp - seconds(1)));
  // The comparison is strict: the publish instant itself does not count as passed, one millisecond
  // later does.
  EXPECT_FALSE(SDKManager::IsPassedPublishTime(SDKManager::publish_timestamp));
  EXPECT_TRUE(SDKManager::IsPassedPublishTime(SDKManager::publish_timestamp + milliseconds(1)));
  EXPECT_EQ(SDKManager::publish_timestamp, sys_days{2025y / 4 / 11});
}

TEST(CityLookup, AListedCityAnywhereInTheTextAsksForALogin) {
  PrivacyScene scene;
  struct Case {
    const char* reply;
    bool login;
  };
  // The first reply has the city inside a longer text, with its province in front. The last one
  // has code 1 and must not ask for a login.
  for (const Case& c :
       {Case{R"({"code":0,"data":{"city":"广东省深圳市"}})", true}, Case{R"({"code":0,"data":{"city":"长沙"}})", true},
        Case{R"({"code":0,"data":{"city":"成都市"}})", false}, Case{R"({"code":1,"data":{"city":"北京市"}})", false}}) {
    EXPECT_EQ(scene.NeedsLogin(c.reply), c.login) << c.reply;
  }
  // A reply that cannot be read must throw and not return false, so that a caller can tell it from
  // a city that needs no login.
  for (const char* bad : {"", "not json", R"({"code":0})", R"({"code":0,"data":{}})", R"({"code":"x"})"}) {
    EXPECT_THROW(scene.NeedsLogin(bad), std::exception) << bad;
  }
}

TEST_F(AccountTest, TheStoreLoginGoesOnOnlyOnADecisiveRealNameResult) {
  struct Case {
    int login, realName;
    bool next;
    int failCode;
  };
  // A failCode of 0 means that no failure code was reported. The pair 0 and -5 therefore neither
  // goes on nor reports a failure, while 0 and -3 stays put and reports -3.
  for (const Case& c : {Case{0, 0, true, 0}, Case{0, -2, true, 0}, Case{0, -3, false, -3}, Case{0, -5, false, 0},
                        Case{-1, 0, false, -1}, Case{-2, 0, false, -2}}) {
    SCOPED_TRACE(testing::Message() << c.login << " " << c.realName);
    // The case before may have ended in "Startup" and changed the statics, so each one goes back
    // to the first scene and to the defaults.
    runtime().LoadScene(0);
    test::ResetStartupState();
    Step();
    engine::LaunchConfig::Get().Set(StandInStoreAccounts::kTapLoginSetting, std::to_string(c.login));
    engine::LaunchConfig::Get().Set(StandInStoreAccounts::kTapRealNameSetting, std::to_string(c.realName));
    SDKManager& manager = MakeManager(4);
    int failed = 0;
    std::string failText;
    EXPECT_TRUE(manager.LoginAccount(nullptr, [&](int code, const std::string& text) {
      failed = code;
      failText = text;
    }));
    Step(3);
    EXPECT_EQ(InNextScene(), c.next);
    EXPECT_EQ(failed, c.failCode);
    if (c.failCode == -3) {
      EXPECT_EQ(failText, StandInStoreAccounts::kDefaultOpenId);
    }
    // The manager is removed at once, so the next case does not run beside the one from this case.
    manager.GetObject().DestroyImmediate();
  }
}

TEST_F(AccountTest, AFailedSilentSignInCancelsTheDelayedSuccess) {
  engine::LaunchConfig::Get().Set(StandInStoreAccounts::kHwLoginSetting, "7");
  // The stand-in's failure message is the only answer; without it the success would come after 2 s.
  SDKManager& manager = MakeManager(HuaWeiAccount::kChannel);
  ASSERT_TRUE(HuaWeiAccount::ins);
  EXPECT_TRUE(manager.LoginAccount());
  // Three seconds reach past the two-second delay, so a success that was still pending would have
  // shown by now. The consent key must stay unset as well.
  Advance(3);
  EXPECT_FALSE(InNextScene());
  EXPECT_EQ(runtime().Service<engine::KeyValueStore>().GetInt(PrivacyScene::kConsentKey), 0);
}

TEST_F(AccountTest, ASilentSignInWithoutAnAnswerSucceedsAfterTwoSeconds) {
  SDKManager& manager = MakeManager(HuaWeiAccount::kChannel);
  HuaWeiAccount::ins->_huaweiAccount.reset();  // a phone that never answers
  manager.LoginAccount();
  // The two advances bracket the delay: nothing may happen by 1.5 s, and by 2.5 s the scene must
  // have changed and the consent been stored.
  Advance(1.5f);
  EXPECT_FALSE(InNextScene());
  Advance(1);
  EXPECT_TRUE(InNextScene());
  EXPECT_EQ(runtime().Service<engine::KeyValueStore>().GetInt(PrivacyScene::kConsentKey), PrivacyScene::kAgreed);
}

TEST_F(AccountTest, ChannelsWithoutALoginStayPut) {
  SDKManager& manager = MakeManager(10);
  EXPECT_FALSE(manager.LoginAccount());
  EXPECT_FALSE(HuaWeiAccount::ins) << "the second store's account lives only on its channel";
}

TEST_F(AccountTest, BeforeThePublishDateOnlyRewardedVideosStay) {
  SDKManager::ApplyPrePublishAds();
  const ConfigDyncmicClient& c = ConfigDyncmicClient::ins;
  EXPECT_TRUE(c.EnableADReward);
  // The switches are joined with "or", so a single one left on fails the check.
  EXPECT_FALSE(c.EnableADSplash || c.EnableADNative || c.EnableADBanner || c.EnableADFullScreen ||
               c.EnableADInterstitial);
}

}  // namespace
}  // namespace borl
