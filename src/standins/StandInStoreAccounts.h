// The stand-ins of the two store accounts with a login of their own. Each answers by messages to the game's
// objects on a later frame; the result is a launch setting, and by default the login succeeds.
//
// The first store's bridge remembers the object named at its start and answers a login with the account id
// and then the real-name check's code. The second store's silent sign-in answers "LoginSuccess" or
// "LoginFail" to the object "HuaWeiAccount".
#pragma once

#include <memory>

#include "standins/MethodTable.h"

namespace borl::standins {

class StandInStoreAccounts {
 public:
  static constexpr const char* kTapClass = "com.jxa.taptapaccount.TapAccount";
  static constexpr const char* kHwClass = "com.jxa.hwaccount.HWAccount";
  /// 0 success, -1 cancelled, -2 failed.
  static constexpr const char* kTapLoginSetting = "standins.tap.login";
  /// The real-name check's code after a success: 0 allowed, -3 refused, and so on.
  static constexpr const char* kTapRealNameSetting = "standins.tap.realName";
  static constexpr const char* kTapOpenIdSetting = "standins.tap.openId";
  static constexpr const char* kDefaultOpenId = "tap-10000001";
  /// 0 success; any other code fails with that code in the message.
  static constexpr const char* kHwLoginSetting = "standins.hw.login";

  static std::unique_ptr<MethodTable> Tap();
  static std::unique_ptr<MethodTable> Huawei();
};

}  // namespace borl::standins
