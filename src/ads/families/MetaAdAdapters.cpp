/*
 * Describes each MetaAd format as one constant table row: which bridge methods to call, with which
 * arguments, and what each callback from the phone's side turns into. Make fills in what the
 * formats share, and each Row() then adds its own list of callbacks. A row is built on the first
 * call of its Row() and lives until the program ends, so the returned reference stays valid.
 * Nothing here calls the bridge; the code that reads the rows does that.
 */
#include "ads/families/MetaAdAdapters.h"

namespace borl {

namespace {

using A = AdArg;
using E = AdEvent;
using L = engine::LogLevel;

const AdDefaultId kAppId{"ads.meta.appId", "3907"};
constexpr const char* kUser = "user123";  // the user of an adapter's own load when a show finds nothing ready

// Leaves {text} in place for the callback's own text, so Debug("Banner VideoShow") gives "from
// android/ios, MetaAd Banner VideoShow". It is also handed to RewardVideoCallbacks as a function,
// so a changed signature must suit that call too.
AdLogLine Debug(const std::string& text) {
  return {"from android/ios, MetaAd " + text};
}

// A start result that is an error in every build.
AdCallbackRow StartFailed(std::string name) {
  // The row names no event, so what it adds for a failed start is the log line alone.
  return {.name = std::move(name), .log = AdLogLine{"-/---初始化失败--{text}", L::Error, true}};
}

// `tag` starts the error texts; `posId` is empty but for the rewarded video.
AdAdapterRow Make(std::string name, EADSDKType type, EADStyle style, AdDefaultId posId, const char* load,
                  const char* show, const char* cached, const std::string& tag) {
  // Designated initializers must keep the order in which AdAdapterRow declares its fields, so a
  // new one goes in at its declared place. In the init list enableDebug stands before bind.
  AdAdapterRow row{
      .className = std::move(name),
      .type = type,
      .style = style,
      .bridgeClass = "com.jxa.metaad.MetaAdBridge",
      .appKey = kAppId,
      .posId = std::move(posId),
      .needsActivity = false,
      .init = {{"enableDebug", {A::Debug, A::Debug}}, {"bind", {A::Activity, A::AppId}}},
      .load = AdBridgeCall{load, {A::Placement}},
      .show = AdBridgeCall{show, {}},
      .cached = AdBridgeCall{cached, {}},
      .showLoadsFor = kUser,
      .showAnswersTrue = true,
  };
  // Replaces the whole set of texts, so a single text must be changed after this line or the
  // change is lost.
  row.logs = AdLogTexts::Tagged("Can't find MetaAdBridge", tag);
  return row;
}

}  // namespace

// The one format here with a built-in placement; the others pass an empty id and need theirs from
// elsewhere for the Placement argument of their load call.
const AdAdapterRow& MetaAdVideoADMgr::Row() {
  // The lambda fills a row that can still be changed and hands it over as a constant. The language
  // runs it once, even when several threads make the first call together.
  static const AdAdapterRow row = [] {
    AdAdapterRow r =
        Make("MetaAdVideoADMgr", EADSDKType::MetaAdVideo, EADStyle::RewardVideo, {"ads.meta.videoPosId", "6148"},
             "adLoadVideoAd", "adShowVideoAd", "hasVideoAdCachedFinished", "MetaAdVideoADMgr");
    // This assignment replaces the list, so the start result below has to be appended after it.
    r.callbacks = RewardVideoCallbacks("MetaAdVideoAd", Debug);
    // Unlike the other formats' start results, this name carries no format, and the line holds the
    // bare text without the flag that logs it in every build.
    r.callbacks.push_back({.name = "MetaAdInitResult", .log = AdLogLine{"{text}", L::Error}});
    return r;
  }();
  return row;
}

const AdAdapterRow& MetaAdInterstitialMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r =
        Make("MetaAdInterstitialMgr", EADSDKType::MetaAdInter, EADStyle::Interstitial, {}, "adLoadInterstitialAd",
             "adShowInterstitialAd", "hasInterstitialAdCachedFinished", "MetaAdInterstitialMgr");
    // The names are the keys by which callbacks arrive, so they must match the bridge's spelling
    // letter for letter. The loaded and click rows name no event and serve the log.
    r.callbacks = {
        StartFailed("MetaInterstitialAdInitResult"),
        {.name = "MetaAdInterstitialLoaded", .log = Debug("Interstitial LoadOk Msg:{text}")},
        {.name = "MetaAdInterstitialAdShow",
         .event = E::Shown,
         .message = "ADVIDEO_SHOW",
         .log = Debug("Interstitial VideoShow")},
        {.name = "MetaAdInterstitialAdClick", .log = Debug("Interstitial VideoClicked")},
        {.name = "MetaAdInterstitialAdClosed",
         .event = E::Closed,
         .message = "ADVIDEO_CLOSE",
         .log = Debug("InterstitialAdClosed")},
        {.name = "MetaAdInterstitialAdFailed",
         .event = E::LoadFailed,
         .message = "ADInterstitialLoadFail",
         .log = AdLogLine{}},
    };
    return r;
  }();
  return row;
}

