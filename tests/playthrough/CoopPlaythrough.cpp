// Three players together through the real server: a borl-server on loopback ports of the system's choosing and
// three whole games, each in a process of its own. They log in from the menu; the first opens its room and
// recruits, the two others accept the invitation, the first starts, and all three play one match on the same
// island, see each other walk, and see one of them swing a sword and put on boots.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "support/ChildProcess.h"

namespace borl {
namespace {

using test::ChildProcess;
using namespace std::chrono_literals;

constexpr const char* kPassword = "coop-playthrough";
constexpr int kPlayers = 3;
// Real time for one command of a peer: the longest is a match's loading, paced at the wall clock.
constexpr auto kCommandWait = 120s;
constexpr auto kServerReady = 10s;
// Seconds of game time, as the peers count them.
constexpr const char* kInviteSeconds = "20";
constexpr const char* kPartySeconds = "20";
constexpr const char* kIntoTheMatch = "60";
constexpr const char* kEveryoneThere = "30";
// How long a peer walks, and how far its body must have moved on the others' screens after it.
constexpr const char* kWalkSeconds = "1.5";
constexpr float kSeenToMove = 1.0f;
// What one player swings and wears, on which armour slot, and how long the others may take to see it.
constexpr const char* kSword = "Zelkium Sword";
constexpr const char* kBoots = "Steel Boots";
constexpr const char* kFeet = "3";
constexpr const char* kSeeSeconds = "5";
// The others see a walk after the relay has carried a few position updates.
constexpr const char* kSettle = "wait 1";

/// One game: a borl-peer process that answers each command line with one line.
class Peer {
 public:
  explicit Peer(const std::string& realm) : process_("borl-peer", {realm}, {{"BORL_PASSWORD", kPassword}}) {}

  void Send(const std::string& command) {
    last_ = command;
    process_.WriteLine(command);
  }
  std::string Answer() {
    std::optional<std::string> line = process_.ReadLine(kCommandWait);
    return line ? *line : "fail no answer to \"" + last_ + "\"";
  }
  std::string Ask(const std::string& command) {
    Send(command);
    return Answer();
  }
  /// Leaves, and the exit status: not 0 when the game's engine caught an exception.
  std::optional<int> Quit() {
    Send("quit");
    return process_.Wait(kCommandWait / 4);
  }

 private:
  ChildProcess process_;
  std::string last_;
};

/// What a peer reports of its match.
struct Seen {
  std::string digest;
  int me = -1;
  std::map<int, glm::vec3> bodies;
};

std::optional<Seen> ParseState(const std::string& line) {
  std::istringstream words(line);
  std::string ok;
  Seen seen;
  if (!(words >> ok >> seen.digest >> seen.me) || ok != "ok") return std::nullopt;
  std::string body;
  std::regex shape(R"((-?\d+):(-?[\d.]+),(-?[\d.]+),(-?[\d.]+))");
  while (words >> body) {
    std::smatch match;
    if (!std::regex_match(body, match, shape)) return std::nullopt;
    seen.bodies[std::stoi(match[1].str())] =
        glm::vec3(std::stof(match[2].str()), std::stof(match[3].str()), std::stof(match[4].str()));
  }
  return seen;
}

/// The server and the games of one play-through.
struct Table {
  std::unique_ptr<ChildProcess> server;
  std::string realm;
  std::vector<std::unique_ptr<Peer>> peers;

  /// Starts the server and tells where its realm listens; empty when it never said.
  bool StartServer() {
    server = std::make_unique<ChildProcess>(
        "borl-server", std::vector<std::string>{"--db", ":memory:", "--realm-port", "0", "--gate-port", "0"},
        std::vector<std::pair<std::string, std::string>>{{"BORL_PASSWORD", kPassword}});
    std::optional<std::string> ready = server->ReadLine(kServerReady);
    std::smatch match;
    if (!ready || !std::regex_match(*ready, match, std::regex(R"(realm (\S+) gate (\S+))"))) return false;
    realm = match[1].str();
    return true;
  }

  /// Sends `command` to every peer at once, so that they work side by side, and expects "ok" of each.
  void All(const std::string& command) {
    for (auto& peer : peers) peer->Send(command);
    for (size_t i = 0; i < peers.size(); ++i) EXPECT_EQ(peers[i]->Answer(), "ok") << "peer " << i << ": " << command;
  }

