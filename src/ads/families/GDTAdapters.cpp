/*
 * Describes the GDT adapters as constant rows that share one bridge class and one set of
 * callbacks. Make fills in everything common, and each Row() supplies its type, style and method
 * names, with a small addition for the rewarded video and the banner. The rows are built at first
 * use and do not change later.
 */
#include "ads/families/GDTAdapters.h"

namespace borl {

namespace {

using A = AdArg;
using E = AdEvent;

// The load comes as a whole call because its arguments vary (the rewarded video adds the user id),
// while show and cached take no arguments and need just a method name.
AdAdapterRow Make(std::string name, EADSDKType type, EADStyle style, AdBridgeCall load, const char* show,
                  const char* cached) {
  // With `renamesObject` off, CADManager leaves the object's name alone. Callbacks are sent by
  // that name, so whoever creates the object must already have named it after the class.
  AdAdapterRow row{
      .className = std::move(name),
      .type = type,
      .style = style,
      .bridgeClass = "com.vosk.gdtsdkbridge.GDTADBridge",
      .renamesObject = false,
      .needsActivity = false,
      // The network's debug switch is set in every build, off outside development.
      .init = {{"enableDebug", {A::Debug, A::Debug}}, {"bind", {A::Activity, A::AppId, "TEST"}}},
      .load = std::move(load),
      .show = AdBridgeCall{show, {}},
      .cached = AdBridgeCall{cached, {}},
      .showAnswersTrue = true,
      .callbacks = {{.name = "OnADShow", .event = E::Shown},
                    {.name = "OnADClose", .event = E::Closed, .message = "ADVIDEO_CLOSE"},
                    {.name = "OnADComplete", .event = E::Completed},
                    {.name = "OnADLoadFail", .event = E::LoadFailed, .passText = true, .log = AdLogLine{"{text}"}},
                    {.name = "OnADLoadOk", .event = E::Loaded, .message = "ADVIDEO_LOAD_SUCCESS"},
                    {.name = "OnADClicked"}},
  };
  row.logs.bridgeMissing = "Can't find GDTADBridge";
  row.logs.loadError = "{name} ADLoad Error: ";
  return row;
}

}  // namespace

const AdAdapterRow& GDTRewardADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Make("GDTRewardADMgr", EADSDKType::GDTReward, EADStyle::RewardVideo,
                          {"loadRewardAd", {A::Placement, A::UserId}}, "showRewardAd", "hasCachedFinished");
    // Joins the six shared callbacks as the seventh. It does not set `completes`, so a skipped
    // video does not count as watched.
    r.callbacks.push_back({.name = "OnADSkip", .event = E::Skipped, .log = AdLogLine{}});
    return r;
  }();
  return row;
}

const AdAdapterRow& GDTInterADMgr::Row() {
  static const AdAdapterRow row = Make("GDTInterADMgr", EADSDKType::GDTInter, EADStyle::Interstitial,
                                       {"loadInter", {A::Placement}}, "showInter", "hasInterCachedFinished");
  return row;
}

const AdAdapterRow& GDTBannerADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Make("GDTBannerADMgr", EADSDKType::GDTBanner, EADStyle::Banner, {"loadBanner", {A::Placement}},
                          "showBanner", "hasBannerCachedFinished");
    // The other formats have no close call; this is set after Make because Make takes none.
    r.close = AdBridgeCall{"closeBanner", {}};
    return r;
  }();
  return row;
}

// The full-screen adapter drives the bridge's interstitial calls; only its placement and its type differ.
const AdAdapterRow& GDTFullScreenADMgr::Row() {
  // The readiness query is the same argument-free method as in GDTInterADMgr, so the question put
  // to the bridge does not say which of the two adapters is asking.
  static const AdAdapterRow row = Make("GDTFullScreenADMgr", EADSDKType::GDTFullScreen, EADStyle::FullScreenVideo,
                                       {"loadInter", {A::Placement}}, "showInter", "hasInterCachedFinished");
  return row;
}

}  // namespace borl
