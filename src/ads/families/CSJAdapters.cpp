/*
 * Describes the CSJ adapters as constant rows over one bridge class. Bind supplies the start calls
 * and Logs the error texts for all of them. Video builds the rewarded, full-screen and new
 * interstitial rows, whose close pays for a completion, while the older interstitial and the
 * banner are written out in full without a paying close. Each row is made once, at the first call
 * of its Row(), and stays unchanged afterwards.
 */
#include "ads/families/CSJAdapters.h"

namespace borl {

namespace {

constexpr const char* kBridge = "com.jxa.csjsdk.CSJAdBridge";
using A = AdArg;
using E = AdEvent;

// The start texts are the same for every format; only the cache error differs. The texts that end
// in a colon and a space leave room for the error's own words.
AdLogTexts Logs(const std::string& cachedError) {
  AdLogTexts logs;
  logs.bridgeMissing = "[TTADMgr] init sdk fail.";
  logs.initError = "[TTADMgr] init sdk fail: ";
  logs.initErrorLevel = engine::LogLevel::Warn;
  logs.cachedError = cachedError;
  return logs;
}

// Sets the debug switch before binding, then binds with the name given. Callers pass string
// literals, which live as long as the program, so the pointer stays valid for the row's lifetime.
std::vector<AdBridgeCall> Bind(const char* appName) {
  return {{"enableDebug", {A::Debug, A::Debug}, true}, {"bind", {A::Activity, A::AppId, appName}}};
}

// The three video-like formats: the close pays out a completion (or a skip) reported before it, and a show
// leaves a pending completion alone.
AdAdapterRow Video(std::string name, EADSDKType type, EADStyle style, const char* appName, AdBridgeCall load,
                   AdBridgeCall show, std::string cached, const std::string& p, std::string clicked, bool skipRaises,
                   const std::string& tag) {
  // `tag` appears only in the cache error: "CSJ Reward" gives "[CSJ Reward HasCachedAll] error: ".
  AdAdapterRow row{.className = std::move(name),
                   .type = type,
                   .style = style,
                   .bridgeClass = kBridge,
                   .init = Bind(appName),
                   .load = std::move(load),
                   .show = std::move(show),
                   .cached = AdBridgeCall{std::move(cached), {}},
                   .showClearsCompletion = false,
                   .errorsReachCaller = true,
                   .logs = Logs("[" + tag + " HasCachedAll] error: ")};
  // `p` goes between "TT" and the rest: an empty one gives "TTADVideoShow", "Full" gives
  // "TTFullADVideoShow". The click name is passed whole because it follows no common pattern:
  // "TTADClicked" against "TTFullADVideoClicked". A skip counts as a completion in all three
  // formats, so the close after it pays; `skipRaises` decides only whether listeners also hear of
  // the skip.
  row.callbacks = {
      {.name = "TT" + p + "ADVideoShow", .event = E::Shown, .message = "ADVIDEO_SHOW"},
      {.name = "TT" + p + "ADVideoClose", .event = E::Closed, .message = "ADVIDEO_CLOSE", .reward = true},
      {.name = "TT" + p + "ADVideoComplete", .event = E::Completed, .message = "ADVideoComplete"},
      {.name = "TT" + p + "ADLoadFail", .event = E::LoadFailed, .message = "ADVideoLoadFail"},
      {.name = "TT" + p + "ADLoadOk"},
      {.name = std::move(clicked)},
      {.name = "TT" + p + "ADVideoSkip", .event = E::Skipped, .raise = skipRaises, .completes = true},
  };
  return row;
}

}  // namespace

// The one row of this network whose load carries the user id, and the one that lets a skip reach
// the listeners.
const AdAdapterRow& CSJRewardADMgr::Row() {
  static const AdAdapterRow row = Video("CSJRewardADMgr", EADSDKType::CSJReward, EADStyle::RewardVideo, "Quillmar",
                                        {"loadAd", {A::Placement, 2, A::UserId}}, {"showAd", {""}}, "hasCachedFinished",
                                        "", "TTADClicked", true, "CSJ Reward");
  return row;
}

const AdAdapterRow& CSJFullscreenADMgr::Row() {
  static const AdAdapterRow row = [] {
    // Held in a local first because the stored row is const; the log setting below has to be
    // changed before it is returned.
    AdAdapterRow r = Video("CSJFullscreenADMgr", EADSDKType::CSJFullscreen, EADStyle::FullScreenVideo, "Torvane",
                           {"loadFullScreenAd", {A::Placement, 2}}, {"showFullScreenAd", {}},
                           "hasFullScreenCachedFinished", "Full", "TTFullADVideoClicked", false, "CSJ FullScreen");
    r.logs.showAnswer = true;
    return r;
  }();
  return row;
}

// Has the interstitial style like CSJInterstitialADMgr, so a search by style can meet either;
// their types differ. This one pays at its close, the other does not.
const AdAdapterRow& CSJNewInterstitialADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r =
        Video("CSJNewInterstitialADMgr", EADSDKType::CSJNewInterstitial, EADStyle::Interstitial, "Torvane",
              {"loadNewInteraction", {A::Placement, 2}}, {"showNewInteractionAd", {}},
              "hasNewInteractionCachedFinished", "NewInter", "TTNewInterADVideoClicked", false, "CSJ NewInteraction");
    r.logs.showAnswer = true;
    return r;
  }();
  return row;
}

