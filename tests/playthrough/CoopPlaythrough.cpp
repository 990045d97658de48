// Three players together through the real server: a borl-server on loopback ports of the system's choosing and
// three whole games, each in a process of its own. They log in from the menu; the first opens its room and
// recruits, the two others accept the invitation, the first starts, and all three play one match on the same
// island. They see each other walk, swing and wear armour; a tree that two of them fell gives its wood once; a
// door works for each of them in turn; a loot chest in use refuses a second player; what one says the others read;
// one dies and is revived at its grave, another at a respawn totem. After an autosave they all leave, come back in
// the same order to the saved game and find their bags as they were; last the host kicks a player by chat.
//
// Every wait is counted on the games' own clocks, which never run ahead of the wall clock and fall behind it on a
// loaded machine; the wall clock only guards against a game that stops answering.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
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
#include "support/EngineTest.h"
#include "support/PlaySeed.h"
#include "support/ServerProcess.h"
#include "ui/revive/UIMenuRevive.h"

namespace borl {
namespace {

using test::ChildProcess;
using test::PlaySeed;
using test::ServerProcess;
using namespace std::chrono_literals;

constexpr int kPlayers = 3;
// The names the players give themselves.
constexpr const char* kNames[kPlayers] = {"Ana", "Bo", "Cai"};
// Real time that one command of a peer may take before the test calls the peer hung.
constexpr auto kHung = 25min;
// Seconds of game time, as the peers count them.
constexpr const char* kInviteSeconds = "30";
constexpr const char* kPartySeconds = "30";
constexpr const char* kIntoTheMatch = "120";
constexpr const char* kEveryoneThere = "60";
constexpr const char* kSeeSeconds = "10";
// How long a peer walks, and how far its body must have moved on the others' screens after it.
constexpr const char* kWalkSeconds = "1.5";
constexpr float kSeenToMove = 1.0f;
// What one player swings and wears, and on which armour slot.
constexpr const char* kSword = "Zelkium Sword";
constexpr const char* kBoots = "Steel Boots";
constexpr const char* kFeet = "3";
// The felling: the axe, the most blows the two fellers strike together, and where its wood is looked for.
constexpr const char* kAxe = "Steel Axe";
constexpr int kMostBlows = 40;
constexpr const char* kWoodAround = "15";
// A grave waits at least half a minute before it takes a revive.
constexpr const char* kGraveWaits = "120";
constexpr float kRevivedNearGrave = 8;
// The bag that each player keeps over the saved game: this many pieces of iron ore, and more for the next.
constexpr const char* kKept = "Iron Ore";
constexpr int kKeptBase = 3;
// The online save slot of a room of three.
constexpr const char* kRoomSlot = "1003";
constexpr const char* kSaveSeconds = "240";

/// One game: a borl-peer process that answers each command line with one line.
class Peer {
 public:
  Peer(const std::string& realm, const std::filesystem::path& log)
      : log_(log),
        process_("borl-peer", {"--realm", realm},
                 {{"BORL_PASSWORD", ServerProcess::kPassword}, PlaySeed::NextGameEnvironment()}, log) {}

