// The stand-in of the channel's game-center SDK: consent is noted, a login answers with an account from the
// launch settings, and the exit prompt answers with the player's choice. Answers go to the listener object
// named in the call and arrive on a later frame.
#pragma once

#include "standins/MethodTable.h"

namespace borl::standins {

class StandInGameCenter : public MethodTable {
 public:
  static constexpr const char* kClassName = "com.xiaomi.gamecenter.sdk.MiCommplatform";
  /// The login's result code (0 success), the account's id and nickname, and the exit prompt's code
  /// (10001 quit).
  static constexpr const char* kLoginCodeSetting = "standins.login.code";
  static constexpr const char* kUidSetting = "standins.login.uid";
  static constexpr const char* kNameSetting = "standins.login.name";
  static constexpr const char* kExitCodeSetting = "standins.exit.code";
  static constexpr long long kDefaultUid = 10000001;
  static constexpr const char* kDefaultName = "岛民";
  static constexpr int kQuitCode = 10001;

  StandInGameCenter();
};

}  // namespace borl::standins
