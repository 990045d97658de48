// The mediation manager: building adapters from the downloaded configuration (only adapter classes, only
// their two id setters, one adapter per class), the registry and its queries, reloads after completions and
// failures, the numbered loads, the show pass with its retry, and the digit player.
#include <gtest/gtest.h>

#include "ads/AdAdapter.h"
#include "ads/AdMediationTest.h"
#include "ads/families/ADUnionAdapters.h"
#include "ads/families/CSJAdapters.h"
#include "engine/system/JsonDocument.h"

namespace borl {
namespace {

using engine::PhoneValue;

// The tests feed configuration texts to the manager and read the result in three places: its list
// of types, the registry behind ADMgr::Find, and the calls that the scripted bridge recorded.
// Answers of the bridge are scripted by method name, so two networks that use the same query name
// get the same answer.
class ADMgrTest : public test::AdMediationTest {
 protected:
  // Walks all root objects instead of stopping at the first match, so that a duplicate of an
  // adapter is noticed.
  size_t CountNamed(std::string_view name) {
    size_t n = 0;
    for (size_t i = 0; i < runtime().RootCount(); ++i) n += runtime().RootAt(i).Name() == name ? 1 : 0;
    return n;
  }
};

TEST_F(ADMgrTest, TheConfigurationMakesOnlyAdaptersAndCallsOnlyTheirSetters) {
  mgr->InitSDK(R"({"Version": 4, "ADMgrListener": {"SetAPPKEY": "x"}, "SDK": {},
                   "GDTRewardADMgr": {"SetAPPKEY": "G", "SetPOSID": 701},
                   "CSJRewardADMgr": {"SetPOSID": "C"}})");
  EXPECT_TRUE(ADMgr::mHasInitSDK);
  // The types stand in the order of the configuration's entries, GDT before CSJ, and not in
  // numeric order.
  EXPECT_EQ(mgr->mAllADType, (std::vector<int>{701, 401}));
  EXPECT_EQ(CountNamed("ADMgrListener"), 0U);
  EXPECT_EQ(CountNamed("SDK"), 0U);
  auto& gdt = dynamic_cast<AdAdapter&>(*ADMgr::Find(EADSDKType::GDTReward));
  EXPECT_EQ(gdt.AppKey(), "G");
  EXPECT_EQ(gdt.PosId(), "701") << "a number is passed as its decimal text";

