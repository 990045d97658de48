/*
 * Takes the current activity from the player class and hands it, with the object name, to the
 * bridge class's "bind". The class is returned once that call has come back without throwing, so a
 * caller holding a value knows the binding was made.
 */
#include "platform/location/DeviceBridge.h"

#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "platform/sdk/SDK.h"

namespace borl {

std::optional<engine::PhoneClass> DeviceBridge::Bind(const std::string& objectName) {
  try {
    auto& bridge = engine::Runtime::Current().Service<engine::PhoneBridge>();
    // Tested before a class is opened, so running off a phone ends quietly instead of logging a
    // warning.
    if (!bridge.HasSide()) return std::nullopt;  // not on a phone: nothing to bind
    engine::PhoneValue activity = bridge.OpenClass(SDK::kPlayerClass).CallStatic("currentActivity");
    if (!activity.IsActivity()) return std::nullopt;
    engine::PhoneClass device = bridge.OpenClass(kClassName);
    device.CallStatic("bind", {activity, objectName});
    return device;
  } catch (const std::exception& e) {
    engine::log::Warn("[OaidSDKBridge] init sdk fail: {}", e.what());
    return std::nullopt;
  }
}

}  // namespace borl
