// One table drives every adapter through its steps against the scripted bridge: configuration and binding,
// loading with its budget of retries after failures, the ready query, showing, completion and close with the
// reward request, skips, closing a banner, and what each callback of the phone's side raises. Each row gives
// the bridge calls and callback names of one class as its network defines them.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/AdAdapter.h"
#include "ads/AdMediationTest.h"

namespace borl {
namespace {

using engine::PhoneValue;

// The expected first argument of a bind. When the bridge has no activity, that argument is nothing
// instead, as the last test of the file checks.
const PhoneValue kActivity = engine::PhoneActivity{};
// Sent with every callback in these tests. Because no fixed message in the table equals it, an
// expected message shows whether an adapter passes the phone's text on, wraps it or replaces it.
constexpr const char* kPhoneText = "E-42";

// One event that a callback raises.
struct Ev {
  // Must match the event names that the fixture records in raised, since the two are compared as
  // plain text together with the type and the message.
  std::string event;
  std::string msg;
};
Ev Show(std::string m = {}) {
  return {"show", std::move(m)};
}
// The default is the close message that the rows share, so a row writes Close() without a text.
Ev Close(std::string m = "ADVIDEO_CLOSE") {
  return {"close", std::move(m)};
}
Ev Complete(std::string m = {}) {
  return {"complete", std::move(m)};
}
// Defaults to the phone's own text. A row that gives another text states that its adapter replaces
// the phone's text or puts words around it, as in "ADVIDEO_LOAD_FAIL:E-42".
Ev LoadFail(std::string m = kPhoneText) {
  return {"loadfail", std::move(m)};
}
Ev LoadOk(std::string m = {}) {
  return {"loadok", std::move(m)};
}
// Takes no message: the adapters that report a click drop the phone's text.
Ev Click() {
  return {"click", {}};
}
Ev Skip(std::string m = {}) {
  return {"skip", std::move(m)};
}

// The part a callback plays in the steps below.
enum class Role { Other, LoadFailed, Completed, Closed, Skipped };

// Ties a callback name to the events it must raise, in order. An empty list is a check too: the
// callback is still sent and must raise nothing.
struct Cb {
  std::string name;
  std::vector<Ev> raises;  // sent with the phone's text "E-42"
  // Lets the steps find a callback by its part, whatever the network calls it. Callbacks left at
  // Other are sent only in the last loop, which checks the raised events.
  Role role = Role::Other;
};

// Each mode is proved by scripting answers. Answers expects the scripted false and then true to
// come back, True expects true although the call was scripted false, and AsksCache scripts the
// ready query instead of the show call.
enum class ShowMode {
  Answers,    // the show call's answer
  True,       // true once the show call returned
  AsksCache,  // asks the cache first and, with nothing ready, loads afresh and answers false
  Never,      // never shows
};

// Says when enableDebug is expected after the start: not at all, only when
// AdAdapter::kDevelopmentBuild is true, or in both kinds of build with that flag as its arguments.
enum class DebugSwitch { None, DevelopmentOnly, EveryBuild };

// The expected behaviour of one adapter class. Rows are built with designated initializers, which
// C++ requires in the order of declaration, so moving a field here means reordering the rows. A
// field that a row leaves out keeps the default below.
struct AdapterCase {
  // Serves as the key in the configuration text, as the name of the adapter's object and as the
  // suffix of the test name. It must therefore be unique in the table and hold only characters
  // that GoogleTest accepts in a test name.
  std::string className;
  // Cast to EADSDKType for the manager's calls. Two rows carry 503, which works because a test
  // configures one row at a time.
  int type;
  EADStyle style;
  std::string bridge;  // empty: the network is not served and the adapter takes no ids
  std::string bind;
  std::vector<PhoneValue> bindArgs;  // app key "A-9"
  DebugSwitch debug = DebugSwitch::None;
  // Without an activity, such an adapter still calls bind and passes nothing as the first
  // argument. The others do not call it.
  bool bindsWithoutActivity = false;
  std::string missingLog;
  // Only the start of the line. The test appends the bridge's failure text, so a KS row expects
  // "[KSADMgr] init sdk fail: scripted failure of bind".
  std::string bindErrorLog;
  std::string load;                  // empty: a load asks the phone for nothing
  std::vector<PhoneValue> loadArgs;  // placement "P-1", user "7"
  std::string cached;                // empty: readiness is not asked of the bridge
  // The adapter reports an ad as ready after a load without asking the bridge. This holds even
  // when the bridge class is missing.
  bool loadMakesReady = false;
  std::string show;
  std::vector<PhoneValue> showArgs;
  ShowMode showMode = ShowMode::Never;
  // Not empty when a forced close must reach the bridge. The step counts closeBanner calls, so
  // here only empty or not empty matters.
  std::string close;
  std::vector<Cb> callbacks;
  // A close that follows a completion queues one reward request. A second close without a new
  // completion queues none.
  bool closePays = false;
  // The close resets m_IsCompleted. Where this is false, the flag is still set after the close.
  bool closeEndsCompletion = false;
  // A show that follows a completion resets m_IsCompleted, so a close after it would find no
  // completion.
  bool showClearsCompletion = true;
  // A skip counts as a completion: the close after it queues a reward request.
  bool skipPays = false;

