// The server's secrets: the digest under which a device identifier is stored (the identifier itself never is),
// the comparison of the login password that takes the same time wherever the texts differ, and the gate keys
// that the realm hands out: random, never 0, used once and only for a short while.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace borl::server {

/// The SHA-256 digest of a device identifier, as 32 raw bytes.
std::string DeviceDigest(std::string_view deviceId);

/// Whether two secrets are equal, in a time that tells nothing of where they differ.
bool SameSecret(std::string_view a, std::string_view b);

/// A random value from the system's secure generator that is never 0.
int64_t RandomNonZero();

/// The keys of logins that passed the realm and have not reached the gate yet.
class GateKeys {
 public:
  using Clock = std::chrono::steady_clock;

  explicit GateKeys(Clock::duration lifetime) : lifetime_(lifetime) {}

  /// A new key for `account`, valid until `now` + the lifetime.
  int64_t Issue(int64_t account, Clock::time_point now);
  /// The account of `key`, which is then spent; none for an unknown, spent or expired key.
  std::optional<int64_t> Redeem(int64_t key, Clock::time_point now);
  size_t Pending() const { return keys_.size(); }

 private:
  struct Grant {
    int64_t account;
    Clock::time_point expires;
  };
  void DropExpired(Clock::time_point now);

  Clock::duration lifetime_;
  std::unordered_map<int64_t, Grant> keys_;
};

}  // namespace borl::server
