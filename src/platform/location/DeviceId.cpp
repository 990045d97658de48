/*
 * Answers questions about the device through the bridge class bound in OnStart. Until that binding
 * exists, or when it fails, `_mgrJC` is empty and each query takes its fallback. Failures of a
 * bridge call are logged here and do not reach the caller.
 */
#include "platform/location/DeviceId.h"

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/DeviceIdentifier.h"
#include "engine/system/Log.h"
#include "platform/location/DeviceBridge.h"

namespace borl {

void DeviceId::OnCreate() {
  ins = this;
  // Only a root object asks to survive scene loads; a child's lifetime follows its parent.
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
}

void DeviceId::OnDestroy(engine::DestroyReason) {
  // Cleared only when it still points here, so destroying an older instance does not unregister a
  // newer one.
  if (ins.TryGet() == this) ins.Reset();
}

void DeviceId::Init(const std::string& objectName) {
  _mgrJC = DeviceBridge::Bind(objectName);
}

std::string DeviceId::getDeviceId() {
  if (_mgrJC) {
    try {
      std::string id = _mgrJC->CallStatic("getDeviceId").AsText();
      // An empty answer falls through to the engine's identifier, just as an exception or a
      // missing binding does.
      if (!id.empty()) return id;
    } catch (const std::exception& e) {
      engine::log::Error("{}: getDeviceId {}", GetObject().Name(), e.what());
    }
  }
  return engine::DeviceIdentifier(engine::Runtime::Current()).Value();
}

int DeviceId::getAndroidSDKInt() {
  if (!_mgrJC) return 0;
  try {
    return _mgrJC->CallStatic("getAndroidSDKInt").AsInt();
  } catch (const std::exception& e) {
    engine::log::Error("{}: getAndroidSDKInt {}", GetObject().Name(), e.what());
    return 0;
  }
}

void DeviceId::EnableDebug() {
  if (!_mgrJC) return;
  try {
    _mgrJC->CallStatic("enableDebug", {true, true});
  } catch (const std::exception& e) {
    engine::log::Error("{}: enableDebug {}", GetObject().Name(), e.what());
  }
}

}  // namespace borl
