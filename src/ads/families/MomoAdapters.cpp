/*
 * Describes each Momo format as one constant table row that its adapter's Row() returns. Make
 * supplies the shared bridge class, app id and init calls, and each Row() adds the callbacks that
 * turn the bridge's messages into events and log lines. A row is built once, on first use, and is
 * not changed afterwards. The code that reads the rows makes the actual calls.
 */
#include "ads/families/MomoAdapters.h"

namespace borl {

namespace {

using A = AdArg;
using E = AdEvent;
using L = engine::LogLevel;

const AdDefaultId kAppId{"ads.momo.appId", "5276"};

// Only puts the network's prefix in front: Debug("Banner AdClosed") gives "from android/ios,
// MomoAd Banner AdClosed". A {text} inside is kept for the callback's own text.
AdLogLine Debug(const std::string& text) {
  return {"from android/ios, MomoAd " + text};
}

// The load and cached calls have the same arguments in every format, so their method names are
// enough. The show comes as a whole call because its arguments differ by format.
AdAdapterRow Make(std::string name, EADSDKType type, EADStyle style, AdDefaultId posId, const char* load,
                  const char* cached, AdBridgeCall show) {
  // Copied before the name is moved into the row below; after that move the parameter's content
  // can no longer be relied on.
  const std::string tag = name;
  AdAdapterRow row{
      .className = std::move(name),
      .type = type,
      .style = style,
      .bridgeClass = "com.jxa.momoad.MomoAdBridge",
      .appKey = kAppId,
      .posId = std::move(posId),
      .needsActivity = false,
      .init = {{"enableDebug", {A::Debug, A::Debug}}, {"bind", {A::Activity, A::AppId}}},
      .load = AdBridgeCall{load, {A::Placement}},
      .show = std::move(show),
      .cached = AdBridgeCall{cached, {}},
      .showLoadsFor = "",
      .showAnswersTrue = true,
  };
  // Sets all the log texts at once, so a format that wants a text of its own must set it on the
  // row that Make returns.
  row.logs = AdLogTexts::Tagged("Can't find MomoAdBridge", tag);
  return row;
}

}  // namespace

const AdAdapterRow& MomoAdBannerMgr::Row() {
  static const AdAdapterRow row = [] {
    // The banner is the one format whose show passes an argument, the fixed string "1"; the other
    // two call theirs with an empty list.
    AdAdapterRow r = Make("MomoAdBannerMgr", EADSDKType::MomoAdBanner, EADStyle::Banner, {}, "adLoadBannerAd",
                          "hasBannerAdCachedFinished", {"adShowBannerAd", {"1"}});
    // A failed start names no event and is logged at error level with the flag for every build
    // set. A failed load is the reverse: it raises LoadFailed with an empty log line.
    r.callbacks = {
        {.name = "MomoBannerAdInitResult", .log = AdLogLine{"-/---初始化失败--{text}", L::Error, true}},
        {.name = "MomoAdBannerLoaded", .log = Debug("Banner LoadOk Msg:{text}")},
        {.name = "MomoAdBannerAdShow", .event = E::Shown, .message = "ADVIDEO_SHOW", .log = Debug("Banner VideoShow")},
        {.name = "MomoAdBannerAdClick", .log = Debug("Banner VideoClicked")},
        {.name = "MomoAdBannerAdClosed",
         .event = E::Closed,
         .message = "ADVIDEO_CLOSE",
         .log = Debug("Banner AdClosed")},
        {.name = "MomoAdBannerAdFailed", .event = E::LoadFailed, .message = "ADBannerLoadFail", .log = AdLogLine{}},
    };
    return r;
  }();
  return row;
}

const AdAdapterRow& MomoAdInterstitialMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Make("MomoAdInterstitialMgr", EADSDKType::MomoAdInter, EADStyle::Interstitial, {},
                          "adLoadInterstitialAd", "hasInterstitialAdCachedFinished", {"adShowInterstitialAd", {}});
    // Matched by name against what the bridge reports, so the spelling must stay. Only show, close
    // and load failure name an event; the loaded and click rows just log.
    r.callbacks = {
        {.name = "MomoInterstitialAdInitResult", .log = AdLogLine{"-/---初始化失败--{text}", L::Error, true}},
        {.name = "MomoAdInterstitialLoaded", .log = Debug("Interstitial LoadOk Msg:{text}")},
        {.name = "MomoAdInterstitialAdShow",
         .event = E::Shown,
         .message = "ADVIDEO_SHOW",
         .log = Debug("Interstitial VideoShow")},
        {.name = "MomoAdInterstitialAdClick", .log = Debug("Interstitial VideoClicked")},
        {.name = "MomoAdInterstitialAdClosed",
         .event = E::Closed,
         .message = "ADVIDEO_CLOSE",
         .log = Debug("InterstitialAdClosed")},
        {.name = "MomoAdInterstitialAdFailed",
         .event = E::LoadFailed,
         .message = "ADInterstitialLoadFail",
         .log = AdLogLine{}},
    };
    return r;
  }();
  return row;
}

// The rewarded video asks for its reward itself when a completed video is closed.
const AdAdapterRow& MomoAdVideoADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r =
        Make("MomoAdVideoADMgr", EADSDKType::MomoAdVideo, EADStyle::RewardVideo, {"ads.momo.videoPosId", "8093"},
             "adLoadVideoAd", "hasVideoAdCachedFinished", {"adShowVideoAd", {}});
    // Must come before the push_back, since the assignment would drop a row added earlier. The
    // start result is separate because its name, MomoAdInitResult, lacks the "Video" of the prefix
    // given here.
    r.callbacks = RewardVideoCallbacks("MomoAdVideoAd", Debug);
    r.callbacks.push_back({.name = "MomoAdInitResult", .log = AdLogLine{"{text}", L::Error}});
    return r;
  }();
  return row;
}

}  // namespace borl
