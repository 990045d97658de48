// The mediated show policy: it walks a format's order list to the first adapter with a loaded ad, asks the
// others to load, keeps its switches, time gates and banner counters, and turns ad events into analytics.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <charconv>

#include "ads/AdMediationTest.h"

namespace borl {
namespace {

using engine::PhoneValue;

// Each test configures adapters through the manager, writes order lists, switches and gate times
// into the shared config, then drives one of two directions. Show calls go in through AdMgrHelper
// and are judged by the bridge calls they leave behind; ad events go in through the manager's
// triggers and are judged by the reported analytics or by callbacks. Configuration has to come
// before a show, since the walk needs adapters to find. Both the bridge's call list and the
// reported events are cumulative, so several tests take a count first and compare against it.
class AdShowPolicyTest : public test::AdMediationTest {
 protected:
  ConfigDyncmicClient& config = ConfigDyncmicClient::ins;

  /// Configures adapters by class name with their placements.
  void Configure(const std::vector<std::pair<std::string, std::string>>& adapters) {
    // Builds one object entry per adapter, so {"GDTRewardADMgr", "G-1"} becomes "GDTRewardADMgr":
    // {"SetAPPKEY": "A-9", "SetPOSID": "G-1"}. Names and placements go in unescaped and must hold
    // no quotes or backslashes.
    std::string json = "{";
    for (const auto& [name, pos] : adapters) {
      // A length of 1 means just the opening brace is there, so the first entry gets no comma
      // before it.
      if (json.size() > 1) json += ",";
      json += fmt::format(R"("{}": {{"SetAPPKEY": "A-9", "SetPOSID": "{}"}})", name, pos);
    }
    mgr->InitSDK(json + "}");
    // A fatal assertion leaves this helper but not the test that called it, which runs on with an
    // unconfigured manager.
    ASSERT_TRUE(ADMgr::mHasInitSDK);
  }
  void AllOrders(const std::vector<std::string>& keys) {
    config.OrderADBanner = config.OrderADFullScreen = config.OrderADReward = config.OrderADInterstitial =
        config.OrderADSplash = config.OrderADNative = keys;
  }
  // The calendar moves in milliseconds; the LL factor makes the product 64-bit.
  void AdvanceClock(int seconds) { engine::Calendar::Advance(seconds * 1000LL); }
  void ConfigureAllXM(std::vector<std::pair<std::string, std::string>> others = {}) {
    others.insert(others.end(), {{"XMBannerADMgr", "X1"},
                                 {"XMVideoADMgr", "X2"},
                                 {"XMSplashADMgr", "X3"},
                                 {"XMNativeADMgr", "X4"},
                                 {"XMInterstitialADMgr", "X5"},
                                 {"XMFullScreenADMgr", "X6"},
                                 {"XMHalfInterADMgr", "X7"}});
    Configure(others);
    mgr->LoadADAutoAll();  // an XM adapter counts as ready once asked to load
  }
};

TEST_F(AdShowPolicyTest, ShowsTheFirstLoadedAdOfTheOrderAndAsksTheOthersToLoad) {
  Configure({{"MomoAdBannerMgr", "M-3"}, {"CSJBannerADMgr", "C-4"}});
  config.OrderADBanner = {"Nope", "CSJNEW", "Momo", "CSJ"};  // an unknown key and one without a banner
  // Scripted answers are keyed by method name, not by class. The two networks ask under different
  // names, so one can be empty while the other is loaded.
  bridge->answers["hasBannerAdCachedFinished"] = false;      // Momo
  bridge->answers["hasBannerCachedFinished"] = true;         // CSJ

  EXPECT_TRUE(AdMgrHelper::ShowADGeneral(1));
  ASSERT_EQ(bridge->Of("adLoadBannerAd").size(), 1U);
  EXPECT_EQ(bridge->Of("adLoadBannerAd")[0].args, std::vector<PhoneValue>{"M-3"});
  EXPECT_EQ(bridge->Of("showBanner").size(), 1U);
  EXPECT_TRUE(bridge->Of("adShowBannerAd").empty());
  // The walk asked Momo for a load but showed CSJ, and the single request event names the one
  // shown.
  EXPECT_EQ(Reported(), std::vector<std::string>{"ev_ADBanner_CSJBanner_Request"});

  bridge->answers["hasBannerCachedFinished"] = false;
  EXPECT_FALSE(AdMgrHelper::ShowBanner());
  EXPECT_EQ(bridge->Of("adLoadBannerAd").size(), 2U);
  // Counts run over both walks: Momo was asked to load in each, CSJ just once, because in the
  // first walk it had an ad to show.
  EXPECT_EQ(bridge->Of("loadBanner").size(), 1U);
}

TEST_F(AdShowPolicyTest, ALoadAskedByTheWalkCarriesARandomUserId) {
  Configure({{"GDTRewardADMgr", "G-1"}});
  config.OrderADReward = {"GDT", "CSJ"};  // the CSJ adapter is made on demand and is not registered
  bridge->answers["hasCachedFinished"] = false;
  // Every walk finds nothing loaded and asks again, which gives twenty samples of the random id.
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(AdMgrHelper::ShowReward());
  auto loads = bridge->Of("loadRewardAd");
  ASSERT_EQ(loads.size(), 20U);
  for (const auto& load : loads) {
    const std::string& id = load.args.at(1).AsText();
    int value = 0;
    // Checking the end pointer as well as the error demands that the whole text is a number: "12x"
    // parses as 12 but stops before the end, and an empty text is an error.
    auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    ASSERT_TRUE(error == std::errc() && end == id.data() + id.size()) << id;
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 9999999);
  }
  EXPECT_TRUE(bridge->Of("loadAd").empty()) << "an adapter outside the registry is not loaded";
  // The walk did create the CSJ adapter's object, so the absent load above is not for want of an
  // adapter.
  EXPECT_NE(runtime().Find("CSJRewardADMgr"), nullptr);
}

TEST_F(AdShowPolicyTest, EveryKindReachesItsFormatAndTheIndexedNetworkSendsNoAnalytics) {
  ConfigureAllXM();
  AllOrders({"XMI"});
  struct Case {
    int kind;
    std::string call;
    std::string placement;
    // Null where no log line is checked.
    const char* line;
  };
  const Case cases[] = {
      {1, "LoadBannerAd", "X1", nullptr},
      {2, "LoadFullScreen", "X6", "-/-全屏请求播放-"},
      {3, "LoadReward", "X2", nullptr},
      {4, "LoadInter", "X5", "-/-插屏请求播放-"},
      {5, "LoadSplash", "X3", nullptr},
      {6, "LoadNativeAd", "X4", nullptr},
      {7, "LoadInter", "X7", "-/-半插屏请求播放-"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Setting up the adapters may already have called the bridge, so each case measures from here.
    size_t before = bridge->calls.size();
    EXPECT_TRUE(AdMgrHelper::ShowADGeneral(c.kind));
    ASSERT_EQ(bridge->calls.size(), before + 1);
    EXPECT_EQ(bridge->calls.back().method, c.call);
    // Kinds 4 and 7 make the same call; the placement, X5 or X7, is what tells them apart.
    EXPECT_EQ(bridge->calls.back().args.at(0), PhoneValue(c.placement));
    if (c.line) {
      EXPECT_TRUE(Logged(c.line));
    }
  }
  EXPECT_TRUE(Reported().empty());

  size_t before = bridge->calls.size();
  // 0 and 8 lie just outside the valid kinds 1 to 7 and must not reach the bridge at all.
  EXPECT_FALSE(AdMgrHelper::ShowADGeneral(0));
  EXPECT_FALSE(AdMgrHelper::ShowADGeneral(8));
  EXPECT_EQ(bridge->calls.size(), before);
}

TEST_F(AdShowPolicyTest, AnInterstitialIndexOtherThanZeroOrOneSkipsOnlyTheIndexedNetwork) {
  ConfigureAllXM({{"CSJInterstitialADMgr", "C-5"}});
  config.OrderADInterstitial = {"XMI"};
  EXPECT_FALSE(AdMgrHelper::ShowInterstitial(2));
  config.OrderADInterstitial = {"XMI", "CSJ"};
  bridge->answers["hasInteractionFinished"] = true;
  // The same index 2 that left the XM adapter out does not stop CSJ, so the walk goes on past the
  // skipped entry.
  EXPECT_TRUE(AdMgrHelper::ShowInterstitial(2));
  EXPECT_TRUE(bridge->Of("LoadInter").empty());
  EXPECT_EQ(bridge->Of("showInteractionAd").size(), 1U);
}

TEST_F(AdShowPolicyTest, AFormatThatIsSwitchedOffShowsNothing) {
  ConfigureAllXM();
  AllOrders({"XMI"});
  // Pointers to members let one loop flip each switch; entry i must belong to the format of
  // kinds[i] below.
  bool ConfigDyncmicClient::*switches[] = {
      &ConfigDyncmicClient::EnableADBanner, &ConfigDyncmicClient::EnableADFullScreen,
      &ConfigDyncmicClient::EnableADReward, &ConfigDyncmicClient::EnableADInterstitial,
      &ConfigDyncmicClient::EnableADSplash, &ConfigDyncmicClient::EnableADNative,
  };
  const int kinds[] = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 6; ++i) {
    config.*switches[i] = false;
    EXPECT_FALSE(AdMgrHelper::ShowADGeneral(kinds[i])) << kinds[i];
    // Switched back on at once, so a later refusal can come from its own switch alone.
    config.*switches[i] = true;
    EXPECT_TRUE(AdMgrHelper::ShowADGeneral(kinds[i])) << kinds[i];
  }
  // Kind 7, the half interstitial, has no switch of its own and follows the interstitial one.
  config.EnableADInterstitial = false;
  EXPECT_FALSE(AdMgrHelper::ShowADGeneral(7));
}

TEST_F(AdShowPolicyTest, TheFullScreenAndInterstitialGatesHoldAdsBackAfterTheStartOnly) {
  ConfigureAllXM();
  AllOrders({"XMI"});
  config.EnableADIntervalTime = 60;
  config.EnableInsertADIntervalTime = 30;
  // At 29 seconds both gates are shut, at 30 the interstitial opens, and at 60 the full screen
  // does: a gate opens exactly when its time is reached.
  AdvanceClock(29);
  EXPECT_FALSE(AdMgrHelper::ShowFullScreen());
  EXPECT_FALSE(AdMgrHelper::ShowInterstitial(0));
  EXPECT_TRUE(AdMgrHelper::ShowReward()) << "the rewarded video has no gate";
  AdvanceClock(1);
  EXPECT_FALSE(AdMgrHelper::ShowFullScreen());
  EXPECT_TRUE(AdMgrHelper::ShowInterstitial(0));
  AdvanceClock(30);
  EXPECT_TRUE(AdMgrHelper::ShowFullScreen());
  EXPECT_TRUE(AdMgrHelper::ShowFullScreen()) << "a shown ad restarts no clock";
  EXPECT_TRUE(AdMgrHelper::ShowInterstitial(1));
}

TEST_F(AdShowPolicyTest, OnlyTheCountedBannersCloseStopsBanners) {
  ConfigureAllXM();
  AllOrders({"XMI"});
  struct Case {
    int countTimes;
    bool showsAtFirst;
    int countAfterClose;
  };
  // A count of 0 shows no banner, -1 shows them without a limit, and a positive count is used up
  // by closes. A counted close lowers 2 to 1 but leaves 0 and -1 as they are.
  for (Case c : {Case{0, false, 0}, Case{-1, true, -1}, Case{2, true, 1}}) {
    SCOPED_TRACE(c.countTimes);
    config.EnableADBannerCountTimes = c.countTimes;
    // The previous round ends with the flag set, which would block this round's first banner
    // whatever its count.
    config.ADBannerClose = false;
    EXPECT_EQ(AdMgrHelper::ShowBanner(), c.showsAtFirst);
    mgr->TriggerADClose(EADSDKType::CSJBanner, "ADVIDEO_CLOSE");
    EXPECT_FALSE(config.ADBannerClose) << "another network's banner close counts nothing";
    EXPECT_EQ(AdMgrHelper::ShowBanner(), c.showsAtFirst);
    mgr->TriggerADClose(EADSDKType::MetaAdBanner, "ADVIDEO_CLOSE");
    EXPECT_TRUE(config.ADBannerClose);
    EXPECT_EQ(config.EnableADBannerCountTimes, c.countAfterClose);
    EXPECT_FALSE(AdMgrHelper::ShowBanner());
  }
  // Once the close flag is read away again, the banner gate counts from the counted close.
  config.ADBannerClose = false;
  // The loop leaves a count of 1, so the time gate is the one thing left to refuse. The clock has
  // stood still since the last counted close, hence 9 seconds is too early and 10 is enough.
  config.EnableADBannerTime = 10;
  AdvanceClock(9);
  EXPECT_FALSE(AdMgrHelper::ShowBanner());
  AdvanceClock(1);
  EXPECT_TRUE(AdMgrHelper::ShowBanner());
}

TEST_F(AdShowPolicyTest, AdEventsBecomeAnalyticsEventsOnce) {
  // With a double subscription each trigger would report two events, and the one-element
  // comparison below would fail.
  AdMgrHelper::Init();  // a second start subscribes nothing twice
  struct Case {
    EADSDKType type;
    void (ADMgr::*trigger)(EADSDKType, const std::string&);
    const char* event;  // empty: none is sent
  };
  // The kind in the event does not follow from the type's name: GADInterstitial and
  // IronSourceInterstitial report as full screen, CSJInterstitial as interstitial.
  const Case cases[] = {
      {EADSDKType::CSJReward, &ADMgr::TriggerADComplete, "ev_ADReward_CSJReward_Complete"},
      {EADSDKType::GADInterstitial, &ADMgr::TriggerADShow, "ev_ADFullScreen_GADInterstitial_Show"},
      {EADSDKType::IronSourceInterstitial, &ADMgr::TriggerADLoadFail,
       "ev_ADFullScreen_IronSourceInterstitial_LoadFail"},
      {EADSDKType::CSJInterstitial, &ADMgr::TriggerADClicked, "ev_ADInter_CSJInterstitial_Click"},
      {EADSDKType::GDTBanner, &ADMgr::TriggerADSkiped, "ev_ADBanner_GDTBanner_Skip"},
      {EADSDKType::MetaAdFull, &ADMgr::TriggerADLoadOk, "ev_ADFullScreen_MetaAdFull_LoadOk"},
      {EADSDKType::LGFullscreen, &ADMgr::TriggerADClose, "ev_ADFullScreen_LGFullscreen_Close"},
      {EADSDKType::MomoAdInter, &ADMgr::TriggerADShow, "ev_ADInter_MomoAdInter_Show"},
      {EADSDKType::XMNative, &ADMgr::TriggerADShow, ""},
      {EADSDKType::XMReward, &ADMgr::TriggerADComplete, ""},
  };
  for (const Case& c : cases) {
    size_t before = Reported().size();
    ((*mgr).*c.trigger)(c.type, "m");
    std::vector<std::string> sent = Reported();
    // Drops what earlier cases reported, leaving just this trigger's events.
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
    EXPECT_EQ(sent, std::string(c.event).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.event})
        << static_cast<int>(c.type);
  }
  EXPECT_TRUE(AdMgrHelper::IsFullScreenType(EADSDKType::FBInterstitial));
  EXPECT_FALSE(AdMgrHelper::IsInterType(EADSDKType::FBInterstitial)) << "the first kind holds";
  EXPECT_TRUE(AdMgrHelper::IsRewardType(EADSDKType::KSReward));
  EXPECT_TRUE(AdMgrHelper::IsBannerType(EADSDKType::MetaAdBanner));
}

