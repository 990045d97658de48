#include "ads/families/CSJAdapters.h"

namespace borl {

namespace {

constexpr const char* kBridge = "com.jxa.csjsdk.CSJAdBridge";
using A = AdArg;
using E = AdEvent;

std::vector<AdBridgeCall> Bind() {
  return {{"enableDebug", {A::Debug, A::Debug}, true}, {"bind", {A::Activity, A::AppId, A::AppName}}};
}

// The three video-like formats: the close pays out a completion (or a skip) reported before it.
std::vector<AdCallbackRow> VideoCallbacks(const std::string& p, const std::string& clicked, bool skipRaises) {
  return {
      {"TT" + p + "ADVideoShow", E::Shown, "ADVIDEO_SHOW"},
      {"TT" + p + "ADVideoClose", E::Closed, "ADVIDEO_CLOSE", false, true, true},
      {"TT" + p + "ADVideoComplete", E::Completed, "ADVideoComplete"},
      {"TT" + p + "ADLoadFail", E::LoadFailed, "ADVideoLoadFail"},
      {"TT" + p + "ADLoadOk", E::Loaded, "", false, false},
      {clicked, E::Clicked, "", false, false},
      {"TT" + p + "ADVideoSkip", E::Skipped, "", false, skipRaises, false, true},
  };
}

AdAdapterRow Video(std::string name, EADSDKType type, EADStyle style, std::string appName, AdBridgeCall load,
                   std::string show, std::string cached, std::string prefix, std::string clicked, bool skipRaises,
                   std::string tag) {
  AdAdapterRow row{.className = std::move(name),
                   .type = type,
                   .style = style,
                   .bridgeClass = kBridge,
                   .appName = std::move(appName),
                   .logTag = std::move(tag),
                   .init = Bind(),
                   .load = std::move(load)};
  row.show = AdBridgeCall{std::move(show), {}};
  row.cached = AdBridgeCall{std::move(cached), {}};
  row.showClearsCompletion = false;
  row.errorsReachCaller = true;
  row.callbacks = VideoCallbacks(prefix, clicked, skipRaises);
  return row;
}

}  // namespace

const AdAdapterRow& CSJRewardADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Video("CSJRewardADMgr", EADSDKType::CSJReward, EADStyle::RewardVideo, "Quillmar",
                           {"loadAd", {A::Placement, A::Two, A::UserId}}, "showAd", "hasCachedFinished", "",
                           "TTADClicked", true, "CSJ Reward");
    r.show = AdBridgeCall{"showAd", {A::EmptyText}};
    return r;
  }();
  return row;
}

const AdAdapterRow& CSJFullscreenADMgr::Row() {
  static const AdAdapterRow row =
      Video("CSJFullscreenADMgr", EADSDKType::CSJFullscreen, EADStyle::FullScreenVideo, "Torvane",
            {"loadFullScreenAd", {A::Placement, A::Two}}, "showFullScreenAd", "hasFullScreenCachedFinished", "Full",
            "TTFullADVideoClicked", false, "CSJ FullScreen");
  return row;
}

const AdAdapterRow& CSJNewInterstitialADMgr::Row() {
  static const AdAdapterRow row =
      Video("CSJNewInterstitialADMgr", EADSDKType::CSJNewInterstitial, EADStyle::Interstitial, "Torvane",
            {"loadNewInteraction", {A::Placement, A::Two}}, "showNewInteractionAd", "hasNewInteractionCachedFinished",
            "NewInter", "TTNewInterADVideoClicked", false, "CSJ NewInteraction");
  return row;
}

const AdAdapterRow& CSJInterstitialADMgr::Row() {
  static const AdAdapterRow row{
      .className = "CSJInterstitialADMgr",
      .type = EADSDKType::CSJInterstitial,
      .style = EADStyle::Interstitial,
      .bridgeClass = kBridge,
      .appName = "Torvane",
      .logTag = "CSJ Interaction",
      .init = Bind(),
      .load = AdBridgeCall{"loadInteraction", {A::Placement}},
      .show = AdBridgeCall{"showInteractionAd", {}},
      .cached = AdBridgeCall{"hasInteractionFinished", {}},
      .callbacks = {{"TTInterADVideoShow", E::Shown, ""},
                    {"OnADClose", E::Closed, "ADVIDEO_CLOSE"},
                    {"TTInterADVideoComplete", E::Completed, "ADVideoComplete"},
                    {"TTInterADLoadFail", E::LoadFailed, "ADVideoLoadFail"},
                    {"OnADLoadOk", E::Loaded, "ADVIDEO_LOAD_SUCCESS"},
                    {"TTInterADVideoClicked", E::Clicked, "", false, false}},
  };
  return row;
}

const AdAdapterRow& CSJBannerADMgr::Row() {
  static const AdAdapterRow row{
      .className = "CSJBannerADMgr",
      .type = EADSDKType::CSJBanner,
      .style = EADStyle::Banner,
      .bridgeClass = kBridge,
      .appName = "Torvane",
      .logTag = "CSJ Banner",
      .init = Bind(),
      .load = AdBridgeCall{"loadBanner", {A::Placement}},
      .show = AdBridgeCall{"showBanner", {}},
      .cached = AdBridgeCall{"hasBannerCachedFinished", {}},
      .close = AdBridgeCall{"closeBanner", {}},
      .showAnswersTrue = true,
      .callbacks = {{"OnADShow", E::Shown, ""},
                    {"OnADClose", E::Closed, "ADVIDEO_CLOSE"},
                    {"OnADComplete", E::Completed, ""},
                    {"OnADLoadFail", E::LoadFailed, "", true},
                    {"OnADLoadOk", E::Loaded, "ADVIDEO_LOAD_SUCCESS"},
                    {"OnADClicked", E::Clicked, "", false, false}},
  };
  return row;
}

}  // namespace borl