  // A search by style tries the adapters in the configuration's order.
  bridge->answers["hasCachedFinished"] = false;
  // Both rewarded adapters ask hasCachedFinished, so the one scripted false makes both load. Their
  // load calls have different names, which lets the recorded order tell which adapter was tried
  // first.
  mgr->ADShowBase(EADStyle::RewardVideo);
  std::vector<std::string> loads;
  for (const auto& call : bridge->calls) {
    if (call.method == "loadRewardAd" || call.method == "loadAd") loads.push_back(call.method);
  }
  EXPECT_EQ(loads, (std::vector<std::string>{"loadRewardAd", "loadAd"}));
}

TEST_F(ADMgrTest, AnAdapterThatAlreadyExistsIsConfiguredInsteadOfASecondOne) {
  CSJRewardADMgr& early = CSJRewardADMgr::Instance();  // as the show policy makes it on first use
  mgr->InitSDK(R"({"CSJRewardADMgr": {"SetAPPKEY": "A", "SetPOSID": "P"}})");
  EXPECT_EQ(CountNamed("CSJRewardADMgr"), 1U);
  // Comparing addresses proves that the registry holds the early object itself and not an equal
  // copy.
  EXPECT_EQ(ADMgr::Find(EADSDKType::CSJReward), &early);
  EXPECT_EQ(early.PosId(), "P");
  EXPECT_TRUE(early.IsBound());
}

TEST_F(ADMgrTest, AConfigurationFaultEndsTheCallAndATryLaterReusesTheAdapters) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // The faults are, in order: a root that is an array, an entry that is a text, a member that is
  // not one of the two setters, and a setter value that is an array. From the second case on, a
  // valid banner entry comes first, to show what a fault leaves behind.
  const Case cases[] = {
      {R"([1, 2])", "not a JSON object"},
      {R"({"CSJBannerADMgr": {}, "CSJRewardADMgr": "P"})", "is not an object"},
      {R"({"CSJBannerADMgr": {}, "CSJRewardADMgr": {"InitSDK": "x"}})", "names no setter"},
      {R"({"CSJBannerADMgr": {}, "CSJRewardADMgr": {"SetPOSID": [1]}})", "neither a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears the run's state and the type list so that a round does not see what the round before
    // it registered. The adapter objects outlive this, as the count of one banner at the end
    // shows.
    ADMgr::ResetRun();
    mgr->mAllADType.clear();
    try {
      mgr->InitSDK(c.text);
      // Reached only when InitSDK returns without throwing.
      ADD_FAILURE() << "no fault";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
    }
    EXPECT_FALSE(ADMgr::mHasInitSDK);
    // The entry with the fault is not registered, even when its object could be named.
    EXPECT_FALSE(ADMgr::Find(EADSDKType::CSJReward));
  }
  EXPECT_TRUE(ADMgr::Find(EADSDKType::CSJBanner)) << "adapters before the fault stay registered";
  mgr->InitSDK(R"({"CSJBannerADMgr": {}})");
  EXPECT_TRUE(ADMgr::mHasInitSDK);
  EXPECT_EQ(CountNamed("CSJBannerADMgr"), 1U);
  EXPECT_FALSE(mgr->ParseConfig(""));
}

TEST_F(ADMgrTest, AnAppliedConfigurationIsAppliedOnce) {
  mgr->InitSDK(R"({"Version": 4})");
  EXPECT_TRUE(ADMgr::mHasInitSDK);
  EXPECT_FALSE(mgr->IsConfigAD());
  // This text names an adapter, yet IsConfigAD still answers false, so the second text had no
  // effect.
  mgr->InitSDK(R"({"CSJBannerADMgr": {}})");
  EXPECT_FALSE(mgr->IsConfigAD());
  EXPECT_FALSE(mgr->InitSDKByJsonConfig(""));
}

TEST_F(ADMgrTest, LoadsAfterCompletionsAndNumberedLoads) {
  mgr->InitSDK(R"({"CSJRewardADMgr": {"SetPOSID": "P"}})");
  mgr->LoadAD(EADSDKType::CSJReward);
  mgr->LoadAD(EADSDKType::CSJReward);
  mgr->TriggerADComplete(EADSDKType::CSJReward, "ADVideoComplete");
  auto loads = bridge->Of("loadAd");
  ASSERT_EQ(loads.size(), 3U);
  // The third argument is the user value. Loads without one are numbered, here 2 and then 3, while
  // the reload that follows a completion passes the text UUID.
  EXPECT_EQ(loads[0].args.at(2), PhoneValue("2"));
  EXPECT_EQ(loads[1].args.at(2), PhoneValue("3"));
  EXPECT_EQ(loads[2].args.at(2), PhoneValue("UUID"));
  size_t before = bridge->calls.size();
  mgr->LoadAD(EADSDKType::GDTBanner);  // not registered: nothing
  EXPECT_EQ(bridge->calls.size(), before);
  // A value outside the known types falls back to the rewarded style instead of failing.
  EXPECT_EQ(mgr->GetADStyle(static_cast<EADSDKType>(999)), EADStyle::RewardVideo);
}

TEST_F(ADMgrTest, ADLoadSkipsAdaptersThatHaveAnAd) {
  mgr->ADLoad(-1);
  EXPECT_TRUE(bridge->calls.empty()) << "nothing before the configuration";
  mgr->InitSDK(R"({"CSJRewardADMgr": {}, "CSJBannerADMgr": {}})");
  bridge->answers["hasCachedFinished"] = true;
  bridge->answers["hasBannerCachedFinished"] = false;
  // With -1 the call goes over the adapters and leaves out those with an ad ready: the rewarded
  // one is skipped and the banner loads. Naming 403 then loads the banner once more.
  mgr->ADLoad(-1);
  EXPECT_TRUE(bridge->Of("loadAd").empty());
  ASSERT_EQ(bridge->Of("loadBanner").size(), 1U);
  mgr->ADLoad(403);
  EXPECT_EQ(bridge->Of("loadBanner").size(), 2U);
  EXPECT_TRUE(mgr->HasCached(EADStyle::RewardVideo));
  EXPECT_FALSE(mgr->HasCached(EADStyle::Banner));
  EXPECT_FALSE(mgr->TryGetOneAD(EADSDKType::CSJReward, EADStyle::None)) << "no style matches nothing";
}

TEST_F(ADMgrTest, TwoClassesOfOneTypeLeaveTheLaterInTheRegistry) {
  // Both classes report 503. The type list keeps both entries, but the registry has one place per
  // type and the later class takes it.
  mgr->InitSDK(R"({"ADUnionBannerADMgr": {}, "ADUnionInitSDKMgr": {}})");
  EXPECT_EQ(mgr->mAllADType, (std::vector<int>{503, 503}));
  EXPECT_EQ(bridge->Of("bind").size(), 1U);
  EXPECT_EQ(bridge->Of("initSDK").size(), 1U);
  bridge->answers["hasBannerCachedFinished"] = true;
  // The bridge would answer that a banner is ready, but the start-up adapter now behind 503 does
  // not ask it.
  EXPECT_FALSE(mgr->HasCachedByType(EADSDKType::ADUnionBanner)) << "the start-up adapter holds the entry";
  EXPECT_FALSE(mgr->ShowADByADType(EADSDKType::ADUnionBanner));

  // Made by type alone, 503 is the banner.
  ADMgr::ResetRun();
  mgr->InitSDKByType(503);
  EXPECT_EQ(ADMgr::Find(EADSDKType::ADUnionBanner), &ADUnionBannerADMgr::Instance());
  EXPECT_TRUE(mgr->ShowADByADType(EADSDKType::ADUnionBanner));
  mgr->InitSDKByType(101);
  EXPECT_TRUE(Logged("other ad sdk"));
  EXPECT_FALSE(ADMgr::Find(EADSDKType::GADReward));
}

TEST_F(ADMgrTest, ParseConfigAppendsUntilAnEntryIsNoNumber) {
  EXPECT_TRUE(mgr->ParseConfig("401,702"));
  // 403 is appended before x stops the parse, and 5 is not reached. The earlier 401 and 702 stay
  // because a parse adds to the list.
  EXPECT_THROW(mgr->ParseConfig("403,x,5"), std::invalid_argument);
  EXPECT_EQ(mgr->mAllADType, (std::vector<int>{401, 702, 403}));
}

TEST_F(ADMgrTest, AShowPassRetriesOnceAfterASecond) {
  mgr->InitSDK(R"({"CSJBannerADMgr": {}, "MomoAdBannerMgr": {}, "CSJRewardADMgr": {}})");
  bridge->answers["hasBannerCachedFinished"] = false;    // CSJ
  bridge->answers["hasBannerAdCachedFinished"] = false;  // Momo
  mgr->ADShowBase(EADStyle::Banner);
  // Neither banner is ready, so the first pass asks both to load and leaves a retry pending.
  EXPECT_EQ(bridge->Of("loadBanner").size(), 1U);
  EXPECT_EQ(bridge->Of("adLoadBannerAd").size(), 1U);
  EXPECT_TRUE(bridge->Of("loadAd").empty()) << "another style is not touched";

  bridge->answers["hasBannerAdCachedFinished"] = true;  // the Momo banner loaded meanwhile
  Advance(0.9f);
  EXPECT_TRUE(bridge->Of("adShowBannerAd").empty());
  Advance(0.2f);
  EXPECT_EQ(bridge->Of("adShowBannerAd").size(), 1U);
  // The retry tries CSJ first, finds nothing and loads it again, then goes on to Momo, which
  // shows.
  EXPECT_EQ(bridge->Of("loadBanner").size(), 2U);
  Advance(2.0f);
  EXPECT_EQ(bridge->Of("adShowBannerAd").size(), 1U) << "the pass runs once more, not again";

  // A pass that shows at once leaves nothing pending.
  mgr->ADShowBase(EADStyle::Banner);
  EXPECT_EQ(bridge->Of("adShowBannerAd").size(), 2U);
  EXPECT_FALSE(ADMgrListener::m_ShowADCallback);
}

TEST_F(ADMgrTest, TheDigitPlayerShowsEachNonZeroDigitHalfASecondApart) {
  // The digits of 103 fall at 0, 0.5 and 1.0 s: 1 shows at once, 0 uses up its half second, and 3
  // is due by the 1.1 s reached below.
  mgr->PlayAdList(103);
  Step();
  ASSERT_EQ(bridge->Of("AD_Play").size(), 1U);
  EXPECT_EQ(bridge->Of("AD_Play")[0].args, std::vector<PhoneValue>{1});
  Advance(0.6f);
  EXPECT_EQ(bridge->Of("AD_Play").size(), 1U) << "a zero shows nothing but keeps its time";
  EXPECT_TRUE(bridge->Of("AD_Video").empty());
  Advance(0.5f);
  EXPECT_EQ(bridge->Of("AD_Video").size(), 1U) << "3 is the rewarded video";
  // A negative number has no digits to play, so the count of AD_Play stays at one.
  mgr->PlayAdList(-7);
  Advance(2.0f);
  EXPECT_EQ(bridge->Of("AD_Play").size(), 1U);
}

}  // namespace
}  // namespace borl
