/*
 * Describes each XM format as one constant table row. The rows name an init call and a show call
 * but no load or cached call: the bridge methods called LoadInter, LoadReward and so on are made
 * at the show. Small helpers build the callback rows, Eight joins them into the common list, and
 * formats whose callbacks differ write their own list. Each row is built on first use and then
 * stays as it is.
 */
#include "ads/families/XMAdapters.h"

namespace borl {

namespace {

using A = AdArg;
using E = AdEvent;
using L = engine::LogLevel;

// Default text of Eight, so the interstitials and the full-screen video log a failed show with the
// word "Banner" too; go by {name} to tell them apart. The error text follows "Fail" without a
// space.
constexpr const char* kBannerShowFail = "{name}-XM Banner Show Fail{text}";

// With no load call in the row, loadArms lets a load request by itself make the adapter ready, and
// showAnswersTrue fixes the show's answer. Neither therefore proves that the phone's side has an
// ad.
AdAdapterRow Make(std::string name, EADSDKType type, EADStyle style, AdBridgeCall show) {
  AdAdapterRow row{
      .className = std::move(name),
      .type = type,
      .style = style,
      .bridgeClass = "com.jxa.xiaomiad.XiaoMiADBridge",
      .init = {{"Init", {A::Activity, A::AppId, ""}}},
      .show = std::move(show),
      .showAnswersTrue = true,
      .keepsReadiness = true,
      .loadArms = true,
  };
  // Both texts say XMADMgr for every format, so these log lines do not tell which adapter failed.
  row.logs.bridgeMissing = "[XMADMgr] init sdk fail.";
  row.logs.initError = "XMADMgr init error: ";
  return row;
}

// `always` is the flag that logs the line in every build; only the native ad sets it.
AdCallbackRow LoadOk(bool always = false) {
  return {.name = "OnAdLoadOk", .event = E::Loaded, .log = AdLogLine{"{name}OnADLoadOk", L::Info, always}};
}
// Passes the error text to listeners and logs it in every build. Formats vary only the wording and
// the level.
AdCallbackRow LoadError(const char* text = "{name}LoadFail:{text}", L level = L::Info) {
  return {.name = "OnAdLoadError", .event = E::LoadFailed, .passText = true, .log = AdLogLine{text, level, true}};
}
// For callbacks that raise an event and log nothing of their own. Only the closes give a message.
AdCallbackRow Raises(const char* name, E event, const char* message = "") {
  return {.name = name, .event = event, .message = message, .log = AdLogLine{}};
}
// Names no event: a failed show is written to the log as an error, and this row tells listeners
// nothing.
AdCallbackRow ShowFail(const char* name, const char* text) {
  return {.name = name, .log = AdLogLine{text, L::Error, true}};
}

// The eight callbacks that most formats offer.
std::vector<AdCallbackRow> Eight(AdCallbackRow loadError = LoadError(), const char* showFail = kBannerShowFail) {
  // The names must match the bridge's spelling. A format that reports a click as OnAdClick instead
  // of OnAdClicked cannot use this list.
  return {LoadOk(),
          std::move(loadError),
          Raises("OnAdShow", E::Shown),
          Raises("OnAdClicked", E::Clicked),
          Raises("OnAdSkipped", E::Skipped),
          Raises("OnAdComplete", E::Completed),
          Raises("OnAdClosed", E::Closed, "ADVIDEO_CLOSE"),
          ShowFail("OnAdShowFail", showFail)};
}

// The interstitial and the half interstitial make the same call; the phone's side tells them apart by placement.
AdAdapterRow Interstitial(std::string name, EADSDKType type, EADStyle style) {
  // Besides the placement, the call passes a fixed true, as the full-screen video's does; the
  // remaining formats send the placement alone.
  AdAdapterRow r = Make(std::move(name), type, style, {"LoadInter", {A::Placement, true}});
  r.logs.posIdLine = "{name} SetPOSID  PosID=={text}";
  r.logs.showLine = "{name} ADShow===============>True";
  r.callbacks = Eight();
  return r;
}

}  // namespace

const AdAdapterRow& XMBannerADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Make("XMBannerADMgr", EADSDKType::XMBanner, EADStyle::Banner, {"LoadBannerAd", {A::Placement}});
    // Repeats the default wording only to reach the second parameter, which raises a failed banner
    // load from info to error level.
    r.callbacks = Eight(LoadError("{name}LoadFail:{text}", L::Error));
    return r;
  }();
  return row;
}

