/*
 * Builds the fixed description of each ADUnion adapter: the bridge calls that start, load, show
 * and query an ad, and the event that each callback name raises. The rows start from Make, and the
 * three formats that ask the cache first go through Format, which adds its own calls and log texts
 * to Make's result. Each row is built at the first call of its Row() and then handed out by
 * reference, so later calls get the same object. CADManager passes Row() to the adapter base in
 * its constructor and registers one handler per callback entry when the object is created,
 * refusing more than twelve.
 */
#include "ads/families/ADUnionAdapters.h"

namespace borl {

namespace {

using A = AdArg;
using E = AdEvent;
using L = engine::LogLevel;

// Make puts this into every row here, so all five adapters start the bridge with the same app id.
const AdDefaultId kAppId{"ads.adunion.appId", "4821"};
// Shared by the banner row and the row that only starts the SDK.
const AdDefaultId kBannerPosId{"ads.adunion.bannerPosId", "30541"};
constexpr const char* kUser = "user123";  // the user of a format's own load when a show finds nothing ready
// Ends in a space because Debug joins the text straight onto it.
constexpr const char* kFrom = "from android/ios, ADUnion ";

// Prefixes the text and leaves the log level at its default. Debug("FullScreen VideoShow") gives
// "from android/ios, ADUnion FullScreen VideoShow"; a "{text}" inside the argument stays in the
// line as a placeholder.
AdLogLine Debug(const std::string& text) {
  return {kFrom + text};
}

// Fills in what every row has in common. The switch for debugging comes first in the start calls
// and `start` second. The load, show and cached calls and the callbacks keep their defaults until
// the caller sets them.
AdAdapterRow Make(std::string name, EADSDKType type, EADStyle style, AdDefaultId posId, AdBridgeCall start) {
  // Designated initializers must follow the order in which the fields are declared; a field that
  // is not named keeps its default.
  AdAdapterRow row{
      .className = std::move(name),
      .type = type,
      .style = style,
      .bridgeClass = "com.jxa.adunion.AdUnionBridge",
      .appKey = kAppId,
      .posId = std::move(posId),
      .needsActivity = false,
      .init = {{"enableDebug", {A::Debug, A::Debug}}, std::move(start)},
  };
  // Has to be set before Format builds its tagged texts, because Format reads it back from the
  // row.
  row.logs.bridgeMissing = "Can't find AdUnionBridge";
  return row;
}

// A format that asks the cache before showing; `tag` starts its error texts.
AdAdapterRow Format(std::string name, EADSDKType type, EADStyle style, AdDefaultId posId, const char* load,
                    const char* show, const char* cached, const std::string& tag) {
  AdAdapterRow row = Make(std::move(name), type, style, std::move(posId), {"bind", {A::Activity, A::AppId}});
  row.load = AdBridgeCall{load, {A::Placement}};
  row.show = AdBridgeCall{show, {}};
  row.cached = AdBridgeCall{cached, {}};
  row.showLoadsFor = kUser;
  row.showAnswersTrue = true;
  // Replaces the whole set of log texts, carrying over the one that Make set. A row that wants its
  // own lines must therefore set them after Format returns, as the interstitial does.
  row.logs = AdLogTexts::Tagged(row.logs.bridgeMissing, tag);
  return row;
}

}  // namespace

// Takes the shared list of rewarded-video callbacks and adapts it in place: one entry replaced,
// one added.
const AdAdapterRow& ADUnionVideoADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Format("ADUnionVideoADMgr", EADSDKType::ADUnionReward, EADStyle::RewardVideo,
                            {"ads.adunion.videoPosId", "30514"}, "adLoadVideoAd", "adShowVideoAd",
                            "hasVideoAdCachedFinished", "ADUnionVideoADMgr");
    // Debug is passed as a function, not called here, so the shared list can build its own lines
    // with it. The list must not be empty and must end with the load failure, because the next
    // step overwrites whatever entry is last.
    r.callbacks = RewardVideoCallbacks("AdUnionVideoAd", Debug);
    // Its load failure passes the network's text on.
    r.callbacks.back() = {.name = "AdUnionVideoAdFailed",
                          .event = E::LoadFailed,
                          .message = "ADVideoLoadFail：",
                          .passText = true,
                          .log = AdLogLine{"AdUnionVideoAdFailed：{text}"}};
    // Added after the replacement on purpose: pushed earlier, it would itself be the last entry
    // and be overwritten. It names no event, so the network's start result is only logged.
    r.callbacks.push_back({.name = "AdUnionInitResult", .log = AdLogLine{"{text}", L::Error}});
    return r;
  }();
  return row;
}