  // Gives the first callback with the role, or an empty text when the row has none. The steps take
  // the empty text as the sign to leave that part out.
  std::string Named(Role role) const {
    for (const Cb& cb : callbacks) {
      if (cb.role == role) return cb.name;
    }
    return {};
  }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AdapterCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const AdapterCase& c, std::ostream* os) {
  *os << c.className;
}

// --- the networks' facts, one family at a time ---

std::vector<AdapterCase> CSJ() {
  // Builds the three CSJ video formats, whose callback names differ by an infix. An empty p gives
  // TTADVideoShow, "Full" gives TTFullADVideoShow and "NewInter" gives TTNewInterADLoadFail. The
  // click callback does not follow this pattern, so its name is passed whole.
  auto video = [](std::string cls, int type, EADStyle style, const char* appName, std::string load,
                  std::vector<PhoneValue> loadArgs, std::string show, std::vector<PhoneValue> showArgs,
                  std::string cached, const std::string& p, std::string clicked, bool skipRaises) {
    // A skipped video raises a completion, which is why skipPays is set for these rows.
    std::vector<Ev> skip = {Complete("ADVideoComplete")};
    // The skip goes in front because the raised events are compared in order: first the skip, then
    // the completion.
    if (skipRaises) skip.insert(skip.begin(), Skip());
    return AdapterCase{
        .className = std::move(cls),
        .type = type,
        .style = style,
        .bridge = "com.jxa.csjsdk.CSJAdBridge",
        .bind = "bind",
        .bindArgs = {kActivity, "A-9", appName},
        .debug = DebugSwitch::DevelopmentOnly,
        .missingLog = "[TTADMgr] init sdk fail.",
        .bindErrorLog = "[TTADMgr] init sdk fail: ",
        .load = std::move(load),
        .loadArgs = std::move(loadArgs),
        .cached = std::move(cached),
        .show = std::move(show),
        .showArgs = std::move(showArgs),
        .showMode = ShowMode::Answers,
        .callbacks = {{"TT" + p + "ADVideoShow", {Show("ADVIDEO_SHOW")}},
                      {"TT" + p + "ADVideoClose", {Close()}, Role::Closed},
                      {"TT" + p + "ADVideoComplete", {Complete("ADVideoComplete")}, Role::Completed},
                      {"TT" + p + "ADLoadFail", {LoadFail("ADVideoLoadFail")}, Role::LoadFailed},
                      {"TT" + p + "ADLoadOk", {}},
                      {std::move(clicked), {}},
                      {"TT" + p + "ADVideoSkip", skip, Role::Skipped}},
        .closePays = true,
        .closeEndsCompletion = true,
        .showClearsCompletion = false,
        .skipPays = true,
    };
  };
  // Builds the banner and the older interstitial, whose callback names follow no common pattern
  // and are therefore passed whole.
  auto other = [](std::string cls, int type, EADStyle style, std::string load, std::string show, std::string cached,
                  ShowMode mode, std::vector<Cb> callbacks) {
    // The payout fields keep their defaults here: a close queues no reward and leaves the
    // completion set, and a show clears it.
    return AdapterCase{.className = std::move(cls),
                       .type = type,
                       .style = style,
                       .bridge = "com.jxa.csjsdk.CSJAdBridge",
                       .bind = "bind",
                       .bindArgs = {kActivity, "A-9", "Torvane"},
                       .debug = DebugSwitch::DevelopmentOnly,
                       .missingLog = "[TTADMgr] init sdk fail.",
                       .bindErrorLog = "[TTADMgr] init sdk fail: ",
                       .load = std::move(load),
                       .loadArgs = {"P-1"},
                       .cached = std::move(cached),
                       .show = std::move(show),
                       .showMode = mode,
                       .callbacks = std::move(callbacks)};
  };
  AdapterCase banner = other("CSJBannerADMgr", 403, EADStyle::Banner, "loadBanner", "showBanner",
                             "hasBannerCachedFinished", ShowMode::True,
                             {{"OnADShow", {Show()}},
                              {"OnADClose", {Close()}, Role::Closed},
                              {"OnADComplete", {Complete()}, Role::Completed},
                              {"OnADLoadFail", {LoadFail()}, Role::LoadFailed},
                              {"OnADLoadOk", {LoadOk("ADVIDEO_LOAD_SUCCESS")}},
                              {"OnADClicked", {}}});
  // Set afterwards because the helper has no parameter for it. It makes the forced close at the
  // end of the steps expect one closeBanner call.
  banner.close = "closeBanner";
  // Only the rewarded row passes the user "7" on, as the third load argument, and only it gives
  // its show call an argument, an empty text.
  return {
      video("CSJRewardADMgr", 401, EADStyle::RewardVideo, "Quillmar", "loadAd", {"P-1", 2, "7"}, "showAd", {""},
            "hasCachedFinished", "", "TTADClicked", true),
      video("CSJFullscreenADMgr", 402, EADStyle::FullScreenVideo, "Torvane", "loadFullScreenAd", {"P-1", 2},
            "showFullScreenAd", {}, "hasFullScreenCachedFinished", "Full", "TTFullADVideoClicked", false),
      video("CSJNewInterstitialADMgr", 405, EADStyle::Interstitial, "Torvane", "loadNewInteraction", {"P-1", 2},
            "showNewInteractionAd", {}, "hasNewInteractionCachedFinished", "NewInter", "TTNewInterADVideoClicked",
            false),
      other("CSJInterstitialADMgr", 404, EADStyle::Interstitial, "loadInteraction", "showInteractionAd",
            "hasInteractionFinished", ShowMode::Answers,
            {{"TTInterADVideoShow", {Show()}},
             {"OnADClose", {Close()}, Role::Closed},
             {"TTInterADVideoComplete", {Complete("ADVideoComplete")}, Role::Completed},
             {"TTInterADLoadFail", {LoadFail("ADVideoLoadFail")}, Role::LoadFailed},
             {"OnADLoadOk", {LoadOk("ADVIDEO_LOAD_SUCCESS")}},
             {"TTInterADVideoClicked", {}}}),
      banner,
  };
}

std::vector<AdapterCase> GDT() {
  // The four GDT formats share one set of callbacks and ignore what the show call answers.
  // Completions raise an event, but a close queues no reward request.
  auto gdt = [](std::string cls, int type, EADStyle style, std::string load, std::vector<PhoneValue> loadArgs,
                std::string show, std::string cached) {
    // Must be built before the row. The initializers run in order and className moves cls away, so
    // a later use would read a moved-from text.
    std::string error = cls + " init error: ";
    return AdapterCase{
        .className = std::move(cls),
        .type = type,
        .style = style,
        .bridge = "com.vosk.gdtsdkbridge.GDTADBridge",
        .bind = "bind",
        .bindArgs = {kActivity, "A-9", "TEST"},
        .debug = DebugSwitch::EveryBuild,
        .bindsWithoutActivity = true,
        .missingLog = "Can't find GDTADBridge",
        .bindErrorLog = error,
        .load = std::move(load),
        .loadArgs = std::move(loadArgs),
        .cached = std::move(cached),
        .show = std::move(show),
        .showMode = ShowMode::True,
        .callbacks = {{"OnADShow", {Show()}},
                      {"OnADClose", {Close()}, Role::Closed},
                      {"OnADComplete", {Complete()}, Role::Completed},
                      {"OnADLoadFail", {LoadFail()}, Role::LoadFailed},
                      {"OnADLoadOk", {LoadOk("ADVIDEO_LOAD_SUCCESS")}},
                      {"OnADClicked", {}}},
    };
  };
  AdapterCase reward = gdt("GDTRewardADMgr", 701, EADStyle::RewardVideo, "loadRewardAd", {"P-1", "7"}, "showRewardAd",
                           "hasCachedFinished");
  // Only the rewarded format reports skips. The callback raises a skip and no completion, so a
  // close after it pays nothing.
  reward.callbacks.push_back({"OnADSkip", {Skip()}, Role::Skipped});
  AdapterCase banner =
      gdt("GDTBannerADMgr", 703, EADStyle::Banner, "loadBanner", {"P-1"}, "showBanner", "hasBannerCachedFinished");
  banner.close = "closeBanner";
  // The interstitial and the full-screen row use the same three bridge calls. They differ in
  // class, type and style.
  return {
      reward,
      gdt("GDTInterADMgr", 702, EADStyle::Interstitial, "loadInter", {"P-1"}, "showInter", "hasInterCachedFinished"),
      banner,
      gdt("GDTFullScreenADMgr", 704, EADStyle::FullScreenVideo, "loadInter", {"P-1"}, "showInter",
          "hasInterCachedFinished")};
}

std::vector<AdapterCase> LG() {
  auto lg = [](std::string cls, int type, EADStyle style, std::string load, std::vector<PhoneValue> loadArgs,
               std::string show, std::string cached) {
    // Both log texts begin with the class name, unlike the fixed tag of CSJ, and are built before
    // cls is moved into the row.
    std::string missing = cls + " init sdk fail.";
    std::string error = cls + " init sdk fail: ";
    // The skip callback raises a completion and no skip event. With skipPays set, the close after
    // it queues a reward request just as after a watched video.
    return AdapterCase{
        .className = std::move(cls),
        .type = type,
        .style = style,
        .bridge = "com.pebblerun.lgsdkbridge.LGSdkBridge",
        .bind = "bind",
        .bindArgs = {kActivity, "A-9", "Quillmar"},
        .debug = DebugSwitch::DevelopmentOnly,
        .missingLog = missing,
        .bindErrorLog = error,
        .load = std::move(load),
        .loadArgs = std::move(loadArgs),
        .cached = std::move(cached),
        .show = std::move(show),
        .showMode = ShowMode::Answers,
        .callbacks = {{"OnADShow", {Show("ADVIDEO_SHOW")}},
                      {"OnADClose", {Close()}, Role::Closed},
                      {"OnADComplete", {Complete("ADVideoComplete")}, Role::Completed},
                      {"OnADLoadFail", {LoadFail("ADVideoLoadFail")}, Role::LoadFailed},
                      {"OnADLoadOk", {LoadOk("ADVIDEO_LOAD_SUCCESS")}},
                      {"OnADClicked", {}},
                      {"OnADSkiped", {Complete("ADVideoComplete")}, Role::Skipped}},
        .closePays = true,
        .closeEndsCompletion = true,
        .showClearsCompletion = false,
        .skipPays = true,
    };
  };
  // Only the rewarded video passes the user on as a third load argument. The full-screen format
  // sends the placement and the number alone.
  return {lg("LGRewardADMgr", 201, EADStyle::RewardVideo, "loadVideoAd", {"P-1", 2, "7"}, "showVideoAd",
             "hasVideoCachedFinished"),
          lg("LGFullscreenADMgr", 202, EADStyle::FullScreenVideo, "loadFullScreenAd", {"P-1", 2}, "showFullScreenAd",
             "hasFullScreenCachedFinished")};
}

// The networks whose adapters ask the cache before they show: ADUnion, MetaAd and Momo.
AdapterCase Asking(std::string cls, int type, EADStyle style, std::string bridge, std::string missing,
                   std::string errorTag, std::string load, std::string show, std::string cached,
                   std::vector<Cb> callbacks) {
  // Common to these rows: bind takes only the activity and the app key and goes ahead without an
  // activity, enableDebug is called in both kinds of build, and a load passes the placement alone.
  // The error tag is a separate parameter because it is not the class name in every row.
  return AdapterCase{.className = std::move(cls),
                     .type = type,
                     .style = style,
                     .bridge = std::move(bridge),
                     .bind = "bind",
                     .bindArgs = {kActivity, "A-9"},
                     .debug = DebugSwitch::EveryBuild,
                     .bindsWithoutActivity = true,
                     .missingLog = std::move(missing),
                     .bindErrorLog = errorTag + " init error: ",
                     .load = std::move(load),
                     .loadArgs = {"P-1"},
                     .cached = std::move(cached),
                     .show = std::move(show),
                     .showMode = ShowMode::AsksCache,
                     .callbacks = std::move(callbacks)};
}

std::vector<AdapterCase> ADUnion() {
  const std::string bridge = "com.jxa.adunion.AdUnionBridge";
  const std::string missing = "Can't find AdUnionBridge";
  // The failure message joins a fixed text and the phone's text with a full-width colon. The
  // comparison is byte for byte, so an ASCII colon in its place would fail the row.
  AdapterCase video = Asking("ADUnionVideoADMgr", 502, EADStyle::RewardVideo, bridge, missing, "ADUnionVideoADMgr",
                             "adLoadVideoAd", "adShowVideoAd", "hasVideoAdCachedFinished",
                             {{"AdUnionInitResult", {}},
                              {"AdUnionVideoAdLoaded", {}},
                              {"AdUnionVideoAdShow", {Show("ADVIDEO_SHOW")}},
                              {"AdUnionVideoAdClick", {}},
                              {"AdUnionVideoAdClosed", {Close()}, Role::Closed},
                              {"AdUnionVideoAdComplete", {Complete("ADVideoComplete")}, Role::Completed},
                              {"AdUnionVideoAdShowFail", {}},
                              {"AdUnionVideoAdFailed", {LoadFail("ADVideoLoadFail：E-42")}, Role::LoadFailed}});
  // The close pays and ends the completion, while showClearsCompletion keeps its default. A show
  // after a completion therefore drops the reward that a close would have paid.
  video.closePays = video.closeEndsCompletion = true;
  // Logs its start error under a tag that differs from the class name, and joins the phone's text
  // to its failure message with a space. Its skip callback raises a completion.
  AdapterCase full =
      Asking("ADUnionFullScreenADMgr", 504, EADStyle::FullScreenVideo, bridge, missing, "ADFullScreenVideoADMgr",
             "adLoadFullScreenAd", "adShowFullScreenAd", "hasFullScreenAdCachedFinished",
             {{"AdUnionInitResult", {}},
              {"AdUnionFullScreenAdLoaded", {}},
              {"AdUnionFullScreenAdShow", {Show("ADFullScreen_SHOW")}},
              {"AdUnionFullScreenAdClick", {}},
              {"AdUnionFullScreenAdClosed", {Close()}, Role::Closed},
              {"AdUnionFullScreenAdComplete", {Complete("ADFullScreenComplete")}, Role::Completed},
              {"AdUnionFullScreenAdSkip", {Complete("ADFullScreenComplete")}, Role::Skipped},
              {"AdUnionFullScreenAdShowFail", {}},
              {"AdUnionFullScreenAdFailed", {LoadFail("ADFullScreenLoadFail E-42")}, Role::LoadFailed}});
  // Only the flag is reset: a close ends the completion but queues no reward request, also after a
  // skip.
  full.closeEndsCompletion = true;
  // The class reports the full-screen style for type 501, so the style check expects
  // FullScreenVideo here and not Interstitial.
  AdapterCase inter =
      Asking("ADUnionInterstitialADMgr", 501, EADStyle::FullScreenVideo, bridge, missing, "ADUnionInterstitialADMgr",
             "adLoadInterstitialAd", "adShowInterstitialAd", "hasInterstitialCachedFinished",
             {{"AdUnionInitResult", {}},
              {"AdInterstitialLoaded", {}},
              {"AdInterstitialShow", {Show("ADVIDEO_SHOW")}},
              {"AdInterstitialClick", {}},
              {"AdInterstitialClosed", {Close()}, Role::Closed},
              {"AdInterstitialComplete", {Complete("ADVideoComplete")}, Role::Completed},
              {"AdInterstitialShowFail", {}},
              {"AdInterstitialLoadFailed", {LoadFail("ADVideoLoadFail")}, Role::LoadFailed}});
  inter.closePays = inter.closeEndsCompletion = true;
  // The close callback raises no event. It keeps the Closed role all the same, because the
  // completion step needs a close to send.
  AdapterCase banner = Asking("ADUnionBannerADMgr", 503, EADStyle::Banner, bridge, missing, "ADUnionBannerADMgr",
                              "adLoadBanner", "adShowBanner", "hasBannerCachedFinished",
                              {{"OnADLoadOk", {LoadOk("ADVIDEO_LOAD_SUCCESS")}},
                               {"OnADShow", {Show("ADVIDEO_SHOW")}},
                               {"OnADClicked", {}},
                               {"OnADClose", {}, Role::Closed},
                               {"OnADComplete", {Complete("ADVideoComplete")}, Role::Completed},
                               {"OnADLoadFail", {LoadFail("ADVideoLoadFail")}, Role::LoadFailed}});
  banner.showMode = ShowMode::True;  // shows without asking the cache
  // This adapter only starts the network. Its empty load, show and cached names make the steps
  // expect no further bridge calls, no readiness and no show, and without callbacks for failure,
  // completion or skip those steps are left out.
  AdapterCase start = Asking("ADUnionInitSDKMgr", 503, EADStyle::Banner, bridge, missing, "ADUnionInitSDKMgr", "", "",
                             "", {{"AdUnionInitSDKResult", {}}});
  // The start goes through its own bridge method with a third argument, so both values that Asking
  // filled in are replaced.
  start.bind = "initSDK";
  start.bindArgs = {kActivity, "A-9", 0};
  start.showMode = ShowMode::Never;
  return {video, full, inter, banner, start};
}

std::vector<AdapterCase> MetaAd() {
  const std::string bridge = "com.jxa.metaad.MetaAdBridge";
  const std::string missing = "Can't find MetaAdBridge";
  // The only MetaAd row with a completion callback, and so the only one that goes through the
  // completion step.
  AdapterCase video = Asking("MetaAdVideoADMgr", 802, EADStyle::RewardVideo, bridge, missing, "MetaAdVideoADMgr",
                             "adLoadVideoAd", "adShowVideoAd", "hasVideoAdCachedFinished",
                             {{"MetaAdInitResult", {}},
                              {"MetaAdVideoAdLoaded", {}},
                              {"MetaAdVideoAdShow", {Show("ADVIDEO_SHOW")}},
                              {"MetaAdVideoAdClick", {}},
                              {"MetaAdVideoAdClosed", {Close()}, Role::Closed},
                              {"MetaAdVideoAdComplete", {Complete("ADVideoComplete")}, Role::Completed},
                              {"MetaAdVideoAdShowFail", {}},
                              {"MetaAdVideoAdFailed", {LoadFail("ADVideoLoadFail")}, Role::LoadFailed}});
  video.closePays = video.closeEndsCompletion = true;
  // Builds the MetaAd formats that have no completion callback. Show, Click, Closed and Failed are
  // added to the prefix p, as in MetaAdFullAdShow. The loaded name is passed whole because it can
  // differ from the prefix: MetaAdInterstitialLoaded stands beside MetaAdInterstitialAdShow.
  auto format = [&](std::string cls, int type, EADStyle style, std::string tag, std::string load, std::string show,
                    std::string cached, const std::string& start, const std::string& p, const std::string& fail,
                    const std::string& loaded) {
    return Asking(std::move(cls), type, style, bridge, missing, std::move(tag), std::move(load), std::move(show),
                  std::move(cached),
                  {{start, {}},
                   {loaded, {}},
                   {p + "Show", {Show("ADVIDEO_SHOW")}},
                   {p + "Click", {}},
                   {p + "Closed", {Close()}, Role::Closed},
                   {p + "Failed", {LoadFail(fail)}, Role::LoadFailed}});
  };
  // The second MetaAdVideoADMgr is the tag of the start error, which this class shares with the
  // video adapter.
  AdapterCase full = format("MetaAdFullscreenMgr", 804, EADStyle::FullScreenVideo, "MetaAdVideoADMgr", "adLoadFullAd",
                            "adShowFullAd", "hasFullAdCachedFinished", "MetaFullAdInitResult", "MetaAdFullAd",
                            "ADVideoLoadFail", "MetaAdFullAdLoaded");
  // The skip raises its own message and no completion. The row does not set skipPays, so the close
  // after it must leave the reward queue as it was.
  full.callbacks.push_back({"MetaAdFullAdSkip", {Skip("ADVIDEO_SKIP")}, Role::Skipped});
  return {video,
          format("MetaAdInterstitialMgr", 801, EADStyle::Interstitial, "MetaAdInterstitialMgr", "adLoadInterstitialAd",
                 "adShowInterstitialAd", "hasInterstitialAdCachedFinished", "MetaInterstitialAdInitResult",
                 "MetaAdInterstitialAd", "ADInterstitialLoadFail", "MetaAdInterstitialLoaded"),
          format("MetaAdBannerMgr", 803, EADStyle::Banner, "MetaAdBannerMgr", "adLoadBannerAd", "adShowBannerAd",
                 "hasBannerAdCachedFinished", "MetaBannerAdInitResult", "MetaAdBannerAd", "ADBannerLoadFail",
                 "MetaAdBannerLoaded"),
          full};
}

std::vector<AdapterCase> Momo() {
  const std::string bridge = "com.jxa.momoad.MomoAdBridge";
  const std::string missing = "Can't find MomoAdBridge";
  AdapterCase banner = Asking("MomoAdBannerMgr", 1003, EADStyle::Banner, bridge, missing, "MomoAdBannerMgr",
                              "adLoadBannerAd", "adShowBannerAd", "hasBannerAdCachedFinished",
                              {{"MomoBannerAdInitResult", {}},
                               {"MomoAdBannerLoaded", {}},
                               {"MomoAdBannerAdShow", {Show("ADVIDEO_SHOW")}},
                               {"MomoAdBannerAdClick", {}},
                               {"MomoAdBannerAdClosed", {Close()}, Role::Closed},
                               {"MomoAdBannerAdFailed", {LoadFail("ADBannerLoadFail")}, Role::LoadFailed}});
  // The banner's show call takes the text 1. The other two Momo rows expect a show call without
  // arguments.
  banner.showArgs = {"1"};
  // There is no completion callback among these, so only the load, show, event and forced close
  // steps apply.
  AdapterCase inter =
      Asking("MomoAdInterstitialMgr", 1001, EADStyle::Interstitial, bridge, missing, "MomoAdInterstitialMgr",
             "adLoadInterstitialAd", "adShowInterstitialAd", "hasInterstitialAdCachedFinished",
             {{"MomoInterstitialAdInitResult", {}},
              {"MomoAdInterstitialLoaded", {}},
              {"MomoAdInterstitialAdShow", {Show("ADVIDEO_SHOW")}},
              {"MomoAdInterstitialAdClick", {}},
              {"MomoAdInterstitialAdClosed", {Close()}, Role::Closed},
              {"MomoAdInterstitialAdFailed", {LoadFail("ADInterstitialLoadFail")}, Role::LoadFailed}});
  AdapterCase video = Asking("MomoAdVideoADMgr", 1002, EADStyle::RewardVideo, bridge, missing, "MomoAdVideoADMgr",
                             "adLoadVideoAd", "adShowVideoAd", "hasVideoAdCachedFinished",
                             {{"MomoAdInitResult", {}},
                              {"MomoAdVideoAdLoaded", {}},
                              {"MomoAdVideoAdShow", {Show("ADVIDEO_SHOW")}},
                              {"MomoAdVideoAdClick", {}},
                              {"MomoAdVideoAdComplete", {Complete("ADVideoComplete")}, Role::Completed},
                              {"MomoAdVideoAdShowFail", {}},
                              {"MomoAdVideoAdClosed", {Close()}, Role::Closed},
                              {"MomoAdVideoAdFailed", {LoadFail("ADVideoLoadFail")}, Role::LoadFailed}});
  // Of the three Momo formats only the rewarded video can queue a reward request.
  video.closePays = video.closeEndsCompletion = true;
  return {banner, inter, video};
}

std::vector<AdapterCase> XM() {
  // The XM adapters ask the phone for nothing on a load and just report themselves ready. The
  // placement goes to the bridge with the show, which is why the show calls have names such as
  // LoadBannerAd.
  auto xm = [](std::string cls, int type, EADStyle style, std::string show, std::vector<PhoneValue> showArgs,
               std::vector<Cb> callbacks) {
    // The debug field is left at None, so the steps expect no enableDebug call. Binding uses the
    // method Init with an empty third argument.
    return AdapterCase{.className = std::move(cls),
                       .type = type,
                       .style = style,
                       .bridge = "com.jxa.xiaomiad.XiaoMiADBridge",
                       .bind = "Init",
                       .bindArgs = {kActivity, "A-9", ""},
                       .missingLog = "[XMADMgr] init sdk fail.",
                       .bindErrorLog = "XMADMgr init error: ",
                       .loadMakesReady = true,
                       .show = std::move(show),
                       .showArgs = std::move(showArgs),
                       .showMode = ShowMode::True,
                       .callbacks = std::move(callbacks)};
  };
  // Builds the eight callbacks that most XM formats share. The names for click, completion and
  // failed show are parameters because the video adapter uses OnAdClick and OnAdReward where the
  // others use OnAdClicked and OnAdComplete.
  auto eight = [](const char* clicked, const char* completed, const char* showFail) {
    return std::vector<Cb>{{"OnAdLoadOk", {LoadOk()}},
                           {"OnAdLoadError", {LoadFail()}, Role::LoadFailed},
                           {"OnAdShow", {Show()}},
                           {clicked, {Click()}},
                           {"OnAdSkipped", {Skip()}, Role::Skipped},
                           {completed, {Complete()}, Role::Completed},
                           {"OnAdClosed", {Close()}, Role::Closed},
                           {showFail, {}}};
  };
  auto banners = eight("OnAdClicked", "OnAdComplete", "OnAdShowFail");
  // The half interstitial and the interstitial both show through LoadInter and differ in class,
  // type and style. The splash row has no completion callback, and the native row has neither
  // completion, skip nor close, so the matching steps are left out for them.
  return {
      xm("XMBannerADMgr", 1101, EADStyle::Banner, "LoadBannerAd", {"P-1"}, banners),
      xm("XMVideoADMgr", 1102, EADStyle::RewardVideo, "LoadReward", {"P-1"},
         eight("OnAdClick", "OnAdReward", "OnAdShowFail")),
      xm("XMSplashADMgr", 1103, EADStyle::Splash, "LoadSplash", {"P-1"},
         {{"OnAdLoadError", {LoadFail()}, Role::LoadFailed},
          {"OnAdShow", {Show()}},
          {"OnAdClicked", {Click()}},
          {"OnAdSkipped", {Skip()}, Role::Skipped},
          {"OnAdClosed", {Close()}, Role::Closed}}),
      xm("XMNativeADMgr", 1104, EADStyle::Native, "LoadNativeAd", {"P-1"},
         {{"OnAdLoadOk", {LoadOk()}},
          {"OnAdLoadError", {LoadFail()}, Role::LoadFailed},
          {"OnAdShow", {Show()}},
          {"OnAdClick", {Click()}},
          {"OnAdError", {}}}),
      xm("XMInterstitialADMgr", 1105, EADStyle::Interstitial, "LoadInter", {"P-1", true}, banners),
      xm("XMFullScreenADMgr", 1106, EADStyle::FullScreenVideo, "LoadFullScreen", {"P-1", true}, banners),
      xm("XMHalfInterADMgr", 1107, EADStyle::HalfInter, "LoadInter", {"P-1", true}, banners),
  };
}

std::vector<AdapterCase> KS() {
  // A KS load does not reach the bridge, but readiness is still asked of it through
  // hasCachedFinished. The load name stays empty for that reason, and the placement goes out with
  // the show call.
  auto ks = [](std::string cls, int type, EADStyle style, std::string show) {
    return AdapterCase{.className = std::move(cls),
                       .type = type,
                       .style = style,
                       .bridge = "com.jxa.kssdk.KSADBridge",
                       .bind = "bind",
                       .bindArgs = {kActivity, "A-9"},
                       .debug = DebugSwitch::DevelopmentOnly,
                       .missingLog = "[KSADMgr] init sdk fail.",
                       .bindErrorLog = "[KSADMgr] init sdk fail: ",
                       .cached = "hasCachedFinished",
                       .show = std::move(show),
                       .showArgs = {"P-1"},
                       .showMode = ShowMode::True,
                       .callbacks = {{"OnADLoadOk", {LoadOk()}},
                                     {"OnADLoadFail", {LoadFail()}, Role::LoadFailed},
                                     {"OnADShow", {Show()}},
                                     {"OnADClicked", {Click()}},
                                     {"OnADSkip", {Skip()}, Role::Skipped},
                                     {"OnADComplete", {Complete()}, Role::Completed},
                                     {"OnADClose", {Close()}, Role::Closed}}};
  };
  // The three formats share the ready query and the callbacks. Only class, type, style and show
  // call differ.
  return {ks("KSRewardADMgr", 901, EADStyle::RewardVideo, "LoadRewardAd"),
          ks("KSInterstitialADMgr", 902, EADStyle::Interstitial, "LoadInterAd"),
          ks("KSFullScreenADMgr", 903, EADStyle::FullScreenVideo, "LoadFullScreen")};
}

std::vector<AdapterCase> Unsupported() {
  // These rows leave bridge empty: no ids are configured, no bridge call is expected and nothing
  // can be shown. Their callbacks are still checked in full, including the reward request that a
  // close after a completion queues.
  auto flagged = [](std::string cls, int type, EADStyle style, std::vector<Ev> loaded, bool skips,
                    Ev loadFail = LoadFail("ADVideoLoadFail")) {
    AdapterCase c{.className = std::move(cls),
                  .type = type,
                  .style = style,
                  .callbacks = {{"OnADShow", {Show("ADVIDEO_SHOW")}},
                                {"OnADClose", {Close()}, Role::Closed},
                                {"OnADComplete", {Complete("ADVideoComplete")}, Role::Completed},
                                {"OnADLoadFail", {loadFail}, Role::LoadFailed},
                                {"OnADClicked", {}},
                                {"OnADLoadOk", std::move(loaded)}},
                  .closePays = true,
                  .closeEndsCompletion = true,
                  .showClearsCompletion = false,
                  .skipPays = true};
    // Without this callback the row has no Skipped role, and the skip step, together with
    // skipPays, is left out.
    if (skips) c.callbacks.push_back({"OnADVideoSkiped", {Complete("ADVideoComplete")}, Role::Skipped});
    return c;
  };
  const std::vector<Ev> loadOk = {LoadOk("ADVIDEO_LOAD_SUCCESS")};
  // These rows have no skip callback, so skipPays keeps its default and is not tested.
  auto ironSource = [](std::string cls, int type, EADStyle style, std::vector<Cb> callbacks) {
    return AdapterCase{.className = std::move(cls),
                       .type = type,
                       .style = style,
                       .callbacks = std::move(callbacks),
                       .closePays = true,
                       .closeEndsCompletion = true,
                       .showClearsCompletion = false};
  };
  // GADInterstitial passes an empty list, so its OnADLoadOk must raise nothing. The IronSource
  // video row has no callback for a failed load, and the step with three failures is left out for
  // it.
  return {
      flagged("GADReward", 101, EADStyle::RewardVideo, loadOk, true),
      flagged("GADInterstitial", 102, EADStyle::FullScreenVideo, {}, true),
      flagged("GADBanner", 103, EADStyle::Banner, loadOk, false, LoadFail("ADVIDEO_LOAD_FAIL:E-42")),
      flagged("FBReward", 301, EADStyle::RewardVideo, loadOk, false),
      flagged("FBInterstitial", 302, EADStyle::FullScreenVideo, loadOk, false),
      flagged("FBBanner", 303, EADStyle::Banner, loadOk, false),
      ironSource("IronSourceInterstitialADMgr", 601, EADStyle::FullScreenVideo,
                 {{"onInterstitialAdOpened", {Show("ADVIDEO_SHOW")}},
                  {"onInterstitialAdClosed", {Close()}, Role::Closed},
                  {"onInterstitialAdShowSucceeded", {Complete("ADVideoComplete")}, Role::Completed},
                  {"onInterstitialAdLoadFailed", {LoadFail("ADVideoLoadFail")}, Role::LoadFailed},
                  {"onInterstitialAdReady", {}},
                  {"onInterstitialAdClicked", {}}}),
      ironSource("IronSourceVideoADMgr", 602, EADStyle::RewardVideo,
                 {{"onRewardedVideoAdOpened", {Show("ADVIDEO_SHOW")}},
                  {"onRewardedVideoAdClosed", {Close()}, Role::Closed},
                  {"onRewardedVideoAdRewarded", {Complete("ADVideoComplete")}, Role::Completed},
                  {"onRewardedVideoAdLoaded", {}},
                  {"onRewardedVideoAdClicked", {}},
                  {"onRewardedVideoAdShowFailed", {}}}),
  };
}

std::vector<AdapterCase> Cases() {
  std::vector<AdapterCase> all;
  // The functions form a list of pointers, so they must share one signature. A new family is
  // tested only once it is named here.
  for (auto family : {CSJ, GDT, LG, ADUnion, MetaAd, Momo, XM, KS, Unsupported}) {
    // The vector returned by family() lives until the loop ends, so its rows can be moved out
    // instead of copied.
    for (AdapterCase& c : family()) all.push_back(std::move(c));
  }
  return all;
}

class AdAdapterTableTest : public test::AdMediationTest, public ::testing::WithParamInterface<AdapterCase> {
 protected:
  // Refers to the parameter that GoogleTest keeps for the running test, so the row is not copied.
  const AdapterCase& c = GetParam();
  EADSDKType type = static_cast<EADSDKType>(GetParam().type);

