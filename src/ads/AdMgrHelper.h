// The one entry through which the game asks for an ad. A rewarded video (kind 3) goes to the phone's
// rewarded-video bridge with the caller's actions; every other kind number is handed to the phone's side
// unchanged, which decides what to show. The call returns at once; the reward comes later, at most once.
//
// Ad kinds: 1 banner, 2 full-screen video, 3 rewarded video, 4 interstitial, 5 splash, 6 native,
// 7 half interstitial.
//
// The same object holds the show policy of the in-game mediation (ShowADGeneral): per-format switches and time
// gates from the client configuration, the order in which networks are tried, the banner counters, and the
// analytics names of ad events. It only runs once the mediation has adapters to show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ads/AdEnums.h"

namespace borl {

class AdMgrHelper {
 public:
  using Action = std::function<void()>;

  static constexpr int kRewardedVideo = 3;

  /// Always true: whether anything shows is the phone's affair. `successCall` runs once when a rewarded
  /// video was watched to the end, `failCall` once when it was not; either may be empty. A video that cannot
  /// be asked for runs `failCall` before this returns, so a caller that pauses for the video pauses first.
  static bool ShowAD(int type, Action successCall = {}, Action failCall = {});

  // --- the mediated road ---
  static inline bool hasInit = false;
  /// While 0, a completed ad runs the success handling.
  static inline int AD_HANDLE = 0;
  static inline Action mSuccessCall;
  static inline Action mdFailCall;
  // Clocks in whole seconds of UTC time.
  static inline std::int64_t timeStamp = 0;        // full screen
  static inline std::int64_t dieTimeStamp = 0;     // ads after deaths
  static inline std::int64_t bannerTimeStamp = 0;  // the last counted banner close
  static inline std::int64_t insertTimeStamp = 0;  // interstitials

  /// Starts the clocks once per run and subscribes the event handlers to the live mediation manager, exactly
  /// once each (called when a mediation manager starts).
  static void Init();
  /// The mediated entry by ad kind; true when an adapter with a loaded ad was asked to show it.
  static bool ShowADGeneral(int type);
  static bool ShowBanner();
  static bool ShowFullScreen();
  static bool ShowReward();
  /// `index` 0 is the interstitial, 1 the half interstitial.
  static bool ShowInterstitial(int index);
  static bool ShowSplash();
  static bool ShowNative();

  static bool IsBannerType(EADSDKType type);
  static bool IsFullScreenType(EADSDKType type);
  static bool IsRewardType(EADSDKType type);
  static bool IsInterType(EADSDKType type);
  /// Sends "ev_<kind><network and format>_<action>"; types of no analytics kind send nothing.
  static void DottingReport(EADSDKType type, const std::string& action);

  static void OnAdLoadOk(EADSDKType type, const std::string& msg);
  static void OnAdLoadFail(EADSDKType type, const std::string& msg);
  static void OnAdShow(EADSDKType type, const std::string& msg);
  static void OnAdClose(EADSDKType type, const std::string& msg);
  static void OnAdComplete(EADSDKType type, const std::string& msg);
  static void OnAdClicked(EADSDKType type, const std::string& msg);
  static void OnAdSkiped(EADSDKType type, const std::string& msg);

  /// Spacing of ads after deaths, for the game to use.
  static bool checkDieADCanShow();
  static void setDieADShowTime();
  static void SwitchAdHandle(int handle) { AD_HANDLE = handle; }
  /// Runs the success callback and drops the failure callback.
  static void HandleAdComplete();
  /// Runs the failure callback and drops the success callback.
  static void HandleAdFail();

  /// Forgets the clocks, callbacks and subscriptions; for a fresh run in one process.
  static void ResetRun();
};

}  // namespace borl
