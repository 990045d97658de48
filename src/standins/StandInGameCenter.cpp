/*
 * Answers login and exit calls with a message to the object named in the call's second argument,
 * carrying a text and a result code. Both codes are read from the launch settings at the time of
 * the call, so the outcome is fixed there and no prompt is shown.
 */
#include "standins/StandInGameCenter.h"

#include "engine/scene/Runtime.h"
#include "engine/system/JsonDocument.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"

namespace borl::standins {

using engine::PhoneArgs;
using engine::PhoneValue;

namespace {

constexpr const char* kInstance = "MiCommplatform";
constexpr const char* kSession = "stand-in-session";

std::string Account() {
  const auto& config = engine::LaunchConfig::Get();
  engine::JsonDocument account;
  engine::JsonValue root = account.Root();
  root.MakeObject();
  root.Member("uid").SetInteger(config.Int(StandInGameCenter::kUidSetting, StandInGameCenter::kDefaultUid));
  root.Member("sessionId").SetString(kSession);
  // Receivers must look for "nikename", spelled as here.
  root.Member("nikename").SetString(config.String(StandInGameCenter::kNameSetting, StandInGameCenter::kDefaultName));
  return account.ToString();
}

}  // namespace

StandInGameCenter::StandInGameCenter() : MethodTable(kClassName) {
  Add("getInstance", [](PhoneArgs) { return PhoneValue(kInstance); });
  Add("onUserAgreed", [](PhoneArgs) {
    engine::log::Info("stand-in game center: the user agreed");
    return PhoneValue();
  });
  Add("miLogin", [](PhoneArgs args) {
    std::string listener = Arg(args, 1).AsText();
    int code = static_cast<int>(engine::LaunchConfig::Get().Int(kLoginCodeSetting, 0));
    // Account data goes out with code 0 alone; a setting of 5 sends an empty text and the code 5.
    engine::Runtime::Current().SendMessage(listener, "finishLoginProcess", code == 0 ? Account() : "", code);
    return PhoneValue();
  });
  Add("miAppExit", [](PhoneArgs args) {
    std::string listener = Arg(args, 1).AsText();
    // Without the setting the exit counts as confirmed, and "onExit" gets 10001.
    int code = static_cast<int>(engine::LaunchConfig::Get().Int(kExitCodeSetting, kQuitCode));
    engine::Runtime::Current().SendMessage(listener, "onExit", "", code);
    return PhoneValue();
  });
}

}  // namespace borl::standins
