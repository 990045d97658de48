/*
 * Runs one store login at a time over the phone bridge, with the answers coming back later as text
 * messages. InitSDK has to succeed before LoginAccount can reach the store. A success message
 * merely records the account id, while a cancel, an error or a decisive check code goes through
 * Finish, which releases the waiting action.
 */
#include "platform/account/TapLogin.h"

#include "engine/scene/Runtime.h"
#include "engine/system/InvariantText.h"
#include "engine/system/Log.h"
#include "platform/sdk/SDK.h"

namespace borl {

TapLogin TapLogin::ins;

void TapLogin::InitSDK(const std::string& clientId, const std::string& objectName) {
  try {
    auto& bridge = engine::Runtime::Current().Service<engine::PhoneBridge>();
    if (!bridge.HasSide()) return;
    engine::PhoneValue activity = bridge.OpenClass(SDK::kPlayerClass).CallStatic("currentActivity");
    if (!activity.IsActivity()) return;
    engine::PhoneClass account = bridge.OpenClass(kClass);
    account.CallStatic("initSDK", {activity, clientId, objectName});
    // Assigned last, so when opening the class or initSDK throws, `tap` keeps its earlier state.
    tap = account;
  } catch (const std::exception& e) {
    engine::log::Error("TapLogin:{}", e.what());
  }
}

void TapLogin::LoginAccount(Callback onResult) {
  // Stored before the call goes out, so an answer arriving during that call already finds its
  // action.
  callback = std::move(onResult);
  if (tap) tap->CallStatic("taptapLoginOnly");
}

void TapLogin::LoginSuccess(const std::string& message) {
  OpenId = message;
}

void TapLogin::LoginCancle(const std::string& message) {
  Finish(LoginResult::Cancle, message);
}

void TapLogin::LoginError(const std::string& message) {
  Finish(LoginResult::Error, message);
}

void TapLogin::TapAntiAddiction_LoginResult(const std::string& message) {
  std::optional<std::int64_t> code = engine::InvariantText::ParseInteger(message);
  if (!code) return;
  switch (*code) {
    case 0:
      engine::log::Info("Tap防沉迷登陆成功");
      Finish(LoginResult::RealNameOK, OpenId);
      break;
    case -2:
      engine::log::Info("Tap防沉迷未成年允许游戏弹窗");
      Finish(LoginResult::RealNameOK, OpenId);
      break;
    case -3:
      engine::log::Info("Tap防沉迷未成年玩家无法进行游戏");
      Finish(LoginResult::RealNameCancle, OpenId);
      break;
    case -4:
      engine::log::Info("Tap防沉迷实名认证过程中点击了关闭实名窗");
      Finish(LoginResult::RealNameCancle, OpenId);
      break;
    // Codes -5 and -1 log without calling Finish, so the action stays pending for a later answer.
    case -5:
      engine::log::Info("Tap防沉迷实名认证过程中点击了切换账号按钮");
      break;
    case -1:
      engine::log::Info("Tap防沉迷的登出");
      break;
    default:
      break;
  }
}

void TapLogin::Finish(LoginResult result, const std::string& text) {
  if (!callback) return;
  // Moved out and cleared before the call, so an action that starts another login from inside does
  // not have its new callback wiped afterwards.
  Callback pending = std::move(callback);
  callback = nullptr;
  pending(result, text);
}

}  // namespace borl
