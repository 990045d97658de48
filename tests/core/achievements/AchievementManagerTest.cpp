/*
 * Calls AchievementManager directly and reads what it counted from an in-memory store. The fixture
 * puts that store in the manager's static stats pointer, so the manager writes to it and the tests
 * look up statistics by name. No match is run: ends of matches, kills, pickups and days are passed
 * in as plain arguments.
 */
#include "core/achievements/AchievementManager.h"

#include <map>

#include "net/lobby/SteamManager.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

/// The client's store as the tests see it: statistics by name and the number of stores.
class FakeStats : public UserStats {
 public:
  // Tests set this to false to act as a missing client. The other methods ignore it, so any
  // holding back has to come from the manager.
  bool initialised = true;
  std::map<std::string, int> values;
  int stores = 0;
  bool Initialised() const override { return initialised; }
  void AddStat(const std::string& name, int amount) override { values[name] += amount; }
  int GetStat(const std::string& name) const override {
    auto it = values.find(name);
    return it == values.end() ? 0 : it->second;
  }
  void SetStat(const std::string& name, int value) override { values[name] = value; }
  void StoreStats() override { ++stores; }
  std::vector<PlatformAchievement> Achievements() const override { return {}; }
};

class AchievementManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    engine::Object::Create("Steam").Add<SteamManager>();
    manager = &engine::Object::Create("Achievements").Add<AchievementManager>();
    AchievementManager::stats = fake;
  }
  void TearDown() override {
    // The pointer is static and would otherwise keep this test's store alive into the next one.
    AchievementManager::stats.reset();
    test::EngineTest::TearDown();
  }
  std::shared_ptr<FakeStats> fake = std::make_shared<FakeStats>();
  AchievementManager* manager = nullptr;
};

using D = AchievementManager::Difficulty;

// Each end lists statistics that must be 1 and others that must stay 0; names in neither list are
// not checked. The pairs of cases bracket the conditions: Speedrunner counts on day 7 but not on
// day 9, and Dream Team counts for two players but not for three.
TEST_F(AchievementManagerTest, VictoriesCountByDayDifficultyAndPlayers) {
  struct Case {
    const char* what;
    AchievementManager::MatchEnd end;
    std::vector<const char*> counted;
    std::vector<const char*> notCounted;
  };
  const std::vector<Case> cases{
      {"gamer on day 9",
       {-3, 0, D::Gamer, 9, 3, true, true, false},
       {"WinsGamer", "GamerMove", "GamesWon"},
       {"Speedrunner", "NoPowerups"}},
      {"gamer on day 7", {-3, 0, D::Gamer, 7, 3, true, true, false}, {"WinsGamer", "GamerMove", "Speedrunner"}, {}},
      {"flawless easy",
       {-3, 0, D::Easy, 12, 1, false, false, true},
       {"WinsEasy", "NoPowerups", "Caveman"},
       {"Untouchable", "Borl"}},
      {"flawless normal of three",
       {-3, 0, D::Normal, 12, 3, false, false, false},
       {"WinsNormal"},
       {"Untouchable", "Dream Team", "The bois"}},
      {"flawless normal pair with the rock",
       {-3, 0, D::Normal, 12, 2, false, false, true},
       {"Dream Team", "Caveman", "Borl"},
       {}},
      {"a defeat", {-1, 0, D::Gamer, 3, 1, false, false, true}, {}, {"GamesWon", "WinsGamer", "Speedrunner"}},
      {"a versus victory", {-3, 1, D::Gamer, 3, 1, false, false, true}, {}, {"GamesWon", "Caveman"}},
  };
  for (const Case& c : cases) {
    // One store serves the whole table, so it is emptied before each case; otherwise GamesWon from
    // the first victory would still be there for the defeat.
    fake->values.clear();
    fake->stores = 0;
    manager->CheckGameOverAchievements(c.end);
    for (const char* name : c.counted) EXPECT_EQ(fake->GetStat(name), 1) << c.what << ": " << name;
    for (const char* name : c.notCounted) EXPECT_EQ(fake->GetStat(name), 0) << c.what << ": " << name;
    EXPECT_EQ(fake->stores, 1) << c.what << ": every end of a match stores";
  }
}

TEST_F(AchievementManagerTest, AMobCountsOnceAndTheFourBossesMakeFearless) {
  // The flag belongs to the mob and is passed by reference. The first call sets it, so the second
  // adds nothing and Kills stays at 1.
  bool counted = false;
  manager->AddKill(AchievementManager::kRanged, counted, true, "Cow");
  manager->AddKill(0, counted, true, "Cow");
  EXPECT_EQ(fake->GetStat("Kills"), 1);
  EXPECT_EQ(fake->GetStat("BowKills"), 1);
  EXPECT_EQ(fake->GetStat("BuffKills"), 1);
  EXPECT_EQ(fake->GetStat("Cow Kills"), 1);
  for (const char* boss : {"Old Boulder", "Thrag", "Guardian"}) {
    // Each boss is a separate mob and needs its own unset flag, or only the first would count.
    bool flag = false;
    manager->AddKill(0, flag, false, boss);
  }
  EXPECT_EQ(fake->GetStat("Fearless"), 0);
  bool chief = false;
  manager->AddKill(0, chief, false, "Chief");
  EXPECT_EQ(fake->GetStat("Fearless"), 1);
}

TEST_F(AchievementManagerTest, GemsLongestDayAndNoClient) {
  manager->gems = {1, 2, 3, 4, 5};
  // The callback answers whether an id is held. Here it denies only 3, so picking up gem 5 does
  // not complete the set.
  manager->PickupItem(5, [](int id) { return id != 3; });
  EXPECT_EQ(fake->GetStat("AllGems"), 0) << "a gem is missing";
  manager->PickupItem(5, [](int) { return true; });
  EXPECT_EQ(fake->GetStat("AllGems"), 1);
  manager->NewDay(8);
  // A shorter run must not lower the record: day 4 after day 8 leaves 8.
  manager->NewDay(4);
  EXPECT_EQ(fake->GetStat("Longest survived"), 8);

  fake->initialised = false;
  // Earlier calls may have stored already, so the count is compared with this value and not with
  // zero.
  int stores = fake->stores;
  manager->Jump();
  manager->CheckGameOverAchievements({-3, 0, D::Gamer, 3, 1, false, false, true});
  EXPECT_EQ(fake->GetStat("Jumps"), 0);
  EXPECT_EQ(fake->stores, stores) << "without the client nothing is counted or stored";
}

}  // namespace
}  // namespace borl