  // The callback is addressed to the adapter's object by its class name, so it needs the object
  // that Configure makes.
  void Send(const std::string& name) { Callback(c.className, name, kPhoneText); }
  /// Calls to the network's bridge class (the analytics events go to the activity).
  size_t BridgeCalls() const {
    return static_cast<size_t>(std::count_if(bridge->calls.begin(), bridge->calls.end(),
                                             [&](const auto& call) { return call.className != "activity"; }));
  }
  // The listener drains this queue as time passes. The table's tests do not advance the clock, so
  // the length counts all requests made so far.
  size_t Rewards() const { return listener->_requestQueue.size(); }
  // Looks the adapter up again on each use. It may be called only after Configure, because the
  // result of Find is dereferenced without a check.
  AdAdapter& Adapter() { return dynamic_cast<AdAdapter&>(*ADMgr::Find(type)); }
  // For a KS row the text is {"Version": 4, "KSRewardADMgr": {"SetAPPKEY": "A-9", "SetPOSID":
  // "P-1"}}. Rows without a bridge get an empty object in place of the ids.
  void Configure() {
    const char* ids = c.bridge.empty() ? "{}" : R"({"SetAPPKEY": "A-9", "SetPOSID": "P-1"})";
    mgr->InitSDK("{\"Version\": 4, \"" + c.className + "\": " + ids + "}");
  }
};

TEST_P(AdAdapterTableTest, RunsTheAdapterThroughItsSteps) {
  // Sets the budget that the failure step counts on: the first load and two reloads make three
  // load calls, and the third failure makes no further one.
  ConfigDyncmicClient::ins.WhenLoadFailCount = 3;

  // Configured from the downloaded text: the object bears the class name and binds with its ids.
  Configure();
  ASSERT_TRUE(ADMgr::mHasInitSDK);
  EXPECT_EQ(mgr->mAllADType, std::vector<int>{c.type});
  ASSERT_NE(runtime().Find(c.className), nullptr);
  EXPECT_EQ(mgr->GetADStyle(type), c.style);
  if (c.bridge.empty()) {
    EXPECT_EQ(BridgeCalls(), 0U);
  } else {
    auto binds = bridge->Of(c.bind);
    ASSERT_EQ(binds.size(), 1U);
    EXPECT_EQ(binds[0].className, c.bridge);
    EXPECT_EQ(binds[0].args, c.bindArgs);
    // Worked out from the build flag, so that the same row holds in a development build and in any
    // other.
    bool debugCall =
        c.debug == DebugSwitch::EveryBuild || (c.debug == DebugSwitch::DevelopmentOnly && AdAdapter::kDevelopmentBuild);
    auto debug = bridge->Of("enableDebug");
    ASSERT_EQ(debug.size(), debugCall ? 1U : 0U);
    if (debugCall) {
      PhoneValue dev = AdAdapter::kDevelopmentBuild;
      EXPECT_EQ(debug[0].args, (std::vector<PhoneValue>{dev, dev}));
    }
  }
  // The baseline for rows with an empty load name, which must not add a bridge call through loads
  // or failures.
  size_t callsAfterStart = BridgeCalls();

  // A numbered load, then three failures: two reloads reach the network and the third failure ends the chain.
  mgr->LoadAD(type, "7", false);
  if (!c.load.empty()) {
    ASSERT_EQ(bridge->Of(c.load).size(), 1U);
    EXPECT_EQ(bridge->Of(c.load)[0].args, c.loadArgs);
  }
  if (std::string fail = c.Named(Role::LoadFailed); !fail.empty()) {
    for (int i = 0; i < 3; ++i) Send(fail);
    EXPECT_TRUE(Logged("ADLoad Times:1 Name:" + c.className));
    EXPECT_EQ(Adapter().m_WhenLoadFailTimes, 0);
  }
  // A row that names a load call must also have a LoadFailed callback, otherwise the count stays
  // at one and this check fails.
  EXPECT_EQ(bridge->Of(c.load).size(), c.load.empty() ? 0U : 3U);
  if (c.load.empty()) {
    EXPECT_EQ(BridgeCalls(), callsAfterStart) << "a load asks the phone for nothing";
  }
  mgr->LoadAD(type, "7", false);  // a fresh request refills the budget

  // Ready query and show.
  if (!c.cached.empty()) {
    // Scripting false and then true shows that the result comes from the bridge. The answer stays
    // true for the show steps below.
    bridge->answers[c.cached] = false;
    EXPECT_FALSE(mgr->HasCachedByType(type));
    bridge->answers[c.cached] = true;
  }
  EXPECT_EQ(mgr->HasCachedByType(type), !c.cached.empty() || c.loadMakesReady);
  // Each mode that shows makes exactly two show calls after this point, which allows one common
  // check behind the switch.
  size_t showsBefore = bridge->Of(c.show).size();
  switch (c.showMode) {
    case ShowMode::Answers:
      bridge->answers[c.show] = false;
      EXPECT_FALSE(mgr->ShowADByADType(type));
      bridge->answers[c.show] = true;
      EXPECT_TRUE(mgr->ShowADByADType(type));
      break;
    case ShowMode::True:
      // The scripted false must not come through: these adapters report success once the call has
      // returned.
      bridge->answers[c.show] = false;
      EXPECT_TRUE(mgr->ShowADByADType(type));
      EXPECT_TRUE(mgr->ShowADByADType(type));
      break;
    case ShowMode::AsksCache: {
      size_t loads = bridge->Of(c.load).size();
      // The try with nothing ready must load and not show. The two tries after it, with the cache
      // answering true, make the two shows that are counted below.
      bridge->answers[c.cached] = false;
      EXPECT_FALSE(mgr->ShowADByADType(type));
      EXPECT_EQ(bridge->Of(c.show).size(), showsBefore) << "nothing ready: no show";
      EXPECT_EQ(bridge->Of(c.load).size(), loads + 1) << "nothing ready: a fresh load";
      bridge->answers[c.cached] = true;
      EXPECT_TRUE(mgr->ShowADByADType(type));
      EXPECT_TRUE(mgr->ShowADByADType(type));
      break;
    }
    case ShowMode::Never:
      EXPECT_FALSE(mgr->ShowADByADType(type));
      break;
  }
  if (c.showMode != ShowMode::Never) {
    ASSERT_EQ(bridge->Of(c.show).size(), showsBefore + 2);
    EXPECT_EQ(bridge->Of(c.show).back().args, c.showArgs);
  }

  // Completion and close: the close pays once where the format pays.
  if (std::string completed = c.Named(Role::Completed), closed = c.Named(Role::Closed); !completed.empty()) {
    ASSERT_FALSE(closed.empty());
    Send(completed);
    EXPECT_TRUE(Adapter().m_IsCompleted);
    Send(closed);
    EXPECT_EQ(Rewards(), c.closePays ? 1U : 0U);
    // Where the close does not end a completion the flag is still set, so it is reset by hand
    // before the next part.
    EXPECT_EQ(Adapter().m_IsCompleted, !c.closeEndsCompletion);
    Send(closed);
    EXPECT_EQ(Rewards(), c.closePays ? 1U : 0U) << "a second close pays nothing";

    // A show clears a pending completion only where the format does.
    Adapter().m_IsCompleted = false;
    Send(completed);
    // The scripted answers are still true from the show step, so for rows that can show this is a
    // real show and not a refused one.
    mgr->ShowADByADType(type);
    EXPECT_EQ(Adapter().m_IsCompleted, !c.showClearsCompletion);
    // A completion left over here would be paid by the close in the skip step and counted as if
    // the skip had paid.
    Adapter().m_IsCompleted = false;
  }
  if (std::string skipped = c.Named(Role::Skipped), closed = c.Named(Role::Closed); !skipped.empty()) {
    // The completion step may already have queued a request, so the skip is measured against the
    // current length.
    size_t before = Rewards();
    Send(skipped);
    Send(closed);
    EXPECT_EQ(Rewards(), before + (c.skipPays ? 1 : 0));
  }

  // What each callback raises, with the phone's text "E-42".
  for (const Cb& cb : c.callbacks) {
    SCOPED_TRACE(cb.name);
    // Drops the events of the earlier steps and of the callback before, so that the comparison
    // covers this callback alone.
    raised.clear();
    Send(cb.name);
    std::vector<Raised> expected;
    // Events carry the adapter's own type. For a callback with an empty list nothing is added, and
    // a raised event would fail the comparison.
    for (const Ev& ev : cb.raises) expected.push_back({ev.event, c.type, ev.msg});
    EXPECT_EQ(raised, expected);
  }

  // Counted before the forced close so that only its own effect is measured. Rows without a close
  // name must add no call.
  size_t closes = bridge->Of("closeBanner").size();
  mgr->ADForceClose(type);
  EXPECT_EQ(bridge->Of("closeBanner").size(), closes + (c.close.empty() ? 0U : 1U));
}

// The adapters of networks that the phone's side serves.
class AdBridgeStartTest : public AdAdapterTableTest {};

std::vector<AdapterCase> BridgeCases() {
  std::vector<AdapterCase> cases = Cases();
  // A row without a bridge has no bind call and no start-up log texts, so the start tests would
  // have nothing to check.
  std::erase_if(cases, [](const AdapterCase& c) { return c.bridge.empty(); });
  return cases;
}

TEST_P(AdBridgeStartTest, ABridgeThatIsMissingLeavesTheAdapterUnbound) {
  // Must come before Configure, because the adapter looks for its bridge class while the
  // configuration is applied.
  bridge->missingClasses.insert(c.bridge);
  Configure();
  EXPECT_TRUE(Logged(c.missingLog));
  mgr->LoadAD(type);
  EXPECT_FALSE(mgr->ShowADByADType(type));
  // Rows with loadMakesReady answer from the adapter's own state, so the load above makes them
  // ready although no call went out and the show was refused.
  EXPECT_EQ(mgr->HasCachedByType(type), c.loadMakesReady);
  EXPECT_EQ(BridgeCalls(), 0U);
}

TEST_P(AdBridgeStartTest, AFailedStartIsLoggedAndKeepsTheBridge) {
  bridge->failing.insert(c.bind);
  Configure();
  // For an XM row the whole line reads "XMADMgr init error: scripted failure of Init".
  EXPECT_TRUE(Logged(c.bindErrorLog + "scripted failure of " + c.bind));
  if (!c.cached.empty()) {
    bridge->answers[c.cached] = true;
    // A failed bind does not drop the bridge. Were it dropped, the scripted true could not come
    // back here.
    EXPECT_TRUE(mgr->HasCachedByType(type)) << "later queries still go to the bridge";
  }
}

TEST_P(AdBridgeStartTest, WithoutAnActivityOnlySomeNetworksBind) {
  bridge->hasActivity = false;
  Configure();
  auto binds = bridge->Of(c.bind);
  ASSERT_EQ(binds.size(), c.bindsWithoutActivity ? 1U : 0U);
  // The first argument must be nothing in place of the activity. For the other rows the check ends
  // with the absent bind call.
  if (c.bindsWithoutActivity) {
    EXPECT_TRUE(binds[0].args.at(0).IsNothing());
  }
}

// Names each test after its class instead of an index, so a single adapter can be picked with a
// test filter.
INSTANTIATE_TEST_SUITE_P(Adapters, AdAdapterTableTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.className; });
// Uses the filtered rows. The prefix and the class names may repeat those above because the suite
// name keeps the tests apart.
INSTANTIATE_TEST_SUITE_P(Adapters, AdBridgeStartTest, ::testing::ValuesIn(BridgeCases()),
                         [](const auto& info) { return info.param.className; });

}  // namespace
}  // namespace borl
