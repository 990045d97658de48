// What some networks do in their own way, beyond the adapter table: the unserved networks' ready flag and
// refused ids, the built-in ids and their settings, and the XM adapters' readiness without a bridge question.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "ads/AdMediationTest.h"
#include "ads/families/UnsupportedAdapters.h"
#include "engine/system/LaunchConfig.h"

namespace borl {
namespace {

using engine::PhoneValue;

// Drives a few ad adapters through the manager and checks the answers, the raised events, the log
// and the calls recorded by the scripted bridge. A test first configures adapters with InitSDK or
// InitSDKByType, then asks for loads, plays the phone's part with Callback and finally shows. The
// adapters are reached through Instance() and the settings through LaunchConfig::Get(), so state
// is shared beyond one test object. The fixture therefore puts the launch settings back after each
// test, while its base resets the mediation.
class AdFamilyDifferencesTest : public test::AdMediationTest {
 protected:
  void SetUp() override {
    AdMediationTest::SetUp();
    saved_ = engine::LaunchConfig::Get().All();
  }
  void TearDown() override {
    auto& config = engine::LaunchConfig::Get();
    // Clearing comes first because Set can only add or replace: a key that a test introduced, such
    // as ads.momo.appId, would otherwise survive into later tests.
    config.Clear();
    for (const auto& [key, value] : saved_) config.Set(key, value);
    AdMediationTest::TearDown();
  }
  // Matches on the short event name alone, so events of different ad types add up in one number.
  size_t Count(const std::string& event) const {
    return static_cast<size_t>(
        std::count_if(raised.begin(), raised.end(), [&](const Raised& r) { return r.event == event; }));
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST_F(AdFamilyDifferencesTest, UnservedNetworksRefuseIdsAndShowOnlyWhatALoadedCallbackArmed) {
  // The refused configuration must leave the init flag down, and the same manager then accepts a
  // second InitSDK.
  EXPECT_THROW(mgr->InitSDK(R"({"GADBanner": {"SetPOSID": "x"}})"), std::logic_error);
  EXPECT_FALSE(ADMgr::mHasInitSDK);
  mgr->InitSDK(R"({"GADBanner": {}, "FBReward": {}, "FBInterstitial": {}, "FBBanner": {},
                   "IronSourceVideoADMgr": {}})");
  EXPECT_TRUE(Logged("Not Support!!"));
  mgr->LoadADAutoAll();
  EXPECT_TRUE(Logged("IronSourceVideoADMgrADLoad Not Support!"));
  for (int type : {103, 301, 302, 303, 602}) {
    EXPECT_FALSE(mgr->ShowADByADType(static_cast<EADSDKType>(type))) << type;
  }
  EXPECT_TRUE(Logged("IronSourceVideoADMgrADShow Not Support!"));

  // GAD keeps its armed ad: it answers true at every show and raises nothing.
  Callback("GADBanner", "OnADLoadOk");
  raised.clear();
  EXPECT_TRUE(GADBanner::Instance().ADShow());
  EXPECT_TRUE(GADBanner::Instance().ADShow());
  EXPECT_TRUE(GADBanner::Instance().HasCached());
  EXPECT_TRUE(raised.empty());

  // FB uses up the armed ad at one show and raises the show itself; the banner answers false all the same.
  Callback("FBBanner", "OnADLoadOk");
  Callback("FBReward", "OnADLoadOk");
  Callback("FBInterstitial", "OnADLoadOk");
  // The list was emptied after GAD's callback, so these three are FB's own. The interstitial is
  // among them although its callback arms nothing.
  EXPECT_EQ(Count("loadok"), 3U);
  raised.clear();
  EXPECT_FALSE(FBInterstitial::Instance().ADShow()) << "its loaded callback arms nothing";
  EXPECT_FALSE(FBBanner::Instance().ADShow());
  EXPECT_TRUE(FBReward::Instance().ADShow());
  // Order follows the calls above: the interstitial adds nothing, then the banner gives 303 and
  // the rewarded ad 301.
  EXPECT_EQ(raised, (std::vector<Raised>{{"show", 303, "ADVIDEO_SHOW"}, {"show", 301, "ADVIDEO_SHOW"}}));
  EXPECT_FALSE(FBBanner::Instance().HasCached());
  EXPECT_FALSE(FBReward::Instance().ADShow());

  // FB logs its callbacks in every build, GAD only in a development build.
  Callback("FBBanner", "OnADClicked");
  Callback("GADBanner", "OnADClicked");
  EXPECT_TRUE(Logged("from android/ios, OnADClicked"));
  // Both networks log the same text, so finding it once cannot tell who wrote it; the number of
  // lines can.
  size_t lines = std::ranges::count_if(
      LogLines(), [](const std::string& l) { return l.find("from android/ios, OnADClicked") != std::string::npos; });
  EXPECT_EQ(lines, AdAdapter::kDevelopmentBuild ? 2 : 1);
}

TEST_F(AdFamilyDifferencesTest, BuiltInIdsHaveTheirFormAndGiveWayToSettingsAndConfiguration) {
  engine::LaunchConfig::Get().Set("ads.momo.appId", "9911");
  mgr->InitSDKByType(201);   // LG rewarded video
  mgr->InitSDKByType(1003);  // Momo banner
  // An empty object leaves an adapter on its built-in ids, while the LG fullscreen adapter gets
  // its ids from here.
  mgr->InitSDK(R"({"ADUnionVideoADMgr": {}, "MetaAdVideoADMgr": {}, "MetaAdBannerMgr": {},
                   "MomoAdVideoADMgr": {}, "LGFullscreenADMgr": {"SetAPPKEY": "L", "SetPOSID": "F"}})");
  mgr->LoadADAutoAll();

