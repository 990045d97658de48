// The game-center SDK's account record and the game-side callbacks of its login and exit prompts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace borl::Xiaomi::GameSDK {

struct MiAccountInfo {
  std::int64_t uid = 0;
  std::string sessionId;
  std::string nikename;

  /// The record of an account as the SDK reports it: a JSON object with uid, sessionId and nikename. An empty
  /// text or null is an absent account and gives nullopt; anything else that is not such an object throws
  /// engine::JsonError.
  static std::optional<MiAccountInfo> parse(const std::string& account);

  template <class A>
  void Fields(A& a) {
    a("uid", uid);
    a("sessionId", sessionId);
    a("nikename", nikename);
  }
};

class IMiSDKLoginCallback {
 public:
  virtual ~IMiSDKLoginCallback() = default;
  /// `code` 0 is a successful login.
  virtual void FinishLoginProcess(int code, const std::optional<MiAccountInfo>& account) = 0;
};

class IMiSDKExitCallback {
 public:
  virtual ~IMiSDKExitCallback() = default;
  virtual void OnExit(int code) = 0;
};

}  // namespace borl::Xiaomi::GameSDK
