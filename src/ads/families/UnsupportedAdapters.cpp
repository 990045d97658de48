/*
 * Describes adapters that have no bridge class and no calls to make, only callbacks and log texts.
 * Flagged builds the rows of GAD and FB, NotServed those of IronSource, and both rest on Make. For
 * GAD and FB, the loaded callback can arm the adapter, and a show succeeds or not by that ready
 * flag. The FB shows send their own OnADShow through the same callback table, so its row must keep
 * that name.
 */
#include "ads/families/UnsupportedAdapters.h"

namespace borl {

namespace {

using E = AdEvent;

// What a format does when its ad is loaded. The two choices are independent: the GAD interstitial
// arms without raising an event.
struct LoadedCallback {
  // Goes into the loaded row's own arms field, which is what makes the ready flag true.
  bool arms;
  // Picks the event of the loaded row: Loaded when true, Nothing when false.
  bool raises;
};

// Leaves the bridge class, ids and calls at their defaults. With showClearsCompletion off, a
// completion that is still pending outlives a new show, and a close row marked as reward can pay
// it out.
AdAdapterRow Make(std::string name, EADSDKType type, EADStyle style, std::vector<AdCallbackRow> callbacks) {
  return {.className = std::move(name),
          .type = type,
          .style = style,
          .showClearsCompletion = false,
          .callbacks = std::move(callbacks)};
}

// GAD and FB: a ready flag of their own, which the loaded callback may set.
AdAdapterRow Flagged(std::string name, EADSDKType type, EADStyle style, LoadedCallback loaded, bool skips,
                     AdCallbackRow loadFail = {.name = "OnADLoadFail",
                                               .event = E::LoadFailed,
                                               .message = "ADVideoLoadFail",
                                               .log = AdLogLine{"{text}"}}) {
  // When the event is Nothing, the loaded row still keeps its message; only the event is switched
  // off.
  std::vector<AdCallbackRow> callbacks = {
      {.name = "OnADShow", .event = E::Shown, .message = "ADVIDEO_SHOW"},
      {.name = "OnADClose", .event = E::Closed, .message = "ADVIDEO_CLOSE", .reward = true},
      {.name = "OnADComplete", .event = E::Completed, .message = "ADVideoComplete"},
      std::move(loadFail),
      {.name = "OnADLoadOk",
       .event = loaded.raises ? E::Loaded : E::Nothing,
       .message = "ADVIDEO_LOAD_SUCCESS",
       .arms = loaded.arms},
      {.name = "OnADClicked"},
  };
  // A skip counts as a completion but raises no event of its own, so listeners learn nothing of it
  // from this row. It must be added before the list is moved into Make below.
  if (skips) callbacks.push_back({.name = "OnADVideoSkiped", .event = E::Skipped, .raise = false, .completes = true});
  AdAdapterRow row = Make(std::move(name), type, style, std::move(callbacks));
  // The row does not use up the flag. The FB shows therefore clear it themselves, while the GAD
  // show leaves it set.
  row.keepsReadiness = true;
  return row;
}

// IronSource: says at every step that it is not served.
AdAdapterRow NotServed(std::string name, EADSDKType type, EADStyle style, std::vector<AdCallbackRow> callbacks) {
  // Changes just the load and show lines; the other log texts keep their defaults.
  AdAdapterRow row = Make(std::move(name), type, style, std::move(callbacks));
  row.logs.loadLine = "{name}ADLoad Not Support!";
  row.logs.showLine = "{name}ADShow Not Support!";
  return row;
}

}  // namespace

const AdAdapterRow& GADReward::Row() {
  static const AdAdapterRow row =
      Flagged("GADReward", EADSDKType::GADReward, EADStyle::RewardVideo, {.arms = true, .raises = true}, true);
  return row;
}

const AdAdapterRow& GADInterstitial::Row() {
  // Arms silently: a listener that waits for a Loaded event gets none from this format, though its
  // show can start.
  static const AdAdapterRow row = Flagged("GADInterstitial", EADSDKType::GADInterstitial, EADStyle::FullScreenVideo,
                                          {.arms = true, .raises = false}, true);
  return row;
}

const AdAdapterRow& GADBanner::Row() {
  // Replaces the default failure row to pass the error text on to listeners as well as log it. The
  // false before it leaves out the skip row.
  static const AdAdapterRow row =
      Flagged("GADBanner", EADSDKType::GADBanner, EADStyle::Banner, {.arms = true, .raises = true}, false,
              {.name = "OnADLoadFail",
               .event = E::LoadFailed,
               .message = "ADVIDEO_LOAD_FAIL:",
               .passText = true,
               .log = AdLogLine{"{text}"}});
  return row;
}

// A loaded rewarded video arms the adapter like the FB banner, so that its show can ever start.
const AdAdapterRow& FBReward::Row() {
  static const AdAdapterRow row =
      Flagged("FBReward", EADSDKType::FBReward, EADStyle::RewardVideo, {.arms = true, .raises = true}, false);
  return row;
}

const AdAdapterRow& FBInterstitial::Row() {
  static const AdAdapterRow row = Flagged("FBInterstitial", EADSDKType::FBInterstitial, EADStyle::FullScreenVideo,
                                          {.arms = false, .raises = true}, false);
  return row;
}

const AdAdapterRow& FBBanner::Row() {
  static const AdAdapterRow row =
      Flagged("FBBanner", EADSDKType::FBBanner, EADStyle::Banner, {.arms = true, .raises = true}, false);
  return row;
}

// The flag is cleared after the callback, so whatever the callback runs directly still finds the
// adapter ready, and an ad armed during it is used up too. The other two FB shows clear first, so
// there an ad armed during the callback stays ready.
bool FBReward::ADShow() {
  if (!ready) return false;
  Callback("OnADShow", {});
  ready = false;
  return true;
}

// An adapter that is not armed answers false and sends no callback.
bool FBInterstitial::ADShow() {
  if (!ready) return false;
  ready = false;
  Callback("OnADShow", {});
  return true;
}

// Both paths return false, so a caller must go by the Shown event to learn whether the banner
// appeared.
bool FBBanner::ADShow() {
  if (!ready) return false;
  ready = false;
  Callback("OnADShow", {});
  return false;
}

// The override hides the inherited cleanup, so it has to call the base itself. The log line says
// RewardedVideoAdTest, not the class name, which matters when searching the log.
void FBReward::OnDestroy(engine::DestroyReason reason) {
  engine::log::Info("RewardedVideoAdTest was destroyed!");
  FBAdapter::OnDestroy(reason);
}

void FBBanner::OnDestroy(engine::DestroyReason reason) {
  engine::log::Info("AdViewTest was destroyed!");
  FBAdapter::OnDestroy(reason);
}

// A show that succeeds already counts as the completion here, and the close is marked for the
// reward. The ready and clicked rows name no event.
const AdAdapterRow& IronSourceInterstitialADMgr::Row() {
  static const AdAdapterRow row =
      NotServed("IronSourceInterstitialADMgr", EADSDKType::IronSourceInterstitial, EADStyle::FullScreenVideo,
                {{.name = "onInterstitialAdOpened", .event = E::Shown, .message = "ADVIDEO_SHOW"},
                 {.name = "onInterstitialAdClosed", .event = E::Closed, .message = "ADVIDEO_CLOSE", .reward = true},
                 {.name = "onInterstitialAdShowSucceeded", .event = E::Completed, .message = "ADVideoComplete"},
                 {.name = "onInterstitialAdLoadFailed",
                  .event = E::LoadFailed,
                  .message = "ADVideoLoadFail",
                  .log = AdLogLine{"from android/ios, onInterstitialAdLoadFailed, error msg:{text}"}},
                 {.name = "onInterstitialAdReady"},
                 {.name = "onInterstitialAdClicked"}});
  return row;
}

// Completion comes from the rewarded callback, not from the show. The list has no row for a failed
// load, so this adapter's table never raises LoadFailed.
const AdAdapterRow& IronSourceVideoADMgr::Row() {
  static const AdAdapterRow row =
      NotServed("IronSourceVideoADMgr", EADSDKType::IronSourceVideo, EADStyle::RewardVideo,
                {{.name = "onRewardedVideoAdOpened", .event = E::Shown, .message = "ADVIDEO_SHOW"},
                 {.name = "onRewardedVideoAdClosed", .event = E::Closed, .message = "ADVIDEO_CLOSE", .reward = true},
                 {.name = "onRewardedVideoAdRewarded", .event = E::Completed, .message = "ADVideoComplete"},
                 {.name = "onRewardedVideoAdLoaded"},
                 {.name = "onRewardedVideoAdClicked"},
                 {.name = "onRewardedVideoAdShowFailed"}});
  return row;
}

}  // namespace borl
