// A night on the island: the first day is announced, the sun sets, and the night's mobs come out of the dark
// around the player and make for it; the next sunrise is announced as the second day.
#include <gtest/gtest.h>

#include <set>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "core/match/DayCycle.h"
#include "core/match/GameLoop.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "net/client/LocalClient.h"
#include "player/vitals/PlayerStatus.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kToTheMenu = 20;
constexpr float kIntoTheMatch = 15;
// The day is skipped to its last minutes: the clock stands at dusk, and later at the end of the night.
constexpr float kDusk = 0.48f;
constexpr float kLateNight = 0.97f;
constexpr float kToTheNight = 30;
constexpr float kIntoTheNight = 30;
// Seconds a wave mob is given to close in on the player.
constexpr float kChase = 20;

std::set<int32_t> MobIds() {
  std::set<int32_t> ids;
  for (const auto& [id, ref] : MobManager::Instance->mobs) {
    if (ref) ids.insert(id);
  }
  return ids;
}

TEST(Playthrough, NightWaves) {
  // A new run from the main menu, as a player starts one: a local match, which has night waves.
  Playthrough play;
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.Play(1);
  play.Click("生存");
  if (play.Shows("开始游戏")) play.Click("开始游戏");
  ASSERT_TRUE(play.PlayUntil(
      [] { return GameManager::instance && GameManager::state == GameManager::GameState::Playing; }, kIntoTheMatch));
  ASSERT_TRUE(GameLoop::Instance);
  ASSERT_TRUE(PlayerStatus::Instance);
  // The test is of the night's mobs, not of surviving them.
  PlayerStatus::Instance->invincible = true;
  ASSERT_TRUE(play.PlayUntil([&] { return play.Shows("-第0天-"); }, 10))
      << "the first day is day 0; the loop is on day " << GameLoop::Instance->currentDay << ", host "
      << LocalClient::serverOwner << ", mode " << static_cast<int>(GameManager::gameSettings.gameMode) << ", alive "
      << GameManager::instance->GetPlayersAlive() << ", total " << DayCycle::GetTotalTime() << ", enabled "
      << GameLoop::Instance->Enabled();

  std::set<int32_t> daytime = MobIds();
  DayCycle::SetTime(kDusk);
  DayCycle::SetTotalTime(kDusk);
  play.Play(1);
  EXPECT_EQ(MobIds(), daytime) << "nothing comes by day";
  ASSERT_TRUE(play.PlayUntil([] { return DayCycle::GetTime() > 0.5f; }, kToTheNight));
  daytime = MobIds();
  auto nightMobs = [&] {
    for (int32_t id : MobIds()) {
      Mob* mob = MobManager::Instance->Find(id);
      if (daytime.count(id) == 0 && mob != nullptr && !mob->GetObject().CompareTag("DontCount")) return true;
    }
    return false;
  };
  ASSERT_TRUE(play.PlayUntil(nightMobs, kIntoTheNight))
      << "no night wave: day " << GameLoop::Instance->currentDay << ", night " << GameLoop::Instance->nightStarted
      << ", cap " << GameLoop::currentMobCap << ", active " << GameLoop::Instance->activeMobs << ", rows "
      << GameLoop::Instance->mobs.size() << ", time " << DayCycle::GetTime() << ", host " << LocalClient::serverOwner
      << ", checking " << GameLoop::Instance->IsInvoking(&GameLoop::CheckMobSpawns);

  engine::Object& body = GameManager::players.at(LocalClient::myId).Get();
  std::vector<Mob*> wave;
  for (int32_t id : MobIds()) {
    // A zone's mobs keep to their zone and are none of the night's.
    Mob* mob = MobManager::Instance->Find(id);
    if (daytime.count(id) == 0 && mob != nullptr && !mob->GetObject().CompareTag("DontCount")) wave.push_back(mob);
  }
  ASSERT_FALSE(wave.empty());
  for (Mob* mob : wave) {
    ASSERT_NE(mob, nullptr);
    EXPECT_NE(mob->mobType->behaviour, MobType::MobBehaviour::Neutral) << mob->mobType->name;
    glm::vec3 from = mob->transform().Position() - body.transform().Position();
    EXPECT_LE(glm::length(glm::vec2(from.x, from.z)), GameLoop::kSpawnRadius + 1) << "around the player";
  }
  engine::Ref<Mob> first = *wave.front();
  float before = glm::distance(first->transform().Position(), body.transform().Position());
  // A mob that came out near the player cannot halve the distance: it stops short of its prey, within the
  // reach of its blow.
  float reach = first->mobType->startAttackDistance;
  auto closer = [&] {
    if (!first) return true;
    glm::vec3 to = first->transform().Position() - body.transform().Position();
    return glm::length(to) < before / 2 || glm::length(glm::vec2(to.x, to.z)) < reach;
  };
  EXPECT_TRUE(play.PlayUntil(closer, kChase)) << "it makes for the player";

  DayCycle::SetTime(kLateNight);
  DayCycle::SetTotalTime(kLateNight);
  ASSERT_TRUE(play.PlayUntil([] { return GameLoop::Instance->currentDay == 1; }, kToTheNight));
  EXPECT_TRUE(play.PlayUntil([&] { return play.Shows("-第1天-"); }, 5));
}

}  // namespace
}  // namespace borl
