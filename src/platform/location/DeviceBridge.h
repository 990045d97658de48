// The phone's device bridge class that the location lookup and the device identifier share: bound once to the
// current activity with the name of the object that its later answers go to.
#pragma once

#include <optional>
#include <string>

#include "engine/system/PhoneBridge.h"

namespace borl {

class DeviceBridge {
 public:
  static constexpr const char* kClassName = "com.jxa.oaidsdk.OaidSDKBridge";

  /// Binds the bridge to the current activity for `objectName`; the bound class, or none when there is no
  /// activity or the phone fails (logged as a warning).
  static std::optional<engine::PhoneClass> Bind(const std::string& objectName);
};

}  // namespace borl
