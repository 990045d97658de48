// One table drives every adapter through its steps against the scripted bridge: configuration and binding,
// loading with its budget of retries after failures, the ready query, showing, completion and close with the
// reward request, skips, and closing a banner. Each row gives the bridge calls and callback names of one class.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ads/ADMgr.h"
#include "ads/ADMgrListener.h"
#include "ads/ScriptedAdBridge.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using engine::PhoneValue;

// What the adapter raises for one callback: the event and its message, or nothing.
struct Raised {
  std::string event;
  std::string msg;
};

struct AdapterCase {
  std::string className;
  int type;
  std::string bridge;
  std::string appName;
  std::string load;
  std::vector<PhoneValue> loadArgs;  // placement "P-1", user id "7"
  std::string show;
  std::vector<PhoneValue> showArgs;
  bool showAnswerCounts;  // false: answers true whatever the bridge says
  std::string cached;
  std::string close;  // empty: ADClose calls nothing
  std::string shownCb, closedCb, completedCb, loadFailCb, loadedCb, clickedCb, skippedCb;
  Raised shown, closed, completed, loadFail;
  std::optional<Raised> loaded;
  bool skipRaises;
  bool skipPays;
  bool closePays;
  bool showClearsCompletion;
};

const std::vector<AdapterCase>& Cases() {
  const std::string csj = "com.jxa.csjsdk.CSJAdBridge";
  static const std::vector<AdapterCase> cases = {
      {"CSJRewardADMgr",
       401,
       csj,
       "Quillmar",
       "loadAd",
       {"P-1", 2, "7"},
       "showAd",
       {""},
       true,
       "hasCachedFinished",
       "",
       "TTADVideoShow",
       "TTADVideoClose",
       "TTADVideoComplete",
       "TTADLoadFail",
       "TTADLoadOk",
       "TTADClicked",
       "TTADVideoSkip",
       {"show", "ADVIDEO_SHOW"},
       {"close", "ADVIDEO_CLOSE"},
       {"complete", "ADVideoComplete"},
       {"loadfail", "ADVideoLoadFail"},
       std::nullopt,
       true,
       true,
       true,
       false},
      {"CSJFullscreenADMgr",
       402,
       csj,
       "Torvane",
       "loadFullScreenAd",
       {"P-1", 2},
       "showFullScreenAd",
       {},
       true,
       "hasFullScreenCachedFinished",
       "",
       "TTFullADVideoShow",
       "TTFullADVideoClose",
       "TTFullADVideoComplete",
       "TTFullADLoadFail",
       "TTFullADLoadOk",
       "TTFullADVideoClicked",
       "TTFullADVideoSkip",
       {"show", "ADVIDEO_SHOW"},
       {"close", "ADVIDEO_CLOSE"},
       {"complete", "ADVideoComplete"},
       {"loadfail", "ADVideoLoadFail"},
       std::nullopt,
       false,
       true,
       true,
       false},
      {"CSJNewInterstitialADMgr",
       405,
       csj,
       "Torvane",
       "loadNewInteraction",
       {"P-1", 2},
       "showNewInteractionAd",
       {},
       true,
       "hasNewInteractionCachedFinished",
       "",
       "TTNewInterADVideoShow",
       "TTNewInterADVideoClose",
       "TTNewInterADVideoComplete",
       "TTNewInterADLoadFail",
       "TTNewInterADLoadOk",
       "TTNewInterADVideoClicked",
       "TTNewInterADVideoSkip",
       {"show", "ADVIDEO_SHOW"},
       {"close", "ADVIDEO_CLOSE"},
       {"complete", "ADVideoComplete"},
       {"loadfail", "ADVideoLoadFail"},
       std::nullopt,
       false,
       true,
       true,
       false},
      {"CSJInterstitialADMgr",
       404,
       csj,
       "Torvane",
       "loadInteraction",
       {"P-1"},
       "showInteractionAd",
       {},
       true,
       "hasInteractionFinished",
       "",
       "TTInterADVideoShow",
       "OnADClose",
       "TTInterADVideoComplete",
       "TTInterADLoadFail",
       "OnADLoadOk",
       "TTInterADVideoClicked",
       "",
       {"show", ""},
       {"close", "ADVIDEO_CLOSE"},
       {"complete", "ADVideoComplete"},
       {"loadfail", "ADVideoLoadFail"},
       Raised{"loadok", "ADVIDEO_LOAD_SUCCESS"},
       false,
       false,
       false,
       true},
      {"CSJBannerADMgr",
       403,
       csj,
       "Torvane",
       "loadBanner",
       {"P-1"},
       "showBanner",
       {},
       false,
       "hasBannerCachedFinished",
       "closeBanner",
       "OnADShow",
       "OnADClose",
       "OnADComplete",
       "OnADLoadFail",
       "OnADLoadOk",
       "OnADClicked",
       "",
       {"show", ""},
       {"close", "ADVIDEO_CLOSE"},
       {"complete", ""},
       {"loadfail", "E-42"},
       Raised{"loadok", "ADVIDEO_LOAD_SUCCESS"},
       false,
       false,
       false,
       true},
  };
  return cases;
}

