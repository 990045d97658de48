/*
 * Two method tables play one store login each, reading the wanted result from the launch settings
 * at every login and reporting it by message, while the call itself returns nothing. The first
 * learns its listener in "initSDK", which must come before the login; the second has a fixed
 * listener and needs no start. The factories return plain MethodTable pointers, so the concrete
 * classes stay private to this code.
 */
#include "standins/StandInStoreAccounts.h"

#include <fmt/format.h>

#include <string>

#include "engine/scene/Runtime.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"

namespace borl::standins {

using engine::PhoneArgs;
using engine::PhoneValue;

namespace {

constexpr const char* kHwListener = "HuaWeiAccount";

class TapAccount : public MethodTable {
 public:
  TapAccount() : MethodTable(StandInStoreAccounts::kTapClass) {
    Add("initSDK", [this](PhoneArgs args) {
      // Read only so that an argument of the wrong kind throws; the text is not kept.
      Arg(args, 1).AsText();
      listener_ = Arg(args, 2).AsText();
      return PhoneValue();
    });
    Add("taptapLoginOnly", [this](PhoneArgs) {
      // An empty name given to "initSDK" counts as not started as well.
      if (listener_.empty()) throw engine::PhoneError("the store account was not started");
      const auto& config = engine::LaunchConfig::Get();
      auto& runtime = engine::Runtime::Current();
      long long code = config.Int(StandInStoreAccounts::kTapLoginSetting, 0);
      // Cancelling has a message of its own; other non-zero codes share the error message, so -2
      // arrives as "error -2".
      if (code == -1) {
        runtime.SendMessage(listener_, "TapLoginCancle", "cancelled");
      } else if (code != 0) {
        runtime.SendMessage(listener_, "TapLoginError", fmt::format("error {}", code));
      } else {
        runtime.SendMessage(
            listener_, "TapLoginSuccess",
            config.String(StandInStoreAccounts::kTapOpenIdSetting, StandInStoreAccounts::kDefaultOpenId));
        // The real-name code follows a successful login only, after the account id; with no
        // setting it is "0".
        runtime.SendMessage(listener_, "TapAntiAddiction_LoginResult",
                            std::to_string(config.Int(StandInStoreAccounts::kTapRealNameSetting, 0)));
      }
      return PhoneValue();
    });
  }

 private:
  std::string listener_;
};

class HwAccount : public MethodTable {
 public:
  HwAccount() : MethodTable(StandInStoreAccounts::kHwClass) {
    Add("enableDebug", [](PhoneArgs args) {
      Arg(args, 0).AsBool();
      return PhoneValue();
    });
    Add("silentSignInByHwId", [](PhoneArgs) {
      long long code = engine::LaunchConfig::Get().Int(StandInStoreAccounts::kHwLoginSetting, 0);
      auto& runtime = engine::Runtime::Current();
      if (code == 0) {
        runtime.SendMessage(kHwListener, "LoginSuccess");
      } else {
        // A setting of 7 gives the text "sign-in failed with 7".
        runtime.SendMessage(kHwListener, "LoginFail", fmt::format("sign-in failed with {}", code));
      }
      return PhoneValue();
    });
  }
};

}  // namespace

std::unique_ptr<MethodTable> StandInStoreAccounts::Tap() {
  return std::make_unique<TapAccount>();
}

std::unique_ptr<MethodTable> StandInStoreAccounts::Huawei() {
  return std::make_unique<HwAccount>();
}

}  // namespace borl::standins
