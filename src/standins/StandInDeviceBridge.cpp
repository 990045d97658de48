/*
 * Answers device calls from the launch settings, which are read again at each call. "bind" has to
 * come before a location request, since it stores the name of the object that the answer goes to.
 * A location request first refreshes the location service's on or off state, then sends the
 * position as a message; the call itself returns nothing.
 */
#include "standins/StandInDeviceBridge.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Runtime.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/LocationService.h"
#include "engine/system/Log.h"

namespace borl::standins {

using engine::PhoneArgs;
using engine::PhoneValue;

namespace {

constexpr double kLargestLatitude = 90;
constexpr double kLargestLongitude = 180;

}  // namespace

std::optional<std::pair<double, double>> StandInDeviceBridge::Position() {
  const auto& config = engine::LaunchConfig::Get();
  // One number alone counts as no position, without a warning.
  if (!config.Find(kLatitudeSetting) || !config.Find(kLongitudeSetting)) return std::nullopt;
  double latitude = config.Float(kLatitudeSetting, NAN);
  double longitude = config.Float(kLongitudeSetting, NAN);
  // The comparisons are negated so that NaN, the fallback, is refused too: NaN <= 90 is false,
  // just as 90.5 <= 90 is.
  if (!(std::abs(latitude) <= kLargestLatitude) || !(std::abs(longitude) <= kLargestLongitude)) {
    engine::log::Warn("stand-in location: {} and {} are no position", kLatitudeSetting, kLongitudeSetting);
    return std::nullopt;
  }
  return std::pair{latitude, longitude};
}

void StandInDeviceBridge::ShowServiceState() {
  // The state follows Position, so numbers out of range switch the service off just as unset ones
  // do.
  engine::Runtime::Current().Service<engine::LocationService>().SetEnabledByUser(Position().has_value());
}

StandInDeviceBridge::StandInDeviceBridge() : MethodTable(kClassName) {
  Add("bind", [this](PhoneArgs args) {
    // The listener is the second argument; the first is not read.
    listener_ = Arg(args, 1).AsText();
    ShowServiceState();
    return PhoneValue();
  });
  Add("enableDebug", [](PhoneArgs) { return PhoneValue(); });
  Add("getDeviceId", [](PhoneArgs) { return PhoneValue(engine::LaunchConfig::Get().String(kDeviceIdSetting)); });
  Add("getAndroidSDKInt",
      [](PhoneArgs) { return PhoneValue(static_cast<int>(engine::LaunchConfig::Get().Int(kSdkSetting, 0))); });
  Add("InitLocation", [](PhoneArgs) {
    ShowServiceState();
    return PhoneValue();
  });
  Add("beginGetLocation", [this](PhoneArgs) {
    ShowServiceState();
    auto position = Position();
    // Without a position the service is off and no answer comes, as on a phone without location.
    if (position && !listener_.empty()) {
      // Latitude comes first, with '#' between: 31.5 and 121.25 are sent as "31.5#121.25".
      engine::Runtime::Current().SendMessage(listener_, "OnLocationComplete",
                                             fmt::format("{}#{}", position->first, position->second));
    }
    return PhoneValue();
  });
  Add("openActivity", [](PhoneArgs args) {
    engine::log::Info("stand-in device: open {}", Arg(args, 0).AsText());
    return PhoneValue();
  });
  Add("showToast", [](PhoneArgs args) {
    engine::log::Info("stand-in device: toast {} {}", Arg(args, 0).AsText(), Arg(args, 1).AsText());
    return PhoneValue();
  });
}

}  // namespace borl::standins
