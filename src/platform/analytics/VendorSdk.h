// A vendor's SDK as the app ships it: a class on the phone's side, called by method name. Every call is
// guarded: a missing class or a failure on that side is logged and the call has no effect, so an analytics
// service that is not there never stops the game.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/system/PhoneBridge.h"

namespace borl {

class VendorSdk {
 public:
  explicit VendorSdk(std::string className) : className_(std::move(className)) {}

  /// Returns whether the call reached the SDK.
  bool Call(std::string_view method, const std::vector<engine::PhoneValue>& args = {}) const;
  const std::string& ClassName() const { return className_; }

 private:
  std::string className_;
};

}  // namespace borl
