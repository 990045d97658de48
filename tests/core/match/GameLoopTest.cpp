// The host's loop of days and nights: the mob cap, the night table's weights, boss nights in rotation, the wave
// checks that send mobs at a living player at night, spots that cannot be found, and clients sent away for
// their silence.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "content/mobs/MobTemplates.h"
#include "content/scenes/match/MatchNights.h"
#include "content/world/WorldLayers.h"
#include "core/match/DayCycle.h"
#include "core/match/GameLoop.h"
#include "core/match/MatchTest.h"
#include "engine/assets/AssetPaths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "net/server/Player.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

using Mode = GameSettings::GameMode;
using Difficulty = GameSettings::Difficulty;

// HostLoop seats these two accounts after account 0, so the tests reach them as slots 1 and 2
// through Server::PlayerOf.
constexpr uint64_t kClient = 11;
constexpr uint64_t kOther = 12;

// Each test runs this peer as the host with a real MobManager, MobSpawner and GameLoop. Only the
// ground ray is replaced, so mobs find a place without any terrain.
class GameLoopTest : public test::MatchTest {
 public:
  void SetUp() override {
    MatchTest::SetUp();
    WorldLayers::Name();
    // The counter is static and outlives a test, so it is set back before the first mob of each
    // one.
    MobManager::mobId = 0;
    engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
    engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
    // The tests compare a mob's type by pointer, so both types are looked up in the spawner's own
    // list and not in a second MobTypes() result.
    goblin = content::FindMobType(MobSpawner::Instance->allMobs, "Goblin");
    wolf = content::FindMobType(MobSpawner::Instance->allMobs, "Wolf");
    // A fatal failure in SetUp keeps the test body from running, so HostLoop never fills its
    // tables with a null type.
    ASSERT_NE(goblin, nullptr);
    ASSERT_NE(wolf, nullptr);
  }

  /// The hub and a loop whose spawn rays always find flat ground at height 0, hosted by this peer.
  GameLoop& HostLoop(Mode mode = Mode::Survival, Difficulty difficulty = Difficulty::Normal) {
    SeatLobby({0, kClient, kOther}).StartGame(false);
    BecomeHost();
    GameManager::gameSettings.gameMode = mode;
    GameManager::gameSettings.difficulty = difficulty;
    // A match with settings: the hub does not start a test match of its own.
    GameManager::hasSettings = true;
    Hub();
    engine::Object::Instantiate([this](engine::Object& root) {
      auto& loop = root.Add<GameLoop>();
      // A row starts with its type, its first day and the day it reaches full weight. The goblin
      // begins on day 0 and the wolf on day 1, so a wave on day 0 can hold goblins only.
      loop.mobs = {{goblin, 0, 2, 1, 0}, {wolf, 1, 4, 1, 0}};
      loop.bosses = {goblin, wolf};
      // The lambda reads groundMissing at each cast, so a test can take the ground away after the
      // loop is built.
      loop.spawnRay = [this](glm::vec3 from, float) -> std::optional<glm::vec3> {
        ++rays;
        if (groundMissing) return std::nullopt;
        return glm::vec3(from.x, 0, from.z);
      };
    });
    return *GameLoop::Instance;
  }

  /// A player object of `id` at `at`, alive unless told otherwise.
  void AddPlayer(int32_t id, glm::vec3 at = glm::vec3(0), bool dead = false) {
    auto& object = engine::Object::Create("Player" + std::to_string(id));
    object.transform().SetPosition(at);
    auto& record = object.Add<PlayerManager>();
    record.id = id;
    record.dead = dead;
    // A later player with the same id takes over the entry; the earlier object is not destroyed
    // here.
    GameManager::players[id] = object;
  }

  static std::vector<Mob*> LiveMobs() {
    std::vector<Mob*> out;
    // An entry can outlast its mob, so references that no longer resolve are left out of the
    // count.
    for (auto& [id, ref] : MobManager::Instance->mobs) {
      if (Mob* mob = ref.TryGet()) out.push_back(mob);
    }
    return out;
  }

  const MobType* goblin = nullptr;
  const MobType* wolf = nullptr;
  int rays = 0;
  bool groundMissing = false;
};

