// A borl-server started beside a test on loopback ports of the system's choosing, with its store in a folder of
// the test's: the realm and gate addresses it announces once ready, and a restart on the same ports and store, as
// an operator who restarts the server gives the players' games the address they already know.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "support/ChildProcess.h"

namespace borl::test {

class ServerProcess {
 public:
  /// The login password that the server and the games of a test share.
  static constexpr const char* kPassword = "borl-test-password";

  /// Starts the server with its store in `folder`; throws std::runtime_error when it does not announce where it
  /// listens within `ready`.
  explicit ServerProcess(std::filesystem::path folder, std::chrono::milliseconds ready = std::chrono::seconds(20));

  /// "address:port" of the realm, which a game's `realm` setting names, and of the gate.
  const std::string& Realm() const { return realm_; }
  const std::string& Gate() const { return gate_; }
  /// The server's store, its SQLite file.
  std::filesystem::path StoreFile() const;
  /// Whether the process still runs.
  bool Running();

  /// Ends it with SIGTERM, as an operator stops it; its exit status, or none when it did not end within `wait`
  /// (then it is killed).
  std::optional<int> Stop(std::chrono::milliseconds wait = std::chrono::seconds(10));
  /// Kills it at once, as a crash does.
  void Kill();
  /// Starts it again on the ports it had and with the same store.
  void Restart();

 private:
  void Start(const std::string& realmPort, const std::string& gatePort);

  std::filesystem::path folder_;
  std::chrono::milliseconds ready_;
  std::unique_ptr<ChildProcess> process_;
  std::string realm_;
  std::string gate_;
};

}  // namespace borl::test
