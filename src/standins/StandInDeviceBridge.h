// The phone's device bridge, stood in for on the desktop: the location lookup answers with the position set
// in the launch settings ("standins.location.latitude" and ".longitude"), and without one the location
// service is off, as on a phone where the player has not enabled it. The device identifier is the setting
// "standins.device.id", empty by default, so that the game falls back to its own identifier.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "standins/MethodTable.h"

namespace borl::standins {

class StandInDeviceBridge final : public MethodTable {
 public:
  static constexpr const char* kClassName = "com.jxa.oaidsdk.OaidSDKBridge";
  static constexpr const char* kLatitudeSetting = "standins.location.latitude";
  static constexpr const char* kLongitudeSetting = "standins.location.longitude";
  static constexpr const char* kDeviceIdSetting = "standins.device.id";
  static constexpr const char* kSdkSetting = "standins.device.sdk";

  StandInDeviceBridge();

  /// The position of the settings, when both numbers are set and in range.
  static std::optional<std::pair<double, double>> Position();

 private:
  /// Tells the engine's location service whether the player has it on.
  static void ShowServiceState();

  std::string listener_;
};

}  // namespace borl::standins
