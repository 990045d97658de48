// What one run of the server is told: where its store lives, which address it listens on and which it tells
// clients to reach the gate on, its two ports, the login password, and the few limits that bound what a client
// can make it hold. The error codes it answers with are here too, all in the range that fails a client's call.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace borl::server {

struct ServerConfig {
  static constexpr uint16_t kDefaultRealmPort = 10002;
  static constexpr uint16_t kDefaultGatePort = 10003;

  std::filesystem::path database;  // ":memory:" keeps nothing between runs
  std::string listen = "127.0.0.1";
  /// The address put into the gate's address for clients; empty means the address the client reached the realm on.
  std::string advertise;
  uint16_t realmPort = kDefaultRealmPort;  // 0 lets the system choose
  uint16_t gatePort = kDefaultGatePort;
  std::string password;
  /// How long a link may stay without logging in: the realm's links always, the gate's until their login.
  std::chrono::steady_clock::duration loginWindow = std::chrono::seconds(30);
  /// How long a gate key handed out by the realm stays good.
  std::chrono::steady_clock::duration keyLifetime = std::chrono::seconds(60);
  /// Bytes that may wait to be written to one client before the server gives that client up.
  size_t maxQueuedBytes = size_t{8} << 20;
  /// Threads that do the links' socket work; the server's state stays on the one logic thread.
  int networkThreads = 4;
};

/// Codes of the `Error` field; each fails the client's call.
namespace ErrorCode {
inline constexpr int32_t kWrongPassword = 110001;
inline constexpr int32_t kNoDevice = 110002;
inline constexpr int32_t kBadKey = 110003;
inline constexpr int32_t kMatchRefused = 110004;
inline constexpr int32_t kUnsupported = 110005;
inline constexpr int32_t kServerFault = 110006;
}  // namespace ErrorCode

/// Bounds on what a client can make the server hold or send, chosen so that every list fits one frame even when
/// each card in it carries the longest name.
namespace Limits {
inline constexpr int kPartyMembers = 8;
inline constexpr int kIdols = 100;  // accounts one account may follow
inline constexpr int kFans = 200;   // accounts that may follow one account
inline constexpr int kSearchResults = 50;
inline constexpr int kNearby = 50;
inline constexpr int kClearRows = 100;
inline constexpr int kPartyClearRows = 30;
inline constexpr int kRandomInvites = 20;
inline constexpr size_t kNameBytes = 48;
inline constexpr size_t kWordsBytes = 600;
inline constexpr size_t kFeedbackBytes = 4000;
}  // namespace Limits

}  // namespace borl::server
