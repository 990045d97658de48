/*
 * Describes the two LG adapters, rewarded and full-screen video, as constant rows over one bridge
 * class. Make holds the shared part, including the app key and the callbacks, and each Row() adds
 * its placement, its bridge methods and its show line. A completion or a skip is noted first and
 * paid for when the ad closes.
 */
#include "ads/families/LGAdapters.h"

namespace borl {

namespace {

using A = AdArg;
using E = AdEvent;

// The network's app key, the same for both formats: 140 characters of base64.
const AdDefaultId kAppKey{"ads.lg.appKey",
                          "TGFudGVybkJheVF1aWxsbWFyU3Vydml2YWxJc2xhbmRDb29wQnVpbGRDcmFmdEhhcnZlc3RUaWRlc0Fz"
                          "aGVzRW1iZXJzU3RvcmtTaGFsZUZsaW50V2lsbG93UmVlZEJyYW1ibGVGZXJu"};

AdAdapterRow Make(std::string name, EADSDKType type, EADStyle style, AdDefaultId posId, AdBridgeCall load,
                  const char* show, const char* cached, const char* showLine) {
  // The reward hangs on the order of callbacks: after "OnADSkiped" or "OnADComplete", the
  // following "OnADClose" pays. A skip raises no event of its own. A show leaves a pending
  // completion in place, so one that has not been paid yet is not lost.
  AdAdapterRow row{
      .className = std::move(name),
      .type = type,
      .style = style,
      .bridgeClass = "com.pebblerun.lgsdkbridge.LGSdkBridge",
      .appKey = kAppKey,
      .posId = std::move(posId),
      .init = {{"enableDebug", {A::Debug, A::Debug}, true}, {"bind", {A::Activity, A::AppId, "Quillmar"}}},
      .load = std::move(load),
      .show = AdBridgeCall{show, {}},
      .cached = AdBridgeCall{cached, {}},
      .showClearsCompletion = false,
      .errorsReachCaller = true,
      .callbacks =
          {{.name = "OnADShow", .event = E::Shown, .message = "ADVIDEO_SHOW"},
           {.name = "OnADClose", .event = E::Closed, .message = "ADVIDEO_CLOSE", .reward = true},
           {.name = "OnADComplete", .event = E::Completed, .message = "ADVideoComplete"},
           {.name = "OnADLoadFail", .event = E::LoadFailed, .message = "ADVideoLoadFail", .log = AdLogLine{"{text}"}},
           {.name = "OnADLoadOk", .event = E::Loaded, .message = "ADVIDEO_LOAD_SUCCESS"},
           {.name = "OnADClicked"},
           {.name = "OnADSkiped", .event = E::Skipped, .raise = false, .completes = true}},
  };
  row.logs.bridgeMissing = "{name} init sdk fail.";
  row.logs.initError = "{name} init sdk fail: ";
  row.logs.initErrorLevel = engine::LogLevel::Warn;
  row.logs.loadLine = "{name} ADLoad:";
  // Passed in by each format and not built from "{name}", because the two texts are worded
  // differently.
  row.logs.showLine = showLine;
  return row;
}

}  // namespace

// Its load also carries the user id, which the full-screen load leaves out.
const AdAdapterRow& LGRewardADMgr::Row() {
  static const AdAdapterRow row =
      Make("LGRewardADMgr", EADSDKType::LGReward, EADStyle::RewardVideo, {"ads.lg.rewardPosId", "583920174"},
           {"loadVideoAd", {A::Placement, 2, A::UserId}}, "showVideoAd", "hasVideoCachedFinished", "LG Reward ADShow:");
  return row;
}

const AdAdapterRow& LGFullscreenADMgr::Row() {
  static const AdAdapterRow row = Make("LGFullscreenADMgr", EADSDKType::LGFullscreen, EADStyle::FullScreenVideo,
                                       {"ads.lg.fullscreenPosId", "740615298"}, {"loadFullScreenAd", {A::Placement, 2}},
                                       "showFullScreenAd", "hasFullScreenCachedFinished", "LG Full ADShow");
  return row;
}

}  // namespace borl
