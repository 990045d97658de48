/*
 * Drives each game by writing a command line and reading one line back, and keeps what belongs to
 * a game in parallel lists that share one index. StartServer has to come before AddPeers, because
 * a game is given the server's realm address when it starts; LogIn and FormParty then play the
 * interface through scripted commands. A killed game leaves an empty slot, so the other indices
 * still hold and Restart can fill the slot from the stored folder and place. Unexpected answers
 * become non-fatal gtest failures.
 */
#include "support/PeerTable.h"

#include <gtest/gtest.h>

#include "engine/system/Log.h"
#include "support/PlaySeed.h"

#include <signal.h>

#include <cstdio>
#include <deque>
#include <fstream>
#include <stdexcept>
#include <utility>

namespace borl::test {
namespace {

using namespace std::chrono_literals;

constexpr size_t kLogLinesShown = 40;
constexpr auto kQuitWait = 60s;
// Game seconds, as the peers count them.
constexpr const char* kInviteSeconds = "30";
constexpr const char* kPartySeconds = "30";
constexpr const char* kRoomOpens = "15";

}  // namespace

// --- one game ---

Peer::Peer(const std::string& realm, const std::filesystem::path& dataDir, const std::filesystem::path& log,
           std::vector<std::string>& transcript, const std::string& place)
    : process_("borl-peer", {"--realm", realm, "--data", dataDir.string(), "--at", place},
               {{"BORL_PASSWORD", ServerProcess::kPassword}, PlaySeed::NextGameEnvironment()}, log),
      transcript_(transcript) {}

void Peer::Send(const std::string& command) {
  last_ = command;
  process_.WriteLine(command);
}

// Silence is turned into an answer too, so callers compare one string in either case: after
// "menu", no line gives `fail no answer to "menu"`. The transcript grows only here, so a command
// whose answer is not read, such as "quit", does not appear in it.
std::string Peer::Answer() {
  std::optional<std::string> line = process_.ReadLine(kAnswerWait);
  std::string answer = line ? *line : "fail no answer to \"" + last_ + "\"";
  transcript_.push_back(last_ + " -> " + answer);
  return answer;
}

std::string Peer::Ask(const std::string& command) {
  Send(command);
  return Answer();
}

std::optional<int> Peer::Quit() {
  Send("quit");
  return process_.Wait(kQuitWait);
}

void Peer::Kill() {
  process_.Signal(SIGKILL);
  process_.Wait(kQuitWait);
}

// --- the table ---

PeerTable::PeerTable() = default;

PeerTable::~PeerTable() {
  // The games first, so that none of them sees its server go.
  peers_.clear();
  server_.reset();
  // The temporary folder is a member, destroyed only after this body, so the logs are still on
  // disk here.
  if (testing::Test::HasFailure()) ShowLogs();
}

std::filesystem::path PeerTable::LogOf(size_t i) const {
  return folders_.path() / ("peer" + std::to_string(i) + ".log");
}

void PeerTable::ShowLogs() const {
  // Counts by data folders, since the destructor has already emptied the list of games.
  for (size_t i = 0; i < dataDirs_.size(); ++i) {
    std::ifstream in(dataDirs_[i] / engine::log::kFileName);
    std::deque<std::string> tail;
    for (std::string line; std::getline(in, line);) {
      tail.push_back(line);
      // A sliding window: the 41st line pushes out the first, so a long log never sits in memory
      // whole.
      if (tail.size() > kLogLinesShown) tail.pop_front();
    }
    std::fprintf(stderr, "--- peer %zu's commands ---\n", i);
    for (const auto& line : transcripts_[i]) std::fprintf(stderr, "%s\n", line.c_str());
    std::fprintf(stderr, "--- the end of peer %zu's log ---\n", i);
    for (const auto& line : tail) std::fprintf(stderr, "%s\n", line.c_str());
  }
}

bool PeerTable::StartServer() {
  try {
    server_ = std::make_unique<ServerProcess>(folders_.path() / "server");
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return false;
  }
  return true;
}

std::filesystem::path PeerTable::ServerStore() const {
  return server_->StoreFile();
}

void PeerTable::KillServer() {
  server_->Kill();
}

bool PeerTable::RestartServer() {
  // A copy, because the restart rewrites the string that Realm() refers to. Games hold the old
  // address, so coming back on another one counts as failure.
  std::string realm = server_->Realm();
  try {
    server_->Restart();
  } catch (const std::exception& e) {
    ADD_FAILURE() << e.what();
    return false;
  }
  return server_->Realm() == realm;
}

const std::string& PeerTable::Realm() const {
  return server_->Realm();
}

void PeerTable::AddPeers(int count) {
  for (int i = 0; i < count; ++i) AddPeerAt({});
}

void PeerTable::AddPeerAt(const std::string& place) {
  {
    std::filesystem::path dir = folders_.path() / ("peer" + std::to_string(peers_.size()));
    std::filesystem::create_directories(dir);
    dataDirs_.push_back(dir);
    accounts_.emplace_back();
    named_.push_back(false);
    places_.push_back(place);
    transcripts_.emplace_back();
    // Taken before the game is added, so it equals the new game's index and matches the entries
    // just appended to the other lists.
    size_t k = peers_.size();
    peers_.push_back(std::make_unique<Peer>(Realm(), dir, LogOf(k), transcripts_[k], place));
  }
}

Peer& PeerTable::peer(int i) {
  auto& p = peers_.at(static_cast<size_t>(i));
  if (!p) throw std::logic_error("peer " + std::to_string(i) + " has been killed");
  return *p;
}

void PeerTable::Kill(int i) {
  peer(i).Kill();
  // Emptied, not erased: erasing would shift the later games onto wrong folders, accounts and
  // transcripts.
  peers_.at(static_cast<size_t>(i)).reset();
}

void PeerTable::Restart(int i) {
  auto k = static_cast<size_t>(i);
  // The same transcript goes on, with this mark between the two runs.
  transcripts_.at(k).push_back("(started again)");
  peers_.at(k) = std::make_unique<Peer>(Realm(), dataDirs_.at(k), LogOf(k), transcripts_.at(k), places_.at(k));
}

bool PeerTable::LogIn(int i) {
  std::string menu = peer(i).Ask("menu");
  EXPECT_EQ(menu, "ok") << "peer " << i;
  std::string login = peer(i).Ask("login");
  EXPECT_TRUE(login.starts_with("ok ")) << "peer " << i << ": " << login;
  if (!login.starts_with("ok ")) return false;
  // Drops the "ok " prefix: "ok 17" stores "17".
  accounts_.at(static_cast<size_t>(i)) = login.substr(3);
  // The flag outlives Kill and Restart, as the data folder does, so a game started again is not
  // taken through the naming panel twice.
  if (!named_.at(static_cast<size_t>(i))) {
    for (const char* step : {"until 30 个人资料", "click 随机", "click 确定", "gone 10 个人资料"}) {
      std::string answer = peer(i).Ask(step);
      EXPECT_EQ(answer, "ok") << "peer " << i << " names its player: " << step;
      if (answer != "ok") return false;
    }
    named_.at(static_cast<size_t>(i)) = true;
  }
  return menu == "ok";
}

bool PeerTable::LogInAll() {
  bool all = true;
  // LogIn stands left of && so that it runs for every game even after one has failed.
  for (size_t i = 0; i < peers_.size(); ++i) all = LogIn(static_cast<int>(i)) && all;
  return all;
}

bool PeerTable::FormParty(int master, const std::vector<int>& members) {
  auto expect = [](Peer& p, const std::string& command, const std::string& why) {
    std::string answer = p.Ask(command);
    EXPECT_EQ(answer, "ok") << why << " (" << command << ")";
    return answer == "ok";
  };
  Peer& m = peer(master);
  if (!expect(m, "click 联机", "the master opens the online room")) return false;
  if (!expect(m, std::string("until ") + kRoomOpens + " 招募", "the room opens with its recruitment")) return false;
  if (!expect(m, "click 招募", "the master recruits")) return false;
  // Members are taken in the order given; the first one that is not invited or cannot accept ends
  // the attempt.
  for (int i : members) {
    std::string who = "member " + std::to_string(i);
    if (!expect(peer(i), std::string("until ") + kInviteSeconds + " 组队邀请", who + " is invited")) return false;
    if (!expect(peer(i), "click 接受", who + " accepts")) return false;
  }
  // The master counts too: two members make the command "party 3 30".
  std::string size = std::to_string(members.size() + 1);
  bool whole = true;
  // The call comes before `whole`, so each member is still asked after another has failed and the
  // report names everyone who misses the party.
  for (int i : members) whole = expect(peer(i), "party " + size + " " + kPartySeconds, "the whole party") && whole;
  whole = expect(m, "party " + size + " " + kPartySeconds, "the master sees the whole party") && whole;
  return whole;
}

void PeerTable::All(const std::string& command) {
  std::vector<size_t> running;
  for (size_t i = 0; i < peers_.size(); ++i) {
    if (!peers_[i]) continue;
    peers_[i]->Send(command);
    running.push_back(i);
  }
  // Answers are read only after every command has gone out; reading inside the first loop would
  // make the games work one after another. Indices are kept because killed games leave gaps.
  for (size_t i : running) EXPECT_EQ(peers_[i]->Answer(), "ok") << "peer " << i << ": " << command;
}

void PeerTable::QuitAll() {
  for (size_t i = 0; i < peers_.size(); ++i) {
    if (!peers_[i]) continue;
    // An empty status, from a game that did not end in time, is not equal to 0 and fails as well.
    EXPECT_EQ(peers_[i]->Quit(), 0) << "peer " << i << " caught exceptions or never ended";
  }
}

}  // namespace borl::test