// Its closes are the ones the show policy counts against the banner limit.
const AdAdapterRow& MetaAdBannerMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Make("MetaAdBannerMgr", EADSDKType::MetaAdBanner, EADStyle::Banner, {}, "adLoadBannerAd",
                          "adShowBannerAd", "hasBannerAdCachedFinished", "MetaAdBannerMgr");
    // Show and close carry the same messages as the other formats, so a listener cannot tell a
    // banner by them; the load failure's message is the one that names it.
    r.callbacks = {
        StartFailed("MetaBannerAdInitResult"),
        {.name = "MetaAdBannerLoaded", .log = Debug("Banner LoadOk Msg:{text}")},
        {.name = "MetaAdBannerAdShow", .event = E::Shown, .message = "ADVIDEO_SHOW", .log = Debug("Banner VideoShow")},
        {.name = "MetaAdBannerAdClick", .log = Debug("Banner VideoClicked")},
        {.name = "MetaAdBannerAdClosed",
         .event = E::Closed,
         .message = "ADVIDEO_CLOSE",
         .log = Debug("Banner AdClosed")},
        {.name = "MetaAdBannerAdFailed", .event = E::LoadFailed, .message = "ADBannerLoadFail", .log = AdLogLine{}},
    };
    return r;
  }();
  return row;
}

// The full-screen adapter writes the rewarded video's texts.
const AdAdapterRow& MetaAdFullscreenMgr::Row() {
  static const AdAdapterRow row = [] {
    // The last argument is the tag of the error texts, not the class name: the row is called
    // MetaAdFullscreenMgr while its errors start with MetaAdVideoADMgr. Search the log for both.
    AdAdapterRow r = Make("MetaAdFullscreenMgr", EADSDKType::MetaAdFull, EADStyle::FullScreenVideo, {}, "adLoadFullAd",
                          "adShowFullAd", "hasFullAdCachedFinished", "MetaAdVideoADMgr");
    r.callbacks = {
        StartFailed("MetaFullAdInitResult"),
        {.name = "MetaAdFullAdLoaded", .log = Debug("Reward LoadOk Msg:{text}")},
        {.name = "MetaAdFullAdShow", .event = E::Shown, .message = "ADVIDEO_SHOW", .log = Debug("Reward VideoShow")},
        {.name = "MetaAdFullAdClick", .log = Debug("Reward VideoClicked")},
        {.name = "MetaAdFullAdClosed", .event = E::Closed, .message = "ADVIDEO_CLOSE", .log = Debug("FullAdClosed")},
        {.name = "MetaAdFullAdSkip", .event = E::Skipped, .message = "ADVIDEO_SKIP", .log = AdLogLine{}},
        {.name = "MetaAdFullAdFailed", .event = E::LoadFailed, .message = "ADVideoLoadFail", .log = AdLogLine{}},
    };
    return r;
  }();
  return row;
}

}  // namespace borl