TEST_F(GameLoopTest, MobCapGrowsWithDayPlayersAndDifficulty) {
  struct Case {
    const char* what;
    Mode mode;
    Difficulty difficulty;
    int players;
    int32_t day;
    bool bossNight;
    int32_t cap;
  };
  const Case cases[] = {
      {"Normal, 2 players, day 3", Mode::Survival, Difficulty::Normal, 2, 3, false, 8},
      {"Normal, 1 player, day 0", Mode::Survival, Difficulty::Normal, 1, 0, false, 4},
      {"Gamer, 6 players, day 2", Mode::Survival, Difficulty::Gamer, 6, 2, false, 10},
      {"the first boss night keeps a third", Mode::Survival, Difficulty::Normal, 2, 4, true, 3},
      {"Versus, day 3, 3 alive", Mode::Versus, Difficulty::Normal, 3, 3, false, 4},
  };
  GameLoop& loop = HostLoop();
  for (const Case& c : cases) {
    // The cases share one loop, so the player map is refilled with ids from 0 for each row, and
    // every other input of the row is written again before the cap is computed.
    GameManager::players.clear();
    for (int i = 0; i < c.players; ++i) AddPlayer(i);
    GameManager::gameSettings.gameMode = c.mode;
    GameManager::gameSettings.difficulty = c.difficulty;
    loop.currentDay = c.day;
    loop.bossNight = c.bossNight;
    loop.FindMobCap();
    EXPECT_EQ(GameLoop::currentMobCap, c.cap) << c.what;
  }
  // The absolute cap holds over every day.
  loop.maxMobCap = 5;
  // Two players on day 3 already reach 8 in the table above, so day 30 runs well past the limit of
  // 5. The mode must go back to Survival first, because the last row left it at Versus, where day
  // 3 gave only 4.
  loop.currentDay = 30;
  loop.bossNight = false;
  GameManager::gameSettings.gameMode = Mode::Survival;
  loop.FindMobCap();
  EXPECT_EQ(GameLoop::currentMobCap, 5);
}

TEST_F(GameLoopTest, WeightsRampFromTheFirstDayToThePeak) {
  GameLoop& loop = HostLoop();
  loop.mobs = {{goblin, 0, 0, 3, 0}, {wolf, 2, 5, 1, 0}};
  EXPECT_FLOAT_EQ(loop.CalculateSpawnWeights(1), 1);  // only the first row has begun, at its span's full share
  EXPECT_FLOAT_EQ(loop.mobs[1].currentWeight, 0);
  // Both ends of the span count as days: from 2 to 5 there are four, so day 2 gives 1/4, day 3
  // gives 2/4 and day 5 gives 4/4. Day 9 stays at 1.
  const std::pair<int32_t, float> ramp[] = {{2, 0.25f}, {3, 0.5f}, {5, 1}, {9, 1}};
  for (auto [day, weight] : ramp) {
    EXPECT_FLOAT_EQ(loop.CalculateSpawnWeights(day), 1 + weight) << "day " << day;
    EXPECT_FLOAT_EQ(loop.mobs[1].currentWeight, weight) << "day " << day;
  }
  // A pick never lands on a row that has not begun.
  loop.currentDay = 1;
  loop.totalWeight = loop.CalculateSpawnWeights(1);
  // The ramp ended on day 9 with this row at 1; the pick below needs it at 0, as for a row that
  // starts on day 2.
  loop.mobs[1].currentWeight = 0;
  // A single pick could be the goblin by luck, so it is repeated.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(loop.SelectMobToSpawn(false), goblin);
}

TEST_F(GameLoopTest, BossNightsComeOnTheirDaysInRotationWithoutRepeats) {
  GameLoop& loop = HostLoop();
  AddPlayer(0, glm::vec3(10, 0, 10));
  std::vector<const MobType*> met;
  std::vector<int32_t> bossDays;
  for (int32_t day = 0; day <= 12; ++day) {
    // NewDay takes effect only while somebody is alive, which is why a living player was added
    // first.
    loop.NewDay(day);
    ASSERT_EQ(loop.currentDay, day);
    // StartNight leaves the waves to a delayed check and no time passes here, so a mob that
    // appears between the two counts is the boss.
    size_t before = LiveMobs().size();
    loop.StartNight();
    if (LiveMobs().size() > before) {
      bossDays.push_back(day);
      Mob* boss = LiveMobs().back();
      EXPECT_EQ(boss->bossType, Mob::BossType::BossNight);
      EXPECT_FLOAT_EQ(boss->bossMultiplier, 1.0f);  // 0.85 + 0.15 for one player alive
      met.push_back(boss->mobType);
      EXPECT_EQ(loop.bossNight, day == 4) << "only the first boss night thins the night, day " << day;
      // Removing the boss at once brings the count back down, so the next night's comparison
      // starts afresh and back() is that night's boss.
      boss->GetObject().DestroyImmediate();
    }
  }
  EXPECT_EQ(bossDays, (std::vector<int32_t>{4, 8, 12}));
  // The first two bosses are the two of the table, in some order; the third begins a new rotation.
  ASSERT_EQ(met.size(), 3u);
  EXPECT_NE(met[0], met[1]);
  // The order of the two is left open; only the third boss may repeat one of them.
  EXPECT_EQ(std::set<const MobType*>(met.begin(), met.begin() + 2), (std::set<const MobType*>{goblin, wolf}));
}