  void Send(const std::string& command) {
    last_ = command;
    process_.WriteLine(command);
  }
  std::string Answer() {
    std::optional<std::string> line = process_.ReadLine(kHung);
    return line ? *line : "fail no answer to \"" + last_ + "\"";
  }
  std::string Ask(const std::string& command) {
    Send(command);
    return Answer();
  }
  /// The rest of an "ok ..." answer; a failure of the test for any other.
  std::string Value(const std::string& command) {
    std::string answer = Ask(command);
    EXPECT_TRUE(answer.starts_with("ok ")) << command << ": " << answer << "\n" << LogTail();
    return answer.size() > 3 ? answer.substr(3) : std::string();
  }
  /// Leaves, and the exit status: not 0 when the game's engine caught an exception.
  std::optional<int> Quit() {
    Send("quit");
    return process_.Wait(1min);
  }
  /// The last lines the game logged, for a failure's message.
  std::string LogTail() const {
    std::ifstream in(log_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    constexpr size_t kLines = 30;
    std::string tail;
    for (size_t i = lines.size() > kLines ? lines.size() - kLines : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
    return tail;
  }

 private:
  std::filesystem::path log_;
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

glm::vec3 ParsePoint(const std::string& text) {
  std::istringstream words(text);
  glm::vec3 p(0);
  words >> p.x >> p.y >> p.z;
  return p;
}

/// The server and the games of one play-through.
class Table {
 public:
  Table() : server_(folder_.path() / "server") {
    for (int i = 0; i < kPlayers; ++i) {
      peers_.push_back(std::make_unique<Peer>(server_.Realm(), folder_.path() / ("peer" + std::to_string(i) + ".log")));
    }
  }

  Peer& operator[](size_t i) { return *peers_.at(i); }

  /// Sends `command` to every peer at once, so that they work side by side, and expects "ok" of each.
  void All(const std::string& command) {
    for (auto& peer : peers_) peer->Send(command);
    for (size_t i = 0; i < peers_.size(); ++i) {
      std::string answer = peers_[i]->Answer();
      EXPECT_EQ(answer, "ok") << "peer " << i << ": " << command << "\n" << peers_[i]->LogTail();
    }
  }

  /// Expects "ok" of one peer's command.
  void Ok(size_t i, const std::string& command) {
    std::string answer = peers_[i]->Ask(command);
    EXPECT_EQ(answer, "ok") << "peer " << i << ": " << command << "\n" << peers_[i]->LogTail();
  }

  std::vector<Seen> States() {
    std::vector<Seen> states;
    for (size_t i = 0; i < peers_.size(); ++i) {
      std::string line = peers_[i]->Ask("state");
      std::optional<Seen> seen = ParseState(line);
      EXPECT_TRUE(seen) << "peer " << i << ": " << line;
      states.push_back(seen.value_or(Seen{}));
    }
    return states;
  }

  /// From the menus: the host opens its room and recruits, the others accept in their order, the host starts,
  /// answering `load` to the question whether to continue a saved game when one is there. Every peer plays.
  void PlayTogether(const char* load = nullptr) {
    Ok(0, "click 联机");
    Ok(0, "until 10 招募");
    Ok(0, "click 招募");
    // The recruitment reaches both at once; they accept in their order, each once the one before is in.
    for (size_t i = 1; i < peers_.size(); ++i) Ok(i, std::string("until ") + kInviteSeconds + " 组队邀请");
    for (size_t i = 1; i < peers_.size(); ++i) {
      Ok(i, "click 接受");
      Ok(0, "party " + std::to_string(i + 1) + " " + kPartySeconds);
      if (::testing::Test::HasFailure()) return;
    }
    All(std::string("party ") + std::to_string(kPlayers) + " " + kPartySeconds);
    Ok(0, "click 开始游戏");
    if (load != nullptr) {
      Ok(0, "until 10 游戏进度");
      Ok(0, std::string("click ") + load);
    }
    All(std::string("playing ") + kIntoTheMatch);
    All(std::string("players ") + std::to_string(kPlayers) + " " + kEveryoneThere);
  }

 private:
  test::TempDir folder_;
  ServerProcess server_;
  std::vector<std::unique_ptr<Peer>> peers_;
};

/// Each walks in turn; the two others see its body move to where it stands.
void EachWalks(Table& table) {
  for (int walker = 0; walker < kPlayers; ++walker) {
    std::vector<Seen> start = table.States();
    table.Ok(walker, std::string("walk ") + kWalkSeconds);
    table.All("wait 1");
    std::vector<Seen> after = table.States();
    int id = start[walker].me;
    ASSERT_TRUE(start[walker].bodies.contains(id) && after[walker].bodies.contains(id));
    EXPECT_GT(glm::distance(start[walker].bodies[id], after[walker].bodies[id]), kSeenToMove)
        << "peer " << walker << " walks on its own screen";
    for (int watcher = 0; watcher < kPlayers; ++watcher) {
      if (watcher == walker) continue;
      ASSERT_TRUE(start[watcher].bodies.contains(id) && after[watcher].bodies.contains(id))
          << "peer " << watcher << " has no body for player " << id;
      EXPECT_GT(glm::distance(start[watcher].bodies[id], after[watcher].bodies[id]), kSeenToMove)
          << "peer " << watcher << " sees player " << id << " walk";
      EXPECT_LT(glm::distance(after[watcher].bodies[id], after[walker].bodies[id]), kSeenToMove)
          << "peer " << watcher << " sees player " << id << " where it stands";
    }
  }
}

TEST(Playthrough, Coop) {
  Table table;
  table.All("menu");
  ASSERT_FALSE(HasFailure()) << "not every game reached its menu";
  std::vector<std::string> accounts;
  for (int i = 0; i < kPlayers; ++i) {
    accounts.push_back(table[i].Value("login"));
    table.Ok(i, std::string("name ") + kNames[i]);
  }
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(accounts[0], accounts[1]) << "each data folder is an account of its own";
  EXPECT_NE(accounts[1], accounts[2]);

  table.PlayTogether();
  ASSERT_FALSE(HasFailure()) << "the three never played one match";

  // One island: what generation placed agrees on every peer.
  std::vector<std::string> islands;
  for (int i = 0; i < kPlayers; ++i) islands.push_back(table[i].Value("island"));
  EXPECT_EQ(islands[1], islands[0]) << "peer 1's island";
  EXPECT_EQ(islands[2], islands[0]) << "peer 2's island";
  std::vector<Seen> before = table.States();
  ASSERT_EQ(before.size(), static_cast<size_t>(kPlayers));
  EXPECT_NE(before[0].me, before[1].me);
  EXPECT_NE(before[1].me, before[2].me);
  EXPECT_NE(before[0].me, before[2].me);
  for (int i = 1; i < kPlayers; ++i) {
    EXPECT_EQ(before[i].digest, before[0].digest)
        << "peer " << i << "'s island now; moved on the host:" << table[0].Value("moved") << "\nmoved on peer " << i
        << ": " << table[i].Value("moved");
  }
  // The host sends the hostile mobs away, which empties their zones, so that the play is about the rest.
  table.Ok(0, "calm");
  std::vector<std::string> ids;
  std::vector<std::string> names;
  for (int i = 0; i < kPlayers; ++i) {
    std::string me = table[i].Value("me");
    size_t space = me.find(' ');
    ids.push_back(me.substr(0, space));
    names.push_back(space != std::string::npos ? me.substr(space + 1) : std::string());
    EXPECT_EQ(names[i], kNames[i]) << "peer " << i << " plays under its name";
  }
  ASSERT_FALSE(HasFailure());

  EachWalks(table);

  // One swings a sword and puts on boots; the two others see the swing and the boots on its avatar.
  table.Ok(1, std::string("give 1 ") + kSword);
  table.Ok(1, std::string("hold ") + kSword);
  for (int watcher : {0, 2}) table[watcher].Send("sees-swing " + ids[1] + " " + kSeeSeconds);
  table.Ok(1, "swing");
  for (int watcher : {0, 2}) EXPECT_EQ(table[watcher].Answer(), "ok") << "peer " << watcher << " sees the swing";
  table.Ok(1, std::string("give 1 ") + kBoots);
  table.Ok(1, std::string("wear ") + kFeet + " " + kBoots);
  for (int watcher : {0, 2}) {
    EXPECT_EQ(table[watcher].Ask("sees-armour " + ids[1] + " " + kFeet + " " + kSeeSeconds + " " + kBoots), "ok")
        << "peer " << watcher << " sees the boots";
  }

  // Two fell one tree together; it falls on every peer and its wood lies there once, for one of them to take.
  {
    std::istringstream found(table[0].Value("tree"));
    std::string tree;
    float x = 0;
    float z = 0;
    found >> tree >> x >> z;
    const std::string around = std::to_string(x) + " " + std::to_string(z) + " " + kWoodAround;
    for (int feller : {0, 1}) {
      table.Ok(feller, std::string("give 1 ") + kAxe);
      table.Ok(feller, std::string("hold ") + kAxe);
    }
    // Wood that lies about and wood in the bags, before and after: a feller who stands where it lands takes it
    // at once, so both count.
    std::vector<int> lyingBefore;
    std::vector<int> bagsBefore;
    for (int i = 0; i < kPlayers; ++i) {
      lyingBefore.push_back(std::stoi(table[i].Value("drops Wood " + around)));
      bagsBefore.push_back(std::stoi(table[i].Value("bag Wood")));
    }
    auto gained = [&] {
      int sum = 0;
      for (int i = 0; i < kPlayers; ++i) sum += std::stoi(table[i].Value("bag Wood")) - bagsBefore[i];
      return sum;
    };
    int blows = 0;
    bool fallen = false;
    while (!fallen && blows < kMostBlows) {
      for (int feller : {0, 1}) {
        fallen = fallen || table[feller].Value("chop " + tree) == "gone";
        ++blows;
      }
    }
    ASSERT_TRUE(fallen) << "the tree stands after " << blows << " blows";
    table.All("wait 2");
    for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(table[i].Value("exists " + tree), "0") << "peer " << i;
    std::vector<int> lying;
    for (int i = 0; i < kPlayers; ++i) {
      lying.push_back(std::stoi(table[i].Value("drops Wood " + around)) - lyingBefore[i]);
    }
    EXPECT_EQ(lying[1], lying[0]) << "peer 1 sees as much wood lying as the host";
    EXPECT_EQ(lying[2], lying[0]) << "peer 2 sees as much wood lying as the host";
    const int given = lying[0] + gained();
    EXPECT_GT(given, 0) << "the fallen tree gave wood";
    // The one who did not fell walks over all that lies there; then nothing is left for anybody.
    table.Ok(2, "gather " + around);
    table.All("wait 1");
    for (int i = 0; i < kPlayers; ++i) {
      EXPECT_EQ(std::stoi(table[i].Value("drops Wood " + around)), lyingBefore[i]) << "peer " << i << " sees it taken";
    }
    EXPECT_EQ(gained(), given) << "the bags hold what the tree gave, once";
    int otherBefore = std::stoi(table[0].Value("bag Wood"));
    table.Ok(0, "gather " + around);
    EXPECT_EQ(std::stoi(table[0].Value("bag Wood")), otherBefore) << "nothing is left for a second gatherer";
  }
  ASSERT_FALSE(HasFailure());

  // The host sets a doorway down; each player opens or shuts its door in turn, twice round, and every peer
  // sees each use.
  {
    table.Ok(0, "give 1 Wood Doorway");
    const std::string door = table[0].Value("build Wood Doorway");
    ASSERT_FALSE(HasFailure());
    table.All("wait 2");
    bool open = false;
    for (int round = 0; round < 2; ++round) {
      for (int user = 0; user < kPlayers; ++user) {
        table.Ok(user, "door " + door);
        open = !open;
        table.All("opened " + door + (open ? " 1 " : " 0 ") + kSeeSeconds);
        ASSERT_FALSE(HasFailure()) << "use " << round * kPlayers + user + 1 << " of the door, by peer " << user;
      }
    }
  }

  // A loot chest that one player has open refuses the second, and takes it once the first has closed it.
  {
    const std::string chest = table[1].Value("chest");
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(table[1].Value("use-chest " + chest), "open");
    table.All("wait 1");
    std::string refused = table[2].Value("use-chest " + chest);
    EXPECT_TRUE(refused.starts_with("refused") && refused.find("其他玩家正在使用") != std::string::npos) << refused;
    table.Ok(1, "close");
    table.All("wait 1");
    EXPECT_EQ(table[2].Value("use-chest " + chest), "open") << "the chest takes the next player once it is free";
    table.Ok(2, "close");
  }

  // What one says, the others read under its name.
  table.Ok(1, "say 大家好");
  for (int reader : {0, 2}) table.Ok(reader, std::string("until ") + kSeeSeconds + " " + names[1] + ": 大家好");

  // Player 1 dies; its grave lies on every island, and the host revives it there. Then player 2 dies, and the
  // host buys it back at a respawn totem.
  {
    // The dead one gives up at once on its revive screen rather than wait out its countdown: only then do the
    // others hear of the death.
    table.Ok(1, "say /kill");
    table.Ok(1, std::string("dead 1 ") + kSeeSeconds);
    table.Ok(1, std::string("until ") + kSeeSeconds + " " + UIMenuRevive::kGiveUp);
    table.Ok(1, std::string("click ") + UIMenuRevive::kGiveUp);
    table.All(std::string("graves 1 ") + kSeeSeconds);
    glm::vec3 grave = ParsePoint(table[0].Value(std::string("revive-grave ") + ids[1] + " " + kGraveWaits));
    table.Ok(1, std::string("dead 0 ") + kSeeSeconds);
    table.All(std::string("graves 0 ") + kSeeSeconds);
    glm::vec3 standing = ParsePoint(table[1].Value("where"));
    EXPECT_LT(glm::distance(standing, grave), kRevivedNearGrave) << "player 1 stands up at its grave";

    table.Ok(2, "say /kill");
    table.Ok(2, std::string("dead 1 ") + kSeeSeconds);
    table.Ok(2, std::string("until ") + kSeeSeconds + " " + UIMenuRevive::kGiveUp);
    table.Ok(2, std::string("click ") + UIMenuRevive::kGiveUp);
    table.Ok(0, "coins 5000");
    table.Ok(0, std::string("revive-totem ") + ids[2]);
    table.Ok(2, std::string("dead 0 ") + kSeeSeconds);
  }
  ASSERT_FALSE(HasFailure());

  // Each player's bag holds its own amount of ore; an autosave keeps them, everybody leaves and comes back in the
  // same order, and the saved game gives each its bag back.
  std::vector<int> kept;
  for (int i = 0; i < kPlayers; ++i) {
    kept.push_back(kKeptBase + i);
    table.Ok(i, "give " + std::to_string(kept[i]) + " " + kKept);
    kept[i] = std::stoi(table[i].Value(std::string("bag ") + kKept));
  }
  for (int i = 0; i < kPlayers; ++i) {
    EXPECT_EQ(table[0].Value(std::string("saved-bag ") + kRoomSlot + " " + ids[i] + " " + kSaveSeconds + " " +
                             std::to_string(kept[i]) + " " + kKept),
              std::to_string(kept[i]))
        << "the autosave holds player " << i << "'s bag";
  }
  ASSERT_FALSE(HasFailure());
  table.Ok(0, "press Escape");
  table.Ok(0, "click 离开");
  // The host is asked whether to end the room for everybody; its question takes presses once it has come in.
  table.Ok(0, "until 5 确定要离开吗");
  table.Ok(0, "wait 1");
  table.Ok(0, "click 确定");
  table.All(std::string("menu"));
  ASSERT_FALSE(HasFailure()) << "everybody is back in the menu";
  table.PlayTogether("确定");
  ASSERT_FALSE(HasFailure()) << "the three never came back to the saved game";
  for (int i = 0; i < kPlayers; ++i) {
    EXPECT_EQ(table[i].Value("me"), ids[i] + " " + names[i]) << "peer " << i << " has its seat again";
    EXPECT_EQ(table[i].Value(std::string("bag ") + kKept), std::to_string(kept[i])) << "peer " << i << "'s bag";
  }

  // The host kicks player 2 by chat: it is sent back to the menu, and the others play on. A member's kick does not
  // work.
  table.Ok(1, "say /kick " + names[0]);
  table.Ok(1, std::string("until ") + kSeeSeconds + " " + names[1] + ": Failed to kick player...");
  table.Ok(0, "say /kick " + names[2]);
  table.Ok(2, "menu");
  for (int i : {0, 1}) table.Ok(i, std::string("players 2 ") + kSeeSeconds);
  table.Ok(1, "playing 5");

  for (int i = 0; i < kPlayers; ++i) EXPECT_EQ(table[i].Quit(), 0) << "peer " << i << " caught exceptions";
}

}  // namespace
}  // namespace borl
