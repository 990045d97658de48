// The device's advertising identifier from the device bridge, falling back to the engine's identifier of this
// installation when the bridge is not bound, fails or has none. One for the run, outside every scene.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/system/PhoneBridge.h"

namespace borl {

class DeviceId : public engine::Component {
 public:
  static inline engine::Ref<DeviceId> ins;

  std::optional<engine::PhoneClass> _mgrJC;

  /// Binds the device bridge for the object named `objectName`.
  void Init(const std::string& objectName);
  /// The bridge's identifier; the engine's when the bridge gives none.
  std::string getDeviceId();
  /// The phone's system version number; 0 when the bridge gives none.
  int getAndroidSDKInt();
  void EnableDebug();

 protected:
  void OnCreate() override;
  void OnStart() override { Init(GetObject().Name()); }
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
