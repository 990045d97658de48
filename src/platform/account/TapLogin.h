// The store account of channel 4: the bridge is started with the client id and the name of the object that
// receives its answers; a login is pending from LoginAccount until a cancel, an error or a decisive result of
// the real-name and age check, which hands the pending action the account id of the last success.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/system/PhoneBridge.h"

namespace borl {

class TapLogin {
 public:
  static constexpr const char* kClass = "com.jxa.taptapaccount.TapAccount";

  /// The results of a login, as the pending action receives them.
  enum class LoginResult { RealNameCancle = -3, Error = -2, Cancle = -1, OK = 0, RealNameOK = 1 };
  using Callback = std::function<void(LoginResult, const std::string&)>;

  static TapLogin ins;

  /// Set once the bridge has started.
  std::optional<engine::PhoneClass> tap;
  Callback callback;
  std::string OpenId;

  void InitSDK(const std::string& clientId, const std::string& objectName);
  /// Replaces the pending action; without a started bridge the login never starts.
  void LoginAccount(Callback onResult);

  void LoginSuccess(const std::string& message);
  void LoginCancle(const std::string& message);
  void LoginError(const std::string& message);
  /// `message` is the check's code as decimal text; text that is no integer is ignored.
  void TapAntiAddiction_LoginResult(const std::string& message);

 private:
  /// Calls the pending action, if any, and clears it.
  void Finish(LoginResult result, const std::string& text);
};

}  // namespace borl