  // The checked at(0) makes a call that never happened fail the test, and returning by value keeps
  // the arguments after the temporary list is gone.
  auto first = [&](const std::string& method) { return bridge->Of(method).at(0).args; };
  auto text = [](const PhoneValue& v) { return v.AsText(); };
  // Checks the form only: 138 + 2 = 140 characters, or 35 groups of four, with padding possible in
  // the last two places.
  const std::regex base64("[A-Za-z0-9+/]{138}[A-Za-z0-9+/=]{2}");
  auto lgBind = bridge->Of("bind")[0];
  EXPECT_EQ(lgBind.className, "com.pebblerun.lgsdkbridge.LGSdkBridge");
  EXPECT_TRUE(std::regex_match(text(lgBind.args.at(1)), base64)) << text(lgBind.args.at(1));
  EXPECT_TRUE(std::regex_match(text(first("loadVideoAd").at(0)), std::regex("[0-9]{9}")));
  EXPECT_EQ(first("loadFullScreenAd").at(0), PhoneValue("F"));

  std::vector<std::string> momoIds;
  // LG binds under the same method name, so the class name picks out Momo's calls, one for the
  // banner and one for the video adapter.
  for (const auto& call : bridge->Of("bind")) {
    if (call.className == "com.jxa.momoad.MomoAdBridge") momoIds.push_back(text(call.args.at(1)));
  }
  EXPECT_EQ(momoIds, (std::vector<std::string>{"9911", "9911"})) << "the setting replaces the built-in app id";
  EXPECT_EQ(first("adLoadBannerAd"), std::vector<PhoneValue>{""}) << "Momo's banner has no built-in placement";

  // Several bridges share these method names, so the first call on the given class counts. "none"
  // stands for no call at all; it fits no digit pattern and differs from the empty placement
  // expected of Meta's banner.
  auto placementOf = [&](const std::string& bridgeClass, const std::string& method) {
    for (const auto& call : bridge->Of(method)) {
      if (call.className == bridgeClass) return text(call.args.at(0));
    }
    return std::string("none");
  };
  EXPECT_TRUE(std::regex_match(placementOf("com.jxa.adunion.AdUnionBridge", "adLoadVideoAd"), std::regex("[0-9]{5}")));
  EXPECT_TRUE(std::regex_match(placementOf("com.jxa.metaad.MetaAdBridge", "adLoadVideoAd"), std::regex("[0-9]{4}")));
  EXPECT_TRUE(std::regex_match(placementOf("com.jxa.momoad.MomoAdBridge", "adLoadVideoAd"), std::regex("[0-9]{4}")));
  EXPECT_EQ(first("adLoadBannerAd"), std::vector<PhoneValue>{""});
  EXPECT_EQ(placementOf("com.jxa.metaad.MetaAdBridge", "adLoadBannerAd"), "");
}

TEST_F(AdFamilyDifferencesTest, AnXMAdapterIsReadyOnceAskedToLoadWithAttemptsLeft) {
  // With XMI as the sole entry in each order, no other network can answer for the banner.
  ConfigDyncmicClient::ins.OrderADBanner = {"XMI"};
  ConfigDyncmicClient::ins.OrderADInterstitial = {"XMI"};
  ConfigDyncmicClient::ins.WhenLoadFailCount = 0;
  mgr->InitSDK(R"({"XMBannerADMgr": {"SetPOSID": "B"}, "XMInterstitialADMgr": {"SetPOSID": "I"}})");
  EXPECT_TRUE(Logged("XMInterstitialADMgr SetPOSID  PosID==I"));
  mgr->LoadADAutoAll();
  EXPECT_FALSE(AdMgrHelper::ShowBanner()) << "no attempts: never ready";

  ConfigDyncmicClient::ins.WhenLoadFailCount = 1;
  mgr->LoadAD(EADSDKType::XMBanner);
  Callback("XMBannerADMgr", "OnAdLoadError", "E-1");
  Callback("XMBannerADMgr", "OnAdLoadError", "E-2");
  EXPECT_TRUE(AdMgrHelper::ShowBanner()) << "failures leave the adapter ready";
  // A second show still succeeds, so showing does not use up readiness as it does with FB.
  EXPECT_TRUE(AdMgrHelper::ShowBanner());
  // Counts over the whole test: two load requests, two failures and two successful shows come to
  // just two bridge loads.
  EXPECT_EQ(bridge->Of("LoadBannerAd").size(), 2U);
  EXPECT_TRUE(Logged("XMBannerADMgrLoadFail:E-2"));
}

}  // namespace
}  // namespace borl