TEST_F(GameLoopTest, NobodyAliveHoldsTheDayAndSummonsNoBoss) {
  GameLoop& loop = HostLoop();
  AddPlayer(0, glm::vec3(0), true);
  loop.NewDay(0);
  // The loop's day is still -1, its value before any day has begun, because the call was turned
  // down.
  EXPECT_EQ(loop.currentDay, -1);
  // Day 4 is a boss day, set by hand since NewDay refuses; what withholds the boss is then the
  // dead player and not the date.
  loop.currentDay = 4;
  loop.StartBoss(*goblin);
  EXPECT_TRUE(LiveMobs().empty());
  // The wave chain keeps going without a living player, and spawns nothing.
  DayCycle::SetTime(0.7f);
  GameManager::state = GameManager::GameState::Playing;
  loop.CheckMobSpawns();
  EXPECT_TRUE(loop.IsInvoking(&GameLoop::CheckMobSpawns));
  EXPECT_TRUE(LiveMobs().empty());
}

TEST_F(GameLoopTest, WavesComeAtNightAroundALivingPlayerUnderTheCap) {
  GameLoop& loop = HostLoop();
  // Home lies about 108 from the origin, where the dead player stands, so the distance check below
  // tells around whom the wave came.
  const glm::vec3 home(100, 0, -40);
  AddPlayer(0, home);
  AddPlayer(1, glm::vec3(0), true);
  GameManager::state = GameManager::GameState::Playing;
  loop.NewDay(0);
  ASSERT_EQ(GameLoop::currentMobCap, 4);  // Normal, 2 in the lobby, day 0

  DayCycle::SetTime(0.3f);
  loop.CheckMobSpawns();
  EXPECT_TRUE(LiveMobs().empty()) << "no wave by day";

  DayCycle::SetTime(0.6f);
  // The checks are called directly without waiting for their delay. Twenty are more than a cap of
  // 4 needs, so the surplus ones show that spawning stops there.
  for (int check = 0; check < 20; ++check) loop.CheckMobSpawns();
  std::vector<Mob*> wave = LiveMobs();
  EXPECT_EQ(static_cast<int32_t>(wave.size()), GameLoop::currentMobCap) << "the waves fill the cap and stop";
  for (Mob* mob : wave) {
    EXPECT_EQ(mob->mobType, goblin) << "only the first row has begun on day 0";
    EXPECT_EQ(mob->bossType, Mob::BossType::None);
    glm::vec3 at = mob->transform().Position();
    // Height is left out because the ray sets it; the small allowance is for float rounding.
    EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(home.x, home.z)), GameLoop::kSpawnRadius + 0.01f);
  }
}

TEST_F(GameLoopTest, MissedSpotsSkipAWaveMobAndPutABossAtItsPlayer) {
  GameLoop& loop = HostLoop();
  const glm::vec3 home(30, 5, 30);
  AddPlayer(0, home);
  GameManager::state = GameManager::GameState::Playing;
  loop.NewDay(0);
  groundMissing = true;
  DayCycle::SetTime(0.6f);
  loop.CheckMobSpawns();
  EXPECT_TRUE(LiveMobs().empty()) << "no mob at the world's origin";
  // The count shows that the wave did search and gave up after its tries, and was not simply
  // empty.
  EXPECT_GE(rays, GameLoop::kSpawnTries);
  loop.StartBoss(*wolf);
  ASSERT_EQ(LiveMobs().size(), 1u);
  // Home is at height 5 while the test's ray answers 0, so a match in all three axes means the
  // player's own position was used.
  EXPECT_LT(glm::distance(LiveMobs()[0]->transform().Position(), home), 0.01f);
}

TEST_F(GameLoopTest, WaveChecksStopInCreativeAndOnlineAndEachNewDayCancelsTheChain) {
  GameLoop& loop = HostLoop();
  AddPlayer(0);
  GameManager::state = GameManager::GameState::Playing;
  loop.NewDay(0);
  loop.StartNight();
  EXPECT_TRUE(loop.IsInvoking(&GameLoop::CheckMobSpawns));
  loop.NewDay(1);
  EXPECT_FALSE(loop.IsInvoking(&GameLoop::CheckMobSpawns));

  ServerGameConfig::ins().mRemoteMode = true;
  loop.CheckMobSpawns();
  EXPECT_FALSE(loop.IsInvoking(&GameLoop::CheckMobSpawns));
  // The online switch goes back before the mode changes, so the next check is stopped by Creative
  // alone.
  ServerGameConfig::ins().mRemoteMode = false;
  GameManager::gameSettings.gameMode = Mode::Creative;
  loop.CheckMobSpawns();
  EXPECT_FALSE(loop.IsInvoking(&GameLoop::CheckMobSpawns));
}