  std::vector<Seen> States() {
    std::vector<Seen> states;
    for (size_t i = 0; i < peers.size(); ++i) {
      std::string line = peers[i]->Ask("state");
      std::optional<Seen> seen = ParseState(line);
      EXPECT_TRUE(seen) << "peer " << i << ": " << line;
      states.push_back(seen.value_or(Seen{}));
    }
    return states;
  }
};

TEST(Playthrough, Coop) {
  Table table;
  ASSERT_TRUE(table.StartServer()) << "the server never said where it listens";
  auto& peers = table.peers;
  for (int i = 0; i < kPlayers; ++i) peers.push_back(std::make_unique<Peer>(table.realm));
  table.All("menu");
  ASSERT_FALSE(HasFailure()) << "not every game reached its menu";
  std::vector<std::string> accounts;
  for (auto& peer : peers) {
    std::string answer = peer->Ask("login");
    ASSERT_TRUE(answer.starts_with("ok ")) << answer;
    accounts.push_back(answer.substr(3));
  }
  EXPECT_NE(accounts[0], accounts[1]) << "each data folder is an account of its own";
  EXPECT_NE(accounts[1], accounts[2]);

  Peer& host = *peers[0];
  ASSERT_EQ(host.Ask("click 联机"), "ok");
  ASSERT_EQ(host.Ask("until 5 招募"), "ok") << "the room opens with its recruitment button";
  ASSERT_EQ(host.Ask("click 招募"), "ok");
  for (int i = 1; i < kPlayers; ++i) {
    ASSERT_EQ(peers[i]->Ask(std::string("until ") + kInviteSeconds + " 组队邀请"), "ok")
        << "peer " << i << " got no invitation";
    ASSERT_EQ(peers[i]->Ask("click 接受"), "ok");
  }
  table.All(std::string("party 3 ") + kPartySeconds);
  ASSERT_FALSE(HasFailure()) << "the party never had all three";

  ASSERT_EQ(host.Ask("click 开始游戏"), "ok");
  table.All(std::string("playing ") + kIntoTheMatch);
  ASSERT_FALSE(HasFailure()) << "not every peer reached the match";
  table.All(std::string("players 3 ") + kEveryoneThere);
  ASSERT_FALSE(HasFailure()) << "not every peer knows all three players";

  // The loading cover fades before the players take the controls.
  table.All("wait 3");
  std::vector<Seen> before = table.States();
  ASSERT_EQ(before.size(), static_cast<size_t>(kPlayers));
  for (int i = 1; i < kPlayers; ++i) EXPECT_EQ(before[i].digest, before[0].digest) << "peer " << i << "'s island";
  EXPECT_NE(before[0].me, before[1].me);
  EXPECT_NE(before[1].me, before[2].me);
  EXPECT_NE(before[0].me, before[2].me);

  // Each walks in turn; the two others see its body move.
  for (int walker = 0; walker < kPlayers; ++walker) {
    std::vector<Seen> start = table.States();
    ASSERT_EQ(peers[walker]->Ask(std::string("walk ") + kWalkSeconds), "ok");
    for (auto& peer : peers) ASSERT_EQ(peer->Ask(kSettle), "ok");
    std::vector<Seen> after = table.States();
    int id = start[walker].me;
    ASSERT_TRUE(start[walker].bodies.contains(id) && after[walker].bodies.contains(id));
    float walked = glm::distance(start[walker].bodies[id], after[walker].bodies[id]);
    EXPECT_GT(walked, kSeenToMove) << "peer " << walker << " walks on its own screen";
    for (int watcher = 0; watcher < kPlayers; ++watcher) {
      if (watcher == walker) continue;
      ASSERT_TRUE(start[watcher].bodies.contains(id) && after[watcher].bodies.contains(id))
          << "peer " << watcher << " has no body for player " << id;
      float seen = glm::distance(start[watcher].bodies[id], after[watcher].bodies[id]);
      EXPECT_GT(seen, kSeenToMove) << "peer " << watcher << " sees player " << id << " walk";
      EXPECT_LT(glm::distance(after[watcher].bodies[id], after[walker].bodies[id]), kSeenToMove)
          << "peer " << watcher << " sees player " << id << " where it stands";
    }
  }

  // One swings a sword and puts on boots; the two others see the swing and the boots on its avatar.
  const int smith = 1;
  const std::string id = std::to_string(before[smith].me);
  ASSERT_EQ(peers[smith]->Ask(std::string("give 1 ") + kSword), "ok");
  ASSERT_EQ(peers[smith]->Ask(std::string("hold ") + kSword), "ok");
  for (int watcher : {0, 2}) peers[watcher]->Send("sees-swing " + id + " " + kSeeSeconds);
  ASSERT_EQ(peers[smith]->Ask("swing"), "ok");
  for (int watcher : {0, 2}) EXPECT_EQ(peers[watcher]->Answer(), "ok") << "peer " << watcher << " sees the swing";
  ASSERT_EQ(peers[smith]->Ask(std::string("give 1 ") + kBoots), "ok");
  ASSERT_EQ(peers[smith]->Ask(std::string("wear ") + kFeet + " " + kBoots), "ok");
  for (int watcher : {0, 2}) {
    EXPECT_EQ(peers[watcher]->Ask("sees-armour " + id + " " + kFeet + " " + kSeeSeconds + " " + kBoots), "ok")
        << "peer " << watcher << " sees the boots";
  }

  for (size_t i = 0; i < peers.size(); ++i) EXPECT_EQ(peers[i]->Quit(), 0) << "peer " << i << " caught exceptions";
}

}  // namespace
}  // namespace borl
