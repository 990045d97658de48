// One adapter described as data: its class and object name, its network and format, the bridge class on the
// phone's side, the bridge calls of each step with their arguments, its log texts, and what each callback of the
// phone's side raises. Every adapter runs the same steps (AdAdapter) over its row; a family's file holds only
// its rows and what its network does in its own way.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdEnums.h"
#include "engine/system/Log.h"
#include "engine/system/PhoneBridge.h"

namespace borl {

/// An argument of a bridge call that is filled in from the adapter at call time.
enum class AdArg { Activity, AppId, Placement, UserId, Debug };

/// An argument of a bridge call: one filled in from the adapter, or a fixed value.
struct AdBridgeArg {
  AdBridgeArg(AdArg from) : from(from) {}  // NOLINT(google-explicit-constructor)
  template <class V>
  requires std::constructible_from<engine::PhoneValue, V> AdBridgeArg(V value)
      : fixed(std::move(value)) {}  // NOLINT(google-explicit-constructor)

  std::optional<AdArg> from;
  engine::PhoneValue fixed;
};

struct AdBridgeCall {
  std::string method;
  std::vector<AdBridgeArg> args;
  /// Made only in a development build (the network's own debug switch).
  bool developmentOnly = false;
};

/// A configured id with its built-in value, which a launch setting may replace.
struct AdDefaultId {
  std::string setting;
  std::string value;
};

/// A log line. "{name}" stands for the adapter's object name and "{text}" for the phone's text.
struct AdLogLine {
  std::string text;
  engine::LogLevel level = engine::LogLevel::Info;
  /// Written in every build; otherwise only while the adapter logs its network's callbacks (m_IsDebug).
  bool always = false;
};

/// The adapter's own log texts. "{name}" stands for the object's name; a failure's message follows the error
/// texts. An empty text writes nothing.
struct AdLogTexts {
  std::string bridgeMissing = "[{name}] init sdk fail.";
  std::string initError = "{name} init error: ";
  engine::LogLevel initErrorLevel = engine::LogLevel::Error;
  /// Before the start's steps, after reading the activity, after opening the bridge and after binding, with
  /// "000" to "333" appended.
  std::string initTrace;
  std::string posIdLine;
  std::string loadLine;
  std::string loadError = "{name}ADLoad Error: ";
  std::string showLine;
  std::string showError = "{name} ADShow Error:";
  /// Every build: the show call's answer, "True" or "False".
  bool showAnswer = false;
  std::string cachedError = "{name}[HasCachedAll] error: ";
  std::string closeError = "{name} ADClose Error:";

  /// The texts of the networks whose bridge errors all start with the adapter's own tag.
  static AdLogTexts Tagged(std::string bridgeMissing, const std::string& tag) {
    AdLogTexts logs;
    logs.bridgeMissing = std::move(bridgeMissing);
    logs.initError = tag + " init error: ";
    logs.loadLine = tag + " loadAd";
    logs.loadError = tag + " ADLoad Error: ";
    logs.showLine = "{name} loadAd";
    logs.showError = tag + " ADShow Error:";
    logs.cachedError = tag + " HasCached Error:";
    return logs;
  }
};

/// Nothing stands for a callback that only logs.
enum class AdEvent { Nothing, Shown, Closed, Completed, LoadFailed, Loaded, Clicked, Skipped };

struct AdCallbackRow {
  std::string name;
  AdEvent event = AdEvent::Nothing;
  /// The message text given with the event.
  std::string message;
  /// The phone's text follows `message` in the event.
  bool passText = false;
  /// Raise the event's trigger; a callback that only counts as completion leaves it out.
  bool raise = true;
  /// Closed: ask for the reward when the ad had completed, and clear the completion.
  bool reward = false;
  /// Closed: clear the completion without asking for a reward.
  bool clears = false;
  /// Also does what the completion callback does (a skip that pays).
  bool completes = false;
  /// Marks an ad as ready, for adapters that keep readiness themselves.
  bool arms = false;
  /// Unset: "from android/ios, " and the callback's name while the adapter logs callbacks, except for a load
  /// failure, which logs nothing.
  std::optional<AdLogLine> log;
};

/// The callbacks of a rewarded video on the networks that name them `prefix` + "Loaded", "Show", "Click",
/// "Closed" (which pays for a completed video), "Complete", "ShowFail" and "Failed", each writing the debug line
/// that `debug` makes of its text.
inline std::vector<AdCallbackRow> RewardVideoCallbacks(const std::string& prefix,
                                                       AdLogLine (*debug)(const std::string& text)) {
  using E = AdEvent;
  return {
      {.name = prefix + "Loaded", .log = debug("Reward LoadOk Msg:{text}")},
      {.name = prefix + "Show", .event = E::Shown, .message = "ADVIDEO_SHOW", .log = debug("Reward VideoShow")},
      {.name = prefix + "Click", .log = debug("Reward VideoClicked")},
      {.name = prefix + "Closed",
       .event = E::Closed,
       .message = "ADVIDEO_CLOSE",
       .reward = true,
       .log = debug("ADVideoClose")},
      {.name = prefix + "Complete",
       .event = E::Completed,
       .message = "ADVideoComplete",
       .log = debug("Reward VideoComplete")},
      {.name = prefix + "ShowFail", .log = AdLogLine{}},
      {.name = prefix + "Failed", .event = E::LoadFailed, .message = "ADVideoLoadFail", .log = AdLogLine{}},
  };
}

struct AdAdapterRow {
  std::string className;
  EADSDKType type = EADSDKType::None;
  EADStyle style = EADStyle::None;
  /// Empty: the adapter talks to no bridge.
  std::string bridgeClass;
  AdDefaultId appKey;
  AdDefaultId posId;
  /// The creation hook names the object after the class (an object made by code bears that name already).
  bool renamesObject = true;
  /// The start stops without an activity; otherwise the bridge receives nothing in its place.
  bool needsActivity = true;
  std::vector<AdBridgeCall> init;
  std::optional<AdBridgeCall> load;
  std::optional<AdBridgeCall> show;
  std::optional<AdBridgeCall> cached;
  std::optional<AdBridgeCall> close;
  /// ADShow clears the completion first (the base step).
  bool showClearsCompletion = true;
  /// ADShow asks whether an ad is ready and, when none is, starts a fresh load for this user and answers false.
  std::optional<std::string> showLoadsFor;
  /// Failures of the load and show calls reach the caller instead of being logged.
  bool errorsReachCaller = false;
  /// The show call answers nothing; the adapter answers true once it returned.
  bool showAnswersTrue = false;
  /// Readiness is the adapter's own flag, not a question to the bridge.
  bool keepsReadiness = false;
  /// A load with attempts left marks an ad as ready (the network loads and shows in one call).
  bool loadArms = false;
  AdLogTexts logs;
  std::vector<AdCallbackRow> callbacks;
};

}  // namespace borl
