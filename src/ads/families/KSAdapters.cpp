/*
 * Describes the KS adapters as constant rows that differ in name, type, style and the one bridge
 * method that brings up the ad. Make supplies the start calls, the readiness query, the callbacks
 * and the log texts. No row names a load call, so the placement travels with the show instead.
 */
#include "ads/families/KSAdapters.h"

namespace borl {

namespace {

using A = AdArg;
using E = AdEvent;

AdAdapterRow Make(std::string name, EADSDKType type, EADStyle style, const char* show) {
  // The show call names a "Load..." method and hands it the placement. The readiness query has no
  // argument, so its answer is not tied to one format. No callback asks for a reward, so the
  // completion event is what tells listeners that a video was watched.
  AdAdapterRow row{
      .className = std::move(name),
      .type = type,
      .style = style,
      .bridgeClass = "com.jxa.kssdk.KSADBridge",
      .init = {{"enableDebug", {A::Debug, A::Debug}, true}, {"bind", {A::Activity, A::AppId}}},
      .show = AdBridgeCall{show, {A::Placement}},
      .cached = AdBridgeCall{"hasCachedFinished", {}},
      .showAnswersTrue = true,
      .callbacks = {{.name = "OnADLoadOk", .event = E::Loaded, .log = AdLogLine{"{name}OnADLoadOk"}},
                    {.name = "OnADLoadFail",
                     .event = E::LoadFailed,
                     .passText = true,
                     .log = AdLogLine{"{name}LoadFail:{text}"}},
                    {.name = "OnADShow", .event = E::Shown, .log = AdLogLine{}},
                    {.name = "OnADClicked", .event = E::Clicked, .log = AdLogLine{}},
                    {.name = "OnADSkip", .event = E::Skipped, .log = AdLogLine{}},
                    {.name = "OnADComplete", .event = E::Completed, .log = AdLogLine{}},
                    {.name = "OnADClose", .event = E::Closed, .message = "ADVIDEO_CLOSE", .log = AdLogLine{}}},
  };
  // The "{name}" placeholders let one set of texts serve all three adapters; these two start texts
  // have none and read the same for each.
  row.logs.bridgeMissing = "[KSADMgr] init sdk fail.";
  row.logs.initError = "[KSADMgr] init sdk fail: ";
  row.logs.initErrorLevel = engine::LogLevel::Warn;
  row.logs.showError = "{name} ";
  return row;
}

}  // namespace

const AdAdapterRow& KSRewardADMgr::Row() {
  static const AdAdapterRow row = Make("KSRewardADMgr", EADSDKType::KSReward, EADStyle::RewardVideo, "LoadRewardAd");
  return row;
}

const AdAdapterRow& KSInterstitialADMgr::Row() {
  static const AdAdapterRow row =
      Make("KSInterstitialADMgr", EADSDKType::KSInterstitial, EADStyle::Interstitial, "LoadInterAd");
  return row;
}

const AdAdapterRow& KSFullScreenADMgr::Row() {
  static const AdAdapterRow row =
      Make("KSFullScreenADMgr", EADSDKType::KSFullScreen, EADStyle::FullScreenVideo, "LoadFullScreen");
  return row;
}

}  // namespace borl