const AdAdapterRow& ADUnionFullScreenADMgr::Row() {
  static const AdAdapterRow row = [] {
    // The tag differs from the class name here, so a log search by class name does not match the
    // tag in these error texts.
    AdAdapterRow r = Format("ADUnionFullScreenADMgr", EADSDKType::ADUnionFullScreen, EADStyle::FullScreenVideo,
                            {"ads.adunion.fullScreenPosId", "30527"}, "adLoadFullScreenAd", "adShowFullScreenAd",
                            "hasFullScreenAdCachedFinished", "ADFullScreenVideoADMgr");
    // A loaded ad is only logged and names no event. A skip counts as a completion without being
    // raised as an event of its own. The message of the load failure ends in a space to keep it
    // apart from the network's text.
    r.callbacks = {
        {.name = "AdUnionInitResult", .log = AdLogLine{"{text}", L::Error}},
        {.name = "AdUnionFullScreenAdLoaded", .log = Debug("FullScreen LoadOk Msg:{text}")},
        {.name = "AdUnionFullScreenAdShow",
         .event = E::Shown,
         .message = "ADFullScreen_SHOW",
         .log = Debug("FullScreen VideoShow")},
        {.name = "AdUnionFullScreenAdClick", .log = Debug("FullScreen VideoClicked")},
        // A full-screen close ends a completion without paying for it.
        {.name = "AdUnionFullScreenAdClosed",
         .event = E::Closed,
         .message = "ADVIDEO_CLOSE",
         .clears = true,
         .log = Debug("ADVideoClose")},
        {.name = "AdUnionFullScreenAdComplete",
         .event = E::Completed,
         .message = "ADFullScreenComplete",
         .log = Debug("FullScreen VideoComplete")},
        {.name = "AdUnionFullScreenAdSkip",
         .event = E::Skipped,
         .raise = false,
         .completes = true,
         .log = Debug("FullScreen VideoSkip")},
        {.name = "AdUnionFullScreenAdShowFail", .log = AdLogLine{}},
        {.name = "AdUnionFullScreenAdFailed",
         .event = E::LoadFailed,
         .message = "ADFullScreenLoadFail ",
         .passText = true,
         .log = AdLogLine{}},
    };
    return r;
  }();
  return row;
}

// The interstitial serves the full-screen style, so a search for interstitials never finds it.
const AdAdapterRow& ADUnionInterstitialADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Format("ADUnionInterstitialADMgr", EADSDKType::ADUnionInter, EADStyle::FullScreenVideo,
                            {"ads.adunion.interstitialPosId", "30539"}, "adLoadInterstitialAd", "adShowInterstitialAd",
                            "hasInterstitialCachedFinished", "ADUnionInterstitialADMgr");
    // These two lines go on top of the tagged texts, so the error texts from Format stay in force.
    r.logs.loadLine = "{name} loadAd";
    r.logs.showLine = "Adunion adShowInterstitialAd";
    // Unlike the full-screen close, this close asks for the reward, so a completion reported
    // before it is paid out at the close. The load failure does not pass the network's text on;
    // listeners get the fixed message.
    r.callbacks = {
        {.name = "AdUnionInitResult", .log = AdLogLine{"{text}", L::Error, true}},
        {.name = "AdInterstitialLoaded", .log = Debug("FullADLoadOk:{text}")},
        {.name = "AdInterstitialShow", .event = E::Shown, .message = "ADVIDEO_SHOW", .log = Debug("FullADVideoShow")},
        {.name = "AdInterstitialClick", .log = Debug("FullADVideoClicked")},
        {.name = "AdInterstitialClosed",
         .event = E::Closed,
         .message = "ADVIDEO_CLOSE",
         .reward = true,
         .log = Debug("FullADVideoClose")},
        {.name = "AdInterstitialComplete",
         .event = E::Completed,
         .message = "ADVideoComplete",
         .log = Debug("FullADVideoComplete")},
        {.name = "AdInterstitialShowFail", .log = AdLogLine{}},
        {.name = "AdInterstitialLoadFailed", .event = E::LoadFailed, .message = "ADVideoLoadFail", .log = AdLogLine{}},
    };
    return r;
  }();
  return row;
}

// The banner is the one member that reports a loaded ad; its close raises nothing.
const AdAdapterRow& ADUnionBannerADMgr::Row() {
  static const AdAdapterRow row = [] {
    // Comes from Make and not from Format, so no user is set for a load at show time and the log
    // texts are not tagged.
    AdAdapterRow r = Make("ADUnionBannerADMgr", EADSDKType::ADUnionBanner, EADStyle::Banner, kBannerPosId,
                          {"bind", {A::Activity, A::AppId}});
    r.load = AdBridgeCall{"adLoadBanner", {A::Placement}};
    r.show = AdBridgeCall{"adShowBanner", {}};
    r.cached = AdBridgeCall{"hasBannerCachedFinished", {}};
    r.showAnswersTrue = true;
    r.logs.loadLine = "{name} loadAd";
    r.logs.showLine = "Adunion adShowBanner";
    // Other networks use these same callback names. They stay apart because messages go to an
    // object by name, and CADManager names the object after the row's class name.
    r.callbacks = {
        {.name = "OnADShow", .event = E::Shown, .message = "ADVIDEO_SHOW"},
        {.name = "OnADClose"},
        {.name = "OnADComplete", .event = E::Completed, .message = "ADVideoComplete"},
        {.name = "OnADLoadFail", .event = E::LoadFailed, .message = "ADVideoLoadFail", .log = AdLogLine{"{text}"}},
        {.name = "OnADLoadOk", .event = E::Loaded, .message = "ADVIDEO_LOAD_SUCCESS"},
        {.name = "OnADClicked"},
    };
    return r;
  }();
  return row;
}

// Starts the network's SDK and serves no format: it loads nothing, is never ready and shows nothing.
const AdAdapterRow& ADUnionInitSDKMgr::Row() {
  static const AdAdapterRow row = [] {
    // Here "initSDK" takes the place of "bind" as the second start call. Type, style and placement
    // are the banner's, so a lookup by type or style cannot tell this row from the banner's; the
    // class name can.
    AdAdapterRow r = Make("ADUnionInitSDKMgr", EADSDKType::ADUnionBanner, EADStyle::Banner, kBannerPosId,
                          {"initSDK", {A::Activity, A::AppId, 0}});
    // The same text as in the banner's row, so this line in a log does not show which of the two
    // adapters wrote it.
    r.logs.showLine = "Adunion adShowBanner";
    r.callbacks = {{.name = "AdUnionInitSDKResult"}};
    return r;
  }();
  return row;
}

}  // namespace borl