TEST_F(AdShowPolicyTest, AManagerThatStartsLaterIsReportedToo) {
  mgr->GetObject().Destroy();
  // Lets the destruction take effect, so that the assertion below sees no instance before a second
  // manager is made.
  Step();
  ASSERT_FALSE(ADMgr::Instance());
  ADMgr& second = engine::Object::Create("ADMgr").Add<ADMgr>();
  // The new manager gets a step to start before its first event; AdMgrHelper::Init is not called
  // again for it.
  Step();
  second.TriggerADShow(EADSDKType::GDTReward, "");
  EXPECT_EQ(Reported(), std::vector<std::string>{"ev_ADReward_GDTReward_Show"});
}

TEST_F(AdShowPolicyTest, ACompletionRunsTheSuccessHandlingWhileTheHandleIsZero) {
  int successes = 0, failures = 0;
  AdMgrHelper::mSuccessCall = [&] { ++successes; };
  AdMgrHelper::mdFailCall = [&] { ++failures; };
  // The handle has not been switched yet, so this completion runs the success callback and empties
  // the failure one without calling it.
  mgr->TriggerADComplete(EADSDKType::CSJReward, "ADVideoComplete");
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(AdMgrHelper::mdFailCall) << "the failure callback is dropped";
  AdMgrHelper::SwitchAdHandle(1);
  mgr->TriggerADComplete(EADSDKType::CSJReward, "ADVideoComplete");
  // Still 1 from the first completion: with the handle at 1 the second one leaves the success
  // callback alone.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
}

TEST_F(AdShowPolicyTest, AdsAfterDeathsAreSpacedFromTheStartAndFromTheLastOne) {
  config.EnableADDieIntervalTime = 30;
  AdvanceClock(29);
  EXPECT_FALSE(AdMgrHelper::checkDieADCanShow());
  AdvanceClock(1);
  EXPECT_TRUE(AdMgrHelper::checkDieADCanShow());
  // Restarts the 30 seconds from now, so the check that just passed fails at the same clock time.
  AdMgrHelper::setDieADShowTime();
  EXPECT_FALSE(AdMgrHelper::checkDieADCanShow());
}

}  // namespace
}  // namespace borl