TEST_F(GameLoopTest, TheHostsClockTurnsIntoDaysAndNights) {
  GameLoop& loop = HostLoop();
  AddPlayer(0);
  WatchClient(ServerPackets::newDay);
  GameManager::state = GameManager::GameState::Playing;
  // Two clocks are set throughout: the whole part of the total time gives the day, and the time of
  // day decides whether night has come.
  DayCycle::SetTotalTime(0);
  DayCycle::SetTime(0.1f);
  loop.DayLoop();
  EXPECT_EQ(loop.currentDay, 0);
  EXPECT_EQ(GameManager::instance->currentDay, 0);
  loop.DayLoop();
  EXPECT_FALSE(loop.nightStarted);
  DayCycle::SetTime(0.55f);
  loop.DayLoop();
  EXPECT_TRUE(loop.nightStarted);
  // A total of 1.01 is day 1, and a time of 0.01 is its morning, so the same step must also clear
  // nightStarted.
  DayCycle::SetTotalTime(1.01f);
  DayCycle::SetTime(0.01f);
  loop.DayLoop();
  EXPECT_EQ(loop.currentDay, 1);
  EXPECT_EQ(GameManager::instance->currentDay, 1);
  EXPECT_FALSE(loop.nightStarted);
  // The host applies the day itself and tells the others; its own client hears nothing of it.
  EXPECT_EQ(Handled(ServerPackets::newDay), 0u);
  EXPECT_EQ(Server::PlayerOf(1)->stats["Day"], 1);
}

TEST_F(GameLoopTest, SilentClientsAreSentAwayOneACheck) {
  GameLoop& loop = HostLoop();
  GameManager::state = GameManager::GameState::Playing;
  loop.StartLoop();
  // The lines below dereference both slots, so a missing client has to end the test here.
  ASSERT_TRUE(Server::PlayerOf(1) && Server::PlayerOf(2));
  auto now = static_cast<float>(engine::Time::Now());
  Server::PlayerOf(0)->lastPingTime = now - 1000;  // the host itself is never timed out
  Server::PlayerOf(1)->lastPingTime = now - 57;
  Server::PlayerOf(2)->lastPingTime = now - 57;
  // The first check comes within these 2.1 seconds, when the silence is at most 57 + 2.1 = 59.1
  // seconds and still under the minute.
  Advance(2.1f);
  EXPECT_TRUE(Server::PlayerOf(1) && Server::PlayerOf(2)) << "a minute of silence is allowed";
  Server::PlayerOf(1)->lastPingTime = now - 61;
  Server::PlayerOf(2)->lastPingTime = now - 61;
  Advance(2);
  EXPECT_TRUE(Server::PlayerOf(0));
  // Each negation is 1 for an empty slot, so the sum counts those sent away without fixing which
  // client goes first.
  EXPECT_EQ(!Server::PlayerOf(1) + !Server::PlayerOf(2), 1) << "one client a check";
  Advance(2);
  EXPECT_FALSE(Server::PlayerOf(1));
  EXPECT_FALSE(Server::PlayerOf(2));
  EXPECT_TRUE(Logged("Kicking player: "));
}

TEST_F(GameLoopTest, ThePingsKeepAClientIn) {
  GameLoop& loop = HostLoop();
  loop.StartLoop();
  // Forty steps of 2 seconds make 80, past the minute allowed; slot 1 pings after every step and
  // slot 2 never does.
  for (int i = 0; i < 40; ++i) {
    Advance(2);
    Server::PlayerOf(1)->PingPlayer();
  }
  EXPECT_TRUE(Server::PlayerOf(1));
  EXPECT_FALSE(Server::PlayerOf(2));
}

TEST(NightTable, TheShippedTableNamesMobsOfTheMobTableSortedByTheirFirstDay) {
  auto table = content::NightTable::Load(engine::assets::AssetPaths::Root() / "tables" / "nights.json");
  // front() on an empty table would be undefined, so the test has to stop here.
  ASSERT_FALSE(table.waves.empty());
  EXPECT_EQ(table.waves.front().dayStart, 0) << "the first night has its mobs";
  std::vector<MobType> types = MobTable::Get().All();
  for (const auto& row : table.waves) {
    const MobType* type = content::FindMobType(types, row.mob);
    ASSERT_NE(type, nullptr) << row.mob;
    EXPECT_NE(type->behaviour, MobType::MobBehaviour::Neutral) << row.mob << " would not fight";
  }
  // The lookup disregards letter case and spaces, so a loosely written name in the table still
  // finds its type.
  EXPECT_EQ(content::FindMobType(types, "g OBLIN"), content::FindMobType(types, "Goblin"));
}

}  // namespace
}  // namespace borl