const AdAdapterRow& CSJInterstitialADMgr::Row() {
  // Written out without Video: the close asks for no reward, no skip is listened for, and the
  // setting for clearing a completion at a show keeps its default.
  static const AdAdapterRow row{
      .className = "CSJInterstitialADMgr",
      .type = EADSDKType::CSJInterstitial,
      .style = EADStyle::Interstitial,
      .bridgeClass = kBridge,
      .init = Bind("Torvane"),
      .load = AdBridgeCall{"loadInteraction", {A::Placement}},
      .show = AdBridgeCall{"showInteractionAd", {}},
      .cached = AdBridgeCall{"hasInteractionFinished", {}},
      .logs = Logs("[CSJ Interaction HasCachedAll] error: "),
      .callbacks = {{.name = "TTInterADVideoShow", .event = E::Shown},
                    {.name = "OnADClose", .event = E::Closed, .message = "ADVIDEO_CLOSE"},
                    {.name = "TTInterADVideoComplete", .event = E::Completed, .message = "ADVideoComplete"},
                    {.name = "TTInterADLoadFail", .event = E::LoadFailed, .message = "ADVideoLoadFail"},
                    {.name = "OnADLoadOk", .event = E::Loaded, .message = "ADVIDEO_LOAD_SUCCESS"},
                    {.name = "TTInterADVideoClicked"}},
  };
  return row;
}

const AdAdapterRow& CSJBannerADMgr::Row() {
  // The only row here with a close call, so the banner can be taken down through the bridge. A
  // failed load passes the network's text on and logs it, which the other four do not do.
  static const AdAdapterRow row{
      .className = "CSJBannerADMgr",
      .type = EADSDKType::CSJBanner,
      .style = EADStyle::Banner,
      .bridgeClass = kBridge,
      .init = Bind("Torvane"),
      .load = AdBridgeCall{"loadBanner", {A::Placement}},
      .show = AdBridgeCall{"showBanner", {}},
      .cached = AdBridgeCall{"hasBannerCachedFinished", {}},
      .close = AdBridgeCall{"closeBanner", {}},
      .showAnswersTrue = true,
      .logs = Logs("{name}[HasCachedAll] error: "),
      .callbacks = {{.name = "OnADShow", .event = E::Shown},
                    {.name = "OnADClose", .event = E::Closed, .message = "ADVIDEO_CLOSE"},
                    {.name = "OnADComplete", .event = E::Completed},
                    {.name = "OnADLoadFail", .event = E::LoadFailed, .passText = true, .log = AdLogLine{"{text}"}},
                    {.name = "OnADLoadOk", .event = E::Loaded, .message = "ADVIDEO_LOAD_SUCCESS"},
                    {.name = "OnADClicked"}},
  };
  return row;
}

}  // namespace borl