const AdAdapterRow& XMVideoADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Make("XMVideoADMgr", EADSDKType::XMReward, EADStyle::RewardVideo, {"LoadReward", {A::Placement}});
    // These lines say XMRewardADMgr although the class is XMVideoADMgr, so a search of the log
    // needs both names.
    r.logs.initTrace = "XMRewardADMgr init =============";
    r.logs.showLine = "XMRewardADMgr ADShow =============";
    // Has its own list because the bridge names differ: the click is OnAdClick, and the completion
    // arrives as OnAdReward instead of OnAdComplete.
    r.callbacks = {LoadOk(),
                   LoadError("{name}  LoadFail:{text}"),
                   Raises("OnAdShow", E::Shown),
                   Raises("OnAdClick", E::Clicked),
                   Raises("OnAdSkipped", E::Skipped),
                   Raises("OnAdReward", E::Completed),
                   Raises("OnAdClosed", E::Closed, "ADVIDEO_CLOSE"),
                   ShowFail("OnAdShowFail", "{name}-XM Reward Show Fail{text}")};
    return r;
  }();
  return row;
}

void XMVideoADMgr::ADLoad(const std::string& userId, bool useCount) {
  // Written before the base decides anything, so the line proves a request, not that the adapter
  // became ready.
  engine::log::Info("XMRewardADMgr ADLoad =============");
  // The qualified name calls the base version; without it the method would call itself without
  // end.
  CADManager::ADLoad(userId, useCount);
}

// A splash load that succeeds raises no load event.
const AdAdapterRow& XMSplashADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Make("XMSplashADMgr", EADSDKType::XMSplash, EADStyle::Splash, {"LoadSplash", {A::Placement}});
    // Beyond the load, the splash also has no completion and no failed-show row.
    r.callbacks = {LoadError(), Raises("OnAdShow", E::Shown), Raises("OnAdClicked", E::Clicked),
                   Raises("OnAdSkipped", E::Skipped), Raises("OnAdClosed", E::Closed, "ADVIDEO_CLOSE")};
    return r;
  }();
  return row;
}

// A native ad raises no skip, completion or close.
const AdAdapterRow& XMNativeADMgr::Row() {
  static const AdAdapterRow row = [] {
    AdAdapterRow r = Make("XMNativeADMgr", EADSDKType::XMNative, EADStyle::Native, {"LoadNativeAd", {A::Placement}});
    // A failed show arrives as OnAdError here, not as OnAdShowFail.
    r.callbacks = {LoadOk(true), LoadError(), Raises("OnAdShow", E::Shown), Raises("OnAdClick", E::Clicked),
                   ShowFail("OnAdError", "{name}-XM Native Show Fail{text}")};
    return r;
  }();
  return row;
}

const AdAdapterRow& XMInterstitialADMgr::Row() {
  // Differs from the half interstitial below only in name, type and style, so a change to the
  // shared helper reaches both.
  static const AdAdapterRow row = Interstitial("XMInterstitialADMgr", EADSDKType::XMInter, EADStyle::Interstitial);
  return row;
}

const AdAdapterRow& XMHalfInterADMgr::Row() {
  static const AdAdapterRow row = Interstitial("XMHalfInterADMgr", EADSDKType::XMHalfInter, EADStyle::HalfInter);
  return row;
}

const AdAdapterRow& XMFullScreenADMgr::Row() {
  static const AdAdapterRow row = [] {
    // Makes a call of its own but keeps the default show line, unlike the interstitials, which set
    // theirs.
    AdAdapterRow r = Make("XMFullScreenADMgr", EADSDKType::XMFullScreen, EADStyle::FullScreenVideo,
                          {"LoadFullScreen", {A::Placement, true}});
    r.callbacks = Eight();
    return r;
  }();
  return row;
}

}  // namespace borl