class AdAdapterTableTest : public test::EngineTest, public ::testing::WithParamInterface<AdapterCase> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ADMgr::ResetRun();
    savedConfig_ = ConfigDyncmicClient::ins;
    bridge = std::make_shared<test::ScriptedAdBridge>();
    runtime().Service<engine::PhoneBridge>().Register(bridge);
    engine::Object& hub = engine::Object::Create("ADMgr");
    mgr = &hub.Add<ADMgr>();
    listener = &hub.Add<ADMgrListener>();
    Step();
    const char* names[] = {"loadok", "loadfail", "show", "close", "complete", "click", "skip"};
    AdEventList* lists[] = {&mgr->OnADLoadOk,   &mgr->OnADLoadFail, &mgr->OnADShow,  &mgr->OnADClose,
                            &mgr->OnADComplete, &mgr->OnADClicked,  &mgr->OnADSkiped};
    for (int i = 0; i < 7; ++i) {
      lists[i]->Subscribe([this, name = std::string(names[i])](EADSDKType type, const std::string& msg) {
        raised.push_back({name, msg});
        types.push_back(static_cast<int>(type));
      });
    }
  }
  void TearDown() override {
    ConfigDyncmicClient::ins = savedConfig_;
    ADMgr::ResetRun();
    EngineTest::TearDown();
  }
  void Callback(const AdapterCase& c, const std::string& name, const std::string& text = {}) {
    runtime().SendMessage(c.className, name, text);
    Step();
  }
  size_t Rewards() const { return listener->_requestQueue.size(); }

  std::shared_ptr<test::ScriptedAdBridge> bridge;
  ADMgr* mgr = nullptr;
  ADMgrListener* listener = nullptr;
  std::vector<Raised> raised;
  std::vector<int> types;

 private:
  ConfigDyncmicClient savedConfig_;
};

