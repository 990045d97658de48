// The bridge to the phone's activity. At creation it asks the activity for the channel and sub-channel codes,
// which replace the build's values before the client configuration is downloaded. Afterwards it forwards
// activity calls by method name (ad requests, the request to quit, analytics events, the privacy page, the ad
// pacing values) and receives the rewarded-video answer, on which it runs the caller's reward or no-reward
// actions.
//
// Everything the activity is asked is guarded: a failure on the phone's side is logged and the call has no
// effect. The activity answers a video later, by the message "ADCallBackCS" to the object "SDK".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/singletons/SingletonBehavior.h"
#include "engine/system/EnumNames.h"
#include "engine/system/PhoneBridge.h"

namespace borl {

/// Activity methods, by the names of the values.
enum class ADType {
  AD_Screen_MainUI = 0,
  AD_Screen_Lose = 1,
  AD_Screen_Pause = 2,
  AD_Screen_Setting = 3,
  AD_Screen_Play = 4,
  AD_Screen_Statistics = 5,
  AD_Screen_Achievement = 6,
  AD_Screen_Store = 7,
  AD_Screen_Win = 8,
  AD_QuitGame = 9,
  AD_MoreGame = 10,
  AD_Video = 11,
  AD_getSwitch = 12,
  AD_Play = 13,
  AD_ReportEvent = 14,
  AD_Privacy = 15,
};

class SDK : public SingletonBehavior<SDK> {
 public:
  /// The object that the activity sends its answers to.
  static constexpr const char* kObjectName = "SDK";
  /// The phone's class of the running game, whose currentActivity is the activity.
  static constexpr const char* kPlayerClass = "borl.app.GamePlayer";

  using Action = std::function<void()>;

  /// Raised once the channel codes have been asked for; the configuration loader waits for it.
  static inline bool IsGetAndroidConfig = false;

  /// Actions of the pending rewarded videos, for a video watched to the end and for one that was not.
  std::vector<Action> GetReward;
  std::vector<Action> NoReward;

  // Instance(): the one instance, made on an object named "SDK" when there is none.

  /// Whether the game runs inside an activity (a phone side is registered with the bridge).
  static bool OnAndroid();
  /// Caches the player class and the current activity, each while not yet cached.
  static void GetSdk();
  /// Replaces the build's channel codes with the activity's and raises IsGetAndroidConfig.
  void GetPlatformID();

  /// Calls the activity method `name`; returns false when the call did not reach the activity (no activity, or
  /// a failure on its side, which is logged).
  static bool JavaCall(std::string_view name, const std::vector<engine::PhoneValue>& args = {});
  static void CallAndroid(std::string_view name);
  static void CallAndroid(std::string_view name, const std::vector<engine::PhoneValue>& args);
  /// Asks the activity whether to quit; without one, quits at once.
  static void QuitGame();

  /// Plays a rewarded video; `reward` runs when it was watched to the end, `noReward` (may be empty) when not.
  /// A video that cannot be asked for counts as not watched: its `noReward` runs before this returns.
  void ShowADVideo(Action reward, Action noReward);
  /// The activity's answer to a video: "1" rewarded, "0" not, anything else neither. Every pending action
  /// is taken off the lists before any of them runs, so an action may ask for the next video.
  void ADCallBackCS(const std::string& json);
  /// A switch of the activity: true without one; false when the call fails.
  bool GetBool(std::string_view name);

  /// The main menu says whether it is bare (no panel open). Only there and in the consent scene does the back
  /// key (Escape) ask to quit; elsewhere the press is left to whatever pauses or closes a panel.
  static void SetMainMenuBare(bool bare) { mainMenuBare_ = bare; }
  static bool BackKeyQuits();

  /// The scenes where the back key quits.
  static constexpr int kConsentSceneIndex = 0;
  static constexpr const char* kMenuScene = "Menu";

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  static inline bool mainMenuBare_ = false;
  static inline bool hasPlayerClass_ = false;
  static inline bool hasActivity_ = false;
};

}  // namespace borl

template <>
struct engine::EnumNames<borl::ADType> {
  using T = borl::ADType;
  static constexpr std::string_view kType = "ADType";
  static constexpr engine::EnumEntry<T> kEntries[] = {
      {T::AD_Screen_MainUI, "AD_Screen_MainUI"},
      {T::AD_Screen_Lose, "AD_Screen_Lose"},
      {T::AD_Screen_Pause, "AD_Screen_Pause"},
      {T::AD_Screen_Setting, "AD_Screen_Setting"},
      {T::AD_Screen_Play, "AD_Screen_Play"},
      {T::AD_Screen_Statistics, "AD_Screen_Statistics"},
      {T::AD_Screen_Achievement, "AD_Screen_Achievement"},
      {T::AD_Screen_Store, "AD_Screen_Store"},
      {T::AD_Screen_Win, "AD_Screen_Win"},
      {T::AD_QuitGame, "AD_QuitGame"},
      {T::AD_MoreGame, "AD_MoreGame"},
      {T::AD_Video, "AD_Video"},
      {T::AD_getSwitch, "AD_getSwitch"},
      {T::AD_Play, "AD_Play"},
      {T::AD_ReportEvent, "AD_ReportEvent"},
      {T::AD_Privacy, "AD_Privacy"},
  };
};
