// One adapter described as data: its class and object name, its network and format, the bridge class on the
// phone's side, the bridge calls of each step with their arguments, and what each callback of the phone's side
// raises. Every adapter runs the same steps (AdAdapter) over its row; a family's file holds only its rows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/AdEnums.h"

namespace borl {

/// An argument of a bridge call, filled in from the adapter at call time.
enum class AdArg { Activity, AppId, AppName, Placement, UserId, Two, EmptyText, Debug };

struct AdBridgeCall {
  std::string method;
  std::vector<AdArg> args;
  /// Made only in a development build (the network's own debug switch).
  bool developmentOnly = false;
};

enum class AdEvent { Shown, Closed, Completed, LoadFailed, Loaded, Clicked, Skipped };

struct AdCallbackRow {
  std::string name;
  AdEvent event;
  /// The message text given with the event.
  std::string message;
  /// The event carries the phone's text instead of `message`.
  bool passText = false;
  /// Raise the event's trigger; a callback that only counts as completion leaves it out.
  bool raise = true;
  /// Closed: ask for the reward when the ad had completed.
  bool reward = false;
  /// Also does what a completion does (a skip that pays).
  bool completes = false;
};

struct AdAdapterRow {
  std::string className;
  EADSDKType type = EADSDKType::None;
  EADStyle style = EADStyle::None;
  std::string bridgeClass;
  /// The app name handed to the bridge when binding.
  std::string appName;
  /// Prefix of the adapter's log lines.
  std::string logTag;
  std::vector<AdBridgeCall> init;
  std::optional<AdBridgeCall> load;
  std::optional<AdBridgeCall> show;
  std::optional<AdBridgeCall> cached;
  std::optional<AdBridgeCall> close;
  /// ADShow clears the completion first (the base step).
  bool showClearsCompletion = true;
  /// Failures of the load and show calls reach the caller instead of being logged.
  bool errorsReachCaller = false;
  /// The show call answers nothing; the adapter answers true once it returned.
  bool showAnswersTrue = false;
  std::vector<AdCallbackRow> callbacks;
};

}  // namespace borl
