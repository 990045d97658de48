// The store account of channel 5: a silent sign-in, whose success stores the player's consent and loads the
// scene after the consent scene. The phone answers by the messages "LoginSuccess" and "LoginFail" to this
// component's object; a sign-in that sends neither counts as a success 2 seconds after it started, and a
// failure cancels that.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Runtime.h"
#include "engine/system/PhoneBridge.h"

namespace borl {

class HuaWeiAccount : public engine::Component {
 public:
  static constexpr const char* kClass = "com.jxa.hwaccount.HWAccount";
  static constexpr const char* kObjectName = "HuaWeiAccount";
  static constexpr int kChannel = 5;
  static constexpr float kSuccessDelay = 2;

  static inline engine::Ref<HuaWeiAccount> ins;

  std::optional<engine::PhoneClass> _huaweiAccount;
  bool m_IsDebug = false;
  bool isLogining = false;
  bool isLoginSuccess = false;

  void Login();
  void LoginSuccess();
  void LoginFail(const std::string& message);
  void QuitGame();
  void PlayerIsNotAdult() {}
  void InitSuccess() {}
  void DischargeRate() {}

 protected:
  void OnCreate() override;
};

}  // namespace borl