TEST_P(AdAdapterTableTest, RunsTheAdapterThroughItsSteps) {
  const AdapterCase& c = GetParam();
  auto type = static_cast<EADSDKType>(c.type);
  ConfigDyncmicClient::ins.WhenLoadFailCount = 3;

  // Configured from the downloaded text: the object bears the class name and binds with its ids.
  mgr->InitSDK("{\"Version\": 4, \"" + c.className + "\": {\"SetAPPKEY\": \"A-9\", \"SetPOSID\": \"P-1\"}}");
  ASSERT_TRUE(ADMgr::mHasInitSDK);
  EXPECT_EQ(mgr->mAllADType, std::vector<int>{c.type});
  ASSERT_NE(runtime().Find(c.className), nullptr);
  auto binds = bridge->Of("bind");
  ASSERT_EQ(binds.size(), 1U);
  EXPECT_EQ(binds[0].className, c.bridge);
  EXPECT_EQ(binds[0].args, (std::vector<PhoneValue>{engine::PhoneActivity{}, "A-9", c.appName}));

  // A numbered load, then three failures: two reloads reach the network and the third failure ends the chain.
  mgr->LoadAD(type, "7", false);
  ASSERT_EQ(bridge->Of(c.load).size(), 1U);
  EXPECT_EQ(bridge->Of(c.load)[0].args, c.loadArgs);
  for (int i = 0; i < 3; ++i) Callback(c, c.loadFailCb, "E-42");
  EXPECT_EQ(bridge->Of(c.load).size(), 3U);
  ASSERT_EQ(raised.size(), 3U);
  EXPECT_EQ(raised[0].event, c.loadFail.event);
  EXPECT_EQ(raised[0].msg, c.loadFail.msg);
  EXPECT_EQ(types[0], c.type);
  EXPECT_TRUE(Logged("ADLoad Times:1 Name:" + c.className));
  raised.clear();

  Callback(c, c.loadedCb);
  if (c.loaded) {
    ASSERT_EQ(raised.size(), 1U);
    EXPECT_EQ(raised[0].event, c.loaded->event);
    EXPECT_EQ(raised[0].msg, c.loaded->msg);
  } else {
    EXPECT_TRUE(raised.empty());
  }
  raised.clear();
  Callback(c, c.clickedCb);
  EXPECT_TRUE(raised.empty()) << "this family raises no click";

  // Ready query and show.
  EXPECT_FALSE(mgr->HasCachedByType(type));
  bridge->answers[c.cached] = true;
  EXPECT_TRUE(mgr->HasCachedByType(type));
  bridge->answers[c.show] = false;
  EXPECT_EQ(mgr->ShowADByADType(type), !c.showAnswerCounts);
  bridge->answers[c.show] = true;
  EXPECT_TRUE(mgr->ShowADByADType(type));
  EXPECT_EQ(bridge->Of(c.show).back().args, c.showArgs);
  Callback(c, c.shownCb);
  ASSERT_EQ(raised.size(), 1U);
  EXPECT_EQ(raised[0].event, c.shown.event);
  EXPECT_EQ(raised[0].msg, c.shown.msg);
  raised.clear();

  // Completion: a fresh load of the same adapter, then the close asks for the reward once.
  size_t loadsBefore = bridge->Of(c.load).size();
  Callback(c, c.completedCb);
  ASSERT_EQ(raised.size(), 1U);
  EXPECT_EQ(raised[0].event, c.completed.event);
  EXPECT_EQ(raised[0].msg, c.completed.msg);
  EXPECT_EQ(bridge->Of(c.load).size(), loadsBefore + 1);
  raised.clear();
  Callback(c, c.closedCb);
  ASSERT_FALSE(raised.empty());
  EXPECT_EQ(raised[0].event, c.closed.event);
  EXPECT_EQ(raised[0].msg, c.closed.msg);
  EXPECT_EQ(Rewards(), c.closePays ? 1U : 0U);
  Callback(c, c.closedCb);
  EXPECT_EQ(Rewards(), c.closePays ? 1U : 0U) << "a second close pays nothing";
  raised.clear();

  // A show clears a pending completion only where the format does.
  Callback(c, c.completedCb);
  mgr->ShowADByADType(type);
  Callback(c, c.closedCb);
  EXPECT_EQ(Rewards(), c.closePays && !c.showClearsCompletion ? 2U : (c.closePays ? 1U : 0U));
  raised.clear();

  if (!c.skippedCb.empty()) {
    size_t before = Rewards();
    Callback(c, c.skippedCb);
    bool sawSkip = std::ranges::any_of(raised, [](const Raised& r) { return r.event == "skip"; });
    EXPECT_EQ(sawSkip, c.skipRaises);
    Callback(c, c.closedCb);
    EXPECT_EQ(Rewards(), before + (c.skipPays ? 1 : 0));
  }

  mgr->ADForceClose(type);
  EXPECT_EQ(bridge->Of("closeBanner").size(), c.close.empty() ? 0U : 1U);
}

TEST_P(AdAdapterTableTest, ABridgeThatIsMissingLeavesTheAdapterUnbound) {
  const AdapterCase& c = GetParam();
  bridge->missingClasses.insert(c.bridge);
  mgr->InitSDK("{\"" + c.className + "\": {\"SetPOSID\": 5}}");
  EXPECT_TRUE(Logged("init sdk fail."));
  mgr->LoadAD(static_cast<EADSDKType>(c.type));
  EXPECT_FALSE(mgr->ShowADByADType(static_cast<EADSDKType>(c.type)));
  EXPECT_FALSE(mgr->HasCachedByType(static_cast<EADSDKType>(c.type)));
  EXPECT_TRUE(bridge->calls.empty());
}

INSTANTIATE_TEST_SUITE_P(Adapters, AdAdapterTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.className; });

}  // namespace
}  // namespace borl
