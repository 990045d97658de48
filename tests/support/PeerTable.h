// A table of players for the play-throughs of several games: a real borl-server on loopback ports of the
// system's choosing, and borl-peer games beside it, each a whole game in a process of its own with a data
// folder of its own, driven one command line at a time. Games and the server can be killed, as a crash would end
// them, and started again where they were: a game from its data folder, the server on its ports with its store.
//
// Every wait is bounded: a peer counts its commands' limits in game seconds, and each answer is awaited for a
// generous stretch of wall time. Whatever runs is killed and reaped when the table goes.
#pragma once

#include <chrono>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/EngineTest.h"
#include "support/ServerProcess.h"

namespace borl::test {

/// One game: a borl-peer process that answers each command line with one line.
class Peer {
 public:
  /// Wall time allowed for one answer: the longest command is a match's loading on a loaded machine.
  static constexpr auto kAnswerWait = std::chrono::seconds(240);

  /// `log` takes the game's error stream; each command and its answer are added to `transcript`.
  /// `place` is "latitude,longitude" of the device's location, empty for a device without one.
  Peer(const std::string& realm, const std::filesystem::path& dataDir, const std::filesystem::path& log,
       std::vector<std::string>& transcript, const std::string& place = {});

  void Send(const std::string& command);
  /// The answer to the last command sent; "fail no answer ..." when none came in time or the game has ended.
  std::string Answer();
  std::string Ask(const std::string& command);
  /// Leaves, and the exit status: not 0 when the game's engine caught an exception.
  std::optional<int> Quit();
  /// Ends the game at once, with no word to anybody.
  void Kill();

 private:
  ChildProcess process_;
  std::vector<std::string>& transcript_;
  std::string last_;
};

class PeerTable {
 public:
  PeerTable();
  /// Kills and reaps what still runs; after a failed test, shows each game's commands and answers and the end
  /// of its log.
  ~PeerTable();

  /// Starts the server on ports of the system's choosing, with a store of its own; false when it never said
  /// where it listens.
  bool StartServer();
  void KillServer();
  /// Starts the server again on the ports it had, with the store it left.
  bool RestartServer();
  const std::string& Realm() const;
  /// The server's store, its SQLite file.
  std::filesystem::path ServerStore() const;

  /// Starts `count` more games, each with a fresh data folder.
  void AddPeers(int count);
  /// Starts one more game, with a fresh data folder, on a device whose location is "latitude,longitude".
  void AddPeerAt(const std::string& place);
  /// Game `i`; throws once it has been killed and not started again.
  Peer& peer(int i);
  /// Kills game `i` at once, with no word to anybody; its data folder stays.
  void Kill(int i);
  /// Starts game `i` again from its data folder: the same player on the same device.
  void Restart(int i);

  /// Plays game `i` to its menu and waits for its online login. At its first login the player has no name yet
  /// and the game asks for one: the player takes a random one.
  bool LogIn(int i);
  /// The account that game `i` logged in with last; empty before.
  const std::string& Account(int i) const { return accounts_.at(static_cast<size_t>(i)); }
  bool LogInAll();
  /// `master` opens the online room and recruits; each of `members` accepts the invitation; then every one of
  /// them sees the whole party.
  bool FormParty(int master, const std::vector<int>& members);

  /// Sends `command` to every running game at once, so that they work side by side, and expects "ok" of each.
  void All(const std::string& command);
  /// Every running game leaves; each must end cleanly.
  void QuitAll();

 private:
  std::filesystem::path LogOf(size_t i) const;
  void ShowLogs() const;

  TempDir folders_;
  std::unique_ptr<ServerProcess> server_;
  std::vector<std::unique_ptr<Peer>> peers_;
  std::vector<std::filesystem::path> dataDirs_;
  std::vector<std::string> places_;
  std::vector<std::string> accounts_;
  std::vector<bool> named_;
  // A deque, so that growing it leaves the games' references to their transcripts valid.
  std::deque<std::vector<std::string>> transcripts_;
};

}  // namespace borl::test
