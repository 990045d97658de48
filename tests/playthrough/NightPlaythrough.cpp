// Nights on the island. The first day is announced, the sun sets, and the night's mobs come out of the dark
// around the player and make for it; the next sunrise is announced as the second day. And a night fought
// through from the main menu: a wall put up at dusk, a wave that chases the player and hits it, mobs that turn
// on the wall when the player hides behind it, sword blows that knock them back and kill them, loot taken from
// where they fell, a bow kill from afar; then the player falls among the mobs, stands up again by the revive
// video, falls again, gives up, and the match is lost.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "combat/hit/Hitable.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobType.h"
#include "core/match/DayCycle.h"
#include "core/match/GameLoop.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/pickups/Item.h"
#include "items/pickups/LocalBag.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "net/client/LocalClient.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/audio/MusicController.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/hud/HudMessages.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

// The day is skipped to its last minutes: the clock stands at dusk, and later at the end of the night.
constexpr float kDusk = 0.48f;
constexpr float kLateNight = 0.97f;
constexpr float kToTheNight = 30;
// The host looks for room for a wave every few seconds, up to twenty, and a look whose spawn points all fall in
// the sea brings nobody: the night's first mobs are given a few looks.
constexpr float kIntoTheNight = 60;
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
  MatchHands hands(play);
  ASSERT_TRUE(hands.StartSurvivalFromTheMenu());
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
  ASSERT_TRUE(MusicController::Instance) << "the music lives on from the menu";
  EXPECT_EQ(MusicController::Instance->currentSong, MusicController::SongType::Night);
  EXPECT_TRUE(play.PlayUntil([] { return MusicController::Instance->Playing() == "night"; }, 8))
      << "the night's song follows the day's once that has faded; playing " << MusicController::Instance->Playing();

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
  // The wave makes for the player: one of its mobs halves its distance, or, when it came out near the player
  // and cannot halve it, comes within the reach of its blow (it stops short of its prey).
  struct Chaser {
    engine::Ref<Mob> mob;
    float before;
  };
  std::vector<Chaser> chasers;
  for (Mob* mob : wave)
    chasers.push_back({*mob, glm::distance(mob->transform().Position(), body.transform().Position())});
  auto closer = [&] {
    for (const Chaser& chaser : chasers) {
      if (!chaser.mob) continue;
      glm::vec3 to = chaser.mob->transform().Position() - body.transform().Position();
      if (glm::length(to) < chaser.before / 2 ||
          glm::length(glm::vec2(to.x, to.z)) < chaser.mob->mobType->startAttackDistance) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(play.PlayUntil(closer, kChase)) << "it makes for the player" << [&] {
    std::string seen;
    for (const Chaser& chaser : chasers) {
      if (!chaser.mob) continue;
      seen += "; " + chaser.mob->mobType->name + " from " + std::to_string(chaser.before) + " to " +
              std::to_string(glm::distance(chaser.mob->transform().Position(), body.transform().Position())) +
              ", after player " + std::to_string(chaser.mob->targetPlayerId);
    }
    return seen;
  }();

  DayCycle::SetTime(kLateNight);
  DayCycle::SetTotalTime(kLateNight);
  ASSERT_TRUE(play.PlayUntil([] { return GameLoop::Instance->currentDay == 1; }, kToTheNight));
  EXPECT_TRUE(play.PlayUntil([&] { return play.Shows("-第1天-"); }, 5));
}

// --- a night fought through ---

// The night is held at this hour while the fight goes on; the test plays for longer than a night lasts.
constexpr float kMidnight = 0.6f;
constexpr float kNightEnds = 0.9f;
// Seconds for a wave to come out (the dusk and a few of the host's looks), and for its first mob to reach the
// player and land a blow.
constexpr float kToTheWave = 90;
constexpr float kToTheFirstBlow = 60;
// A mob lands its blow from a little beyond the distance at which it starts it. A wave that has not reached
// the player after a while is met this far from its nearest mob.
constexpr float kReachSlack = 1.5f;
constexpr glm::vec3 kUp{0, 1, 0};
constexpr float kMeetTheWaveAfter = 10;
constexpr float kMeetingDistance = 10;
constexpr int kMeetingSides = 8;
// Seconds a mob beside the player is given to find it before the player steps round it again.
constexpr float kLookRound = 3;
constexpr float kMeetingSideStep = 45;
constexpr float kHealBelow = 0.5f;
// The wall stands this far ahead of the player; the player takes cover this far behind either face of it, and
// this far along it from its middle.
constexpr float kWallAhead = 5;
constexpr float kCoverBack[] = {0.8f, 1.5f};
constexpr float kCoverAlong[] = {-0.8f, 0, 0.8f};
// Seconds between the player's moves to keep the wall between itself and the mobs within this distance of it.
constexpr float kTakeCoverEvery = 4;
constexpr float kCoverFrom = 30;
constexpr float kToTheWallsFirstDamage = 60;
// Where the player stands to strike a mob, and where on the mob the view aims.
constexpr float kStrikeDistance = 2.6f;
constexpr float kChestHeight = 1.2f;
constexpr int kMostBlows = 12;
// Mobs are fought until one has been knocked back and one has dropped loot: a mob that others have hurt may
// fall to one blow, which does not push, and not every mob carries something.
constexpr int kMostMobsFought = 6;
// A killed mob's loot lands within this of where it fell, and lies there for a while.
constexpr float kLootSpread = 8;
constexpr float kLootLands = 1.5f;
// The bow is drawn to the full, the player steps back this far from the mob and lets go: a kill from
// farther than kAtRange is a kill at range.
constexpr float kFullDraw = 1.5f;
constexpr float kBowDistance = 18;
constexpr float kAtRange = 8;
constexpr float kArrowFlight = 0.9f;
// The view's turn onto a mob takes about this long; a mob's body is thickest this high above its feet, and an
// arrow leaves this far below the eye.
constexpr float kTurnTime = 0.55f;
constexpr float kBodyMiddle = 1.6f;
constexpr float kArrowBelowEye = 0.5f;
constexpr int kMostVolleys = 20;
// The sides tried, this many degrees apart, for a shot that nothing stands in the way of.
constexpr int kBowSides = 6;
constexpr float kBowSideStep = 60;
constexpr int kArrows = 60;
// Seconds that the mobs of a night take to kill a player standing among them.
constexpr float kToDieAmongMobs = 60;

/// Keeps the night going: the fight takes longer than a night.
void HoldTheNight() {
  if (DayCycle::GetTime() < kNightEnds) return;
  DayCycle::SetTime(kMidnight);
  DayCycle::SetTotalTime(kMidnight);
}

/// The live mobs that came with the night (a zone's mobs are tagged "DontCount"), none of `before`.
std::vector<engine::Ref<Mob>> WaveMobs(const std::set<int32_t>& before) {
  std::vector<engine::Ref<Mob>> wave;
  for (const auto& [id, ref] : MobManager::Instance->mobs) {
    Mob* mob = ref.TryGet();
    if (mob == nullptr || before.count(id) != 0 || mob->GetObject().CompareTag("DontCount")) continue;
    if (mob->hitable && mob->hitable->hp > 0) wave.emplace_back(*mob);
  }
  return wave;
}

/// The wave mob nearest to `at` that passes `wanted`, or none.
template <class Wanted>
engine::Ref<Mob> NearestWaveMob(const std::set<int32_t>& before, glm::vec3 at, Wanted wanted) {
  engine::Ref<Mob> best;
  for (auto& mob : WaveMobs(before)) {
    if (!wanted(*mob)) continue;
    if (!best || glm::distance(mob->transform().Position(), at) < glm::distance(best->transform().Position(), at)) {
      best = mob;
    }
  }
  return best;
}

float FlatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

glm::vec3 Me() {
  return MatchHands::Body().transform().Position();
}

/// Coins and every stack in the bag: what a pickup adds to.
int Goods() {
  int n = LocalBag::GetMoney();
  for (auto& cell : InventoryUI::Instance->cells) {
    if (cell && cell->currentItem) n += cell->currentItem->amount;
  }
  return n;
}

/// The pickups lying in the world, by id.
std::set<int32_t> Pickups() {
  std::set<int32_t> ids;
  for (const auto& [id, ref] : ItemManager::Instance->list) {
    auto* item = ref ? ref->Get<Item>() : nullptr;
    if (item != nullptr && item->item) ids.insert(id);
  }
  return ids;
}

void Stock(std::string_view name, int amount) {
  InventoryUI::Instance->AddItemToInventory(InventoryItem::Of(ItemTable::Get().Named(name), amount));
}

/// The arrows in the bag's arrow cell, which a bow shoots from.
int Arrows() {
  InventoryCell* cell = InventoryUI::Instance->arrows.TryGet();
  return cell != nullptr && cell->currentItem ? cell->currentItem->amount : 0;
}

/// The kills that the host has counted for the local player: a mob felled by another mob's blow is nobody's.
int32_t OwnKills() {
  auto player = Server::PlayerOf(LocalClient::myId);
  return player ? player->stats["Kills"] : 0;
}

/// Whether the view's line meets `mob` before anything else.
bool ClearShotAt(Mob& mob) {
  engine::Transform& eye = MatchHands::Body().playerCam->transform();
  auto hit = engine::PhysicsWorld::Get().Raycast(eye.Position(), eye.Forward(), kBowDistance * 2, engine::kAllLayers,
                                                 engine::QueryTriggers::Ignore);
  return hit && &hit->GetObject().Root() == &mob.GetObject();
}

/// Whether `mob` sees the local player as the host judges it: the first thing on the line from the mob to the
/// player's body, among what blocks a mob's sight, is the player.
bool SeesThePlayer(Mob& mob) {
  glm::vec3 from = mob.transform().Position();
  auto hit = engine::PhysicsWorld::Get().Raycast(from, Me() - from, MobServerEnemy::kSightLength,
                                                 MobManager::Instance->whatIsRaycastable);
  return hit && hit->GetObject().Layer() == engine::Layers::NameToLayer("Player");
}

/// Whether `mob` would see a body whose origin stood at `at`: nothing that blocks sight lies on the way, short
/// of the player's own body.
bool SeesFrom(Mob& mob, glm::vec3 at) {
  glm::vec3 from = mob.transform().Position();
  auto hit = engine::PhysicsWorld::Get().Raycast(from, at - from, glm::distance(from, at),
                                                 MobManager::Instance->whatIsRaycastable);
  return !hit || hit->GetObject().Layer() == engine::Layers::NameToLayer("Player");
}

/// Puts the player `standOff` from `mob` where the mob can see it: on the mob's far side from the wall first,
/// then round the mob, as a player steps out from behind a hill or a tree.
void StepIntoSight(MatchHands& hands, engine::Ref<Mob>& mob, float standOff, const engine::Ref<engine::Object>& wall) {
  if (!mob) return;
  glm::vec3 at = mob->transform().Position();
  glm::vec3 away = wall ? at - wall->transform().Position() : Me() - at;
  for (int turn = 0; turn < kMeetingSides && mob; ++turn) {
    at = mob->transform().Position();
    hands.StandBefore(at, standOff, engine::AngleAxis(kMeetingSideStep * static_cast<float>(turn), kUp) * away);
    if (mob && SeesThePlayer(*mob)) return;
  }
}

/// One swing of the held weapon at `mob`, from in front of it; whether the blow knocked it back.
bool StrikeAt(Playthrough& play, MatchHands& hands, engine::Ref<Mob>& mob, glm::vec3& lastSeen) {
  hands.StandBefore(mob->transform().Position(), kStrikeDistance);
  if (!mob) return false;
  hands.LookAt(mob->transform().Position() + glm::vec3(0, kChestHeight, 0));
  if (!mob) return false;
  bool knocked = false;
  hands.ClickMouse(MatchHands::kLeftButton, 0);
  play.PlayUntil(
      [&] {
        if (!mob) return true;
        lastSeen = mob->transform().Position();
        knocked = knocked || mob->knocked;
        return false;
      },
      MatchHands::kSwingTime);
  return knocked;
}

/// The value that the end screen's statistics row `name` shows, or none.
std::string ShownStat(Playthrough& play, std::string_view name) {
  for (auto* row : play.runtime().FindAll<StatPrefab>()) {
    if (row->statName && row->statValue && row->statName->text == std::string(name) + " |") {
      return row->statValue->text;
    }
  }
  return "";
}

TEST(Playthrough, Night) {
  // A new run from the main menu, as a player starts one.
  Playthrough play;
  MatchHands hands(play);
  ASSERT_TRUE(hands.StartSurvivalFromTheMenu());
  ASSERT_TRUE(GameLoop::Instance && PlayerStatus::Instance && MobManager::Instance);
  PlayerStatus& vitals = *PlayerStatus::Instance;
  const std::set<int32_t> daytime = MobIds();

  // At dusk the castaway puts up a wall on the open ground of the landing.
  Stock("Wood Wall", 1);
  hands.Hold("Wood Wall", 2);
  const glm::vec3 ahead = MatchHands::NearestAxis(MatchHands::Body().playerCam->transform().Forward());
  const glm::vec3 side(ahead.z, 0, -ahead.x);
  glm::vec3 spot = Me() + ahead * kWallAhead;
  spot.y = MatchHands::GroundHeight(spot.x, spot.z).value_or(Me().y - 2);
  hands.LookAt(spot);
  hands.TurnGhostAlong(side);
  hands.LookAt(spot);
  ASSERT_TRUE(BuildManager::Instance->canBuild) << "the wall fits on the ground ahead";
  hands.ClickMouse(MatchHands::kRightButton, 0.6f);
  engine::Ref<engine::Object> wall = *MatchHands::NewestBuild("Wood Wall");
  ASSERT_TRUE(wall) << "the right button put the wall up";
  Hitable& wallHp = *wall->GetInChildren<Hitable>(true);
  const int32_t wallFull = wallHp.hp;
  const int32_t wallId = wall->Get<BuildInfo>()->objectId;
  ASSERT_GT(wallFull, 0);

  // The night falls, and a wave comes out of the dark around the player and makes for it; its first blow
  // hurts the player.
  DayCycle::SetTime(kDusk);
  DayCycle::SetTotalTime(kDusk);
  ASSERT_TRUE(play.PlayUntil(
      [&] {
        HoldTheNight();
        return !WaveMobs(daytime).empty();
      },
      kToTheWave))
      << "no wave came: day " << GameLoop::Instance->currentDay << ", night " << GameLoop::Instance->nightStarted
      << ", cap " << GameLoop::currentMobCap << ", active " << GameLoop::Instance->activeMobs << ", time "
      << DayCycle::GetTime() << ", failed spawns " << play.Logged("Failed to spawn");
  for (auto& mob : WaveMobs(daytime)) {
    EXPECT_NE(mob->mobType->behaviour, MobType::MobBehaviour::Neutral) << mob->mobType->name;
    EXPECT_LE(FlatDistance(mob->transform().Position(), Me()), GameLoop::kSpawnRadius + 1) << "around the player";
  }
  // A wave mob's blow: the player's hp falls while a mob of the wave that chases it stands within its reach.
  // Should the wave have come out far off, behind hills, the player goes to meet it.
  float hpBefore = vitals.hp;
  float sinceMet = 0;
  auto struckByTheWave = [&] {
    // The island's other mobs may find the player first; it keeps itself healed, for its death comes last.
    if (vitals.hp < static_cast<float>(vitals.maxHp) * kHealBelow) vitals.Heal(vitals.maxHp);
    bool hurt = vitals.hp < hpBefore;
    hpBefore = vitals.hp;
    engine::Ref<Mob> nearest = NearestWaveMob(daytime, Me(), [](Mob&) { return true; });
    if (!nearest) return false;
    float reach = nearest->mobType->startAttackDistance + kReachSlack;
    bool chasing = nearest->targetPlayerId == LocalClient::myId;
    if (hurt && chasing && FlatDistance(nearest->transform().Position(), Me()) <= reach) return true;
    // A mob that is not after the player has lost sight of it, behind the wall: the player steps out to it on
    // the open side.
    sinceMet += Playthrough::kFrame;
    bool far = FlatDistance(nearest->transform().Position(), Me()) > kMeetingDistance;
    if (sinceMet > kMeetTheWaveAfter && (far || !chasing)) {
      // On the open side of the mob, away from the wall, where nothing hides the player from it.
      StepIntoSight(hands, nearest, kMeetingDistance, wall);
      sinceMet = 0;
    }
    return false;
  };
  ASSERT_TRUE(play.PlayUntil(struckByTheWave, kToTheFirstBlow)) << "no mob of the wave reached the player" << [&] {
    std::string seen = ": hp " + std::to_string(vitals.hp) + (vitals.dead ? ", dead" : "");
    for (auto& mob : WaveMobs(daytime)) {
      seen += "; " + mob->mobType->name + " " + std::to_string(FlatDistance(mob->transform().Position(), Me())) +
              " away, after player " + std::to_string(mob->targetPlayerId) + (mob->attacking ? ", attacking" : "");
    }
    return seen;
  }();
  EXPECT_TRUE(play.Logged("Player took damage from mob")) << "the blow came as a mob's";
  // The fight that follows is about the mobs; the player's own death comes at the end.
  vitals.invincible = true;

  // Behind the wall, out of the mobs' sight: the mobs on its far side turn on the wall and strike it. The
  // player keeps the wall between itself and as many of the mobs near it as it can, as they move about.
  const glm::vec3 wallAt = wall->transform().Position();
  float sinceCover = kTakeCoverEvery;
  auto takeCover = [&] {
    sinceCover += Playthrough::kFrame;
    if (sinceCover < kTakeCoverEvery) return;
    sinceCover = 0;
    // Of the spots close behind either face of the wall, the one hidden from the most mobs near it.
    std::optional<glm::vec3> cover;
    int mostHidden = 0;
    for (float face : {1.0f, -1.0f}) {
      for (float along : kCoverAlong) {
        for (float back : kCoverBack) {
          glm::vec3 at = wallAt + ahead * (face * back) + side * along;
          std::optional<float> ground = MatchHands::GroundHeight(at.x, at.z);
          if (!ground) continue;
          at.y = *ground + MatchHands::kOriginAboveFeet;
          int hidden = 0;
          for (auto& mob : WaveMobs(daytime)) {
            if (FlatDistance(mob->transform().Position(), wallAt) < kCoverFrom && !SeesFrom(*mob, at)) ++hidden;
          }
          if (hidden > mostHidden) {
            mostHidden = hidden;
            cover = at;
          }
        }
      }
    }
    if (cover) hands.Teleport(*cover);
  };
  bool turnedOnTheWall = false;
  int32_t wallWhenTurned = wallFull;
  EXPECT_TRUE(play.PlayUntil(
      [&] {
        HoldTheNight();
        if (!wall) return true;
        if (!turnedOnTheWall) takeCover();
        for (auto& mob : WaveMobs(daytime)) {
          if (!turnedOnTheWall && mob->target.TryGet() == wall.TryGet()) {
            turnedOnTheWall = true;
            wallWhenTurned = wallHp.hp;
          }
        }
        return turnedOnTheWall && wallHp.hp < wallWhenTurned;
      },
      kToTheWallsFirstDamage))
      << "no mob turned on the wall and struck it" <<
      [&] {
        std::string seen = ": wall hp " + std::to_string(wall ? wallHp.hp : 0) + " of " + std::to_string(wallFull);
        for (auto& mob : WaveMobs(daytime)) {
          seen += "; " + mob->mobType->name + " " + std::to_string(FlatDistance(mob->transform().Position(), wallAt)) +
                  " from the wall, " + (mob->target.TryGet() == wall.TryGet() ? "on the wall" : "not on it") +
                  (SeesThePlayer(*mob) ? ", sees the player" : "") + (mob->attacking ? ", attacking" : "");
        }
        return seen;
      }();
  if (wall) {
    EXPECT_GT(wallHp.hp, 0) << "a standing wall has hp left";
  } else {
    EXPECT_EQ(ResourceManager::Instance->builds.count(wallId), 0u) << "a broken wall leaves the registry";
  }

  // A sword in hand: each blow knocks the mob back, and the last kills it; its loot lies where it fell and is
  // taken by walking over it.
  Stock("Silver Sword", 1);
  hands.Hold("Silver Sword", 3);
  bool lootTaken = false;
  int kills = 0;
  int knocks = 0;
  for (int fought = 0; fought < kMostMobsFought && (!lootTaken || knocks == 0); ++fought) {
    HoldTheNight();
    engine::Ref<Mob> mob = NearestWaveMob(daytime, Me(), [](Mob&) { return true; });
    if (!mob) {
      ASSERT_TRUE(play.PlayUntil([&] { return !WaveMobs(daytime).empty(); }, kToTheWave)) << "no more mobs came";
      continue;
    }
    SCOPED_TRACE(mob->mobType->name);
    const std::set<int32_t> lying = Pickups();
    glm::vec3 fell = mob->transform().Position();
    int blows = 0;
    const int32_t killsBefore = OwnKills();
    while (mob && blows < kMostBlows) {
      ++blows;
      bool knocked = StrikeAt(play, hands, mob, fell);
      // The killing blow does not push.
      if (mob) knocks += knocked ? 1 : 0;
    }
    ASSERT_FALSE(mob) << "still standing after " << blows << " blows";
    // Another mob's blow may have felled it between the player's.
    if (OwnKills() > killsBefore) ++kills;
    play.Play(kLootLands);
    std::vector<glm::vec3> loot;
    for (const auto& [id, ref] : ItemManager::Instance->list) {
      if (lying.count(id) == 0 && ref && ref->Get<Item>() != nullptr &&
          glm::distance(ref->transform().Position(), fell) < kLootSpread) {
        loot.push_back(ref->transform().Position());
      }
    }
    if (loot.empty() || lootTaken) continue;
    const int before = Goods();
    for (glm::vec3 at : loot) {
      hands.StandBefore(at, 0.3f);
      play.Play(0.5f);
    }
    EXPECT_GT(Goods(), before) << "walking over the loot took it";
    lootTaken = true;
  }
  EXPECT_TRUE(lootTaken) << "no killed mob dropped anything";
  EXPECT_GE(knocks, 1) << "no sword blow knocked a mob back";

  // A bow, drawn to the full while the mob runs in, let go from a distance: arrows kill it at range.
  Stock("Zelkium Bow", 1);
  Stock("Zelkium Arrow", kArrows);
  hands.Hold("Zelkium Bow", 4);
  // The bow shoots from the bag's arrow cell: the arrows go there by a drag.
  if (Arrows() == 0) {
    hands.ToggleBag();
    ASSERT_NE(MatchHands::CellOf("Zelkium Arrow"), nullptr);
    hands.Drag(*MatchHands::CellOf("Zelkium Arrow"), *InventoryUI::Instance->arrows);
    hands.ToggleBag();
  }
  ASSERT_EQ(Arrows(), kArrows) << "the arrows are nocked from their cell";
  const InventoryItem& bow = ItemTable::Get().Named("Zelkium Bow");
  ASSERT_TRUE(bow.bowComponent);
  const float arrowSpeed = bow.bowComponent->projectileSpeed;
  const int arrowsBefore = Arrows();
  float releasedFrom = 0;
  int volleys = 0;
  bool shotDown = false;
  int clearShots = 0;
  engine::Ref<Mob> prey;
  std::string preyName;
  glm::vec3 preyAt(0);
  auto& input = engine::Input::Get();
  while (!shotDown && volleys < kMostVolleys) {
    HoldTheNight();
    if (!prey) {
      // The first prey, or the next one: a mob that fell to another's blow before the arrows left was no kill
      // of the bow's.
      if (WaveMobs(daytime).empty()) {
        ASSERT_TRUE(play.PlayUntil([&] { return !WaveMobs(daytime).empty(); }, kToTheWave)) << "no more mobs came";
      }
      prey = NearestWaveMob(daytime, Me(), [](Mob&) { return true; });
      ASSERT_TRUE(prey) << "a mob for the bow";
      preyName = prey->mobType->name;
      preyAt = prey->transform().Position();
    }
    ++volleys;
    input.InjectMouseButton(MatchHands::kLeftButton, true);
    play.Play(kFullDraw);
    // From the far side of the mob from the wall, which would take the arrows; round it until nothing
    // stands in the way.
    glm::vec3 away = wall ? preyAt - wall->transform().Position() : Me() - preyAt;
    for (int turn = 0; turn < kBowSides && prey; ++turn) {
      preyAt = prey->transform().Position();
      hands.StandBefore(preyAt, kBowDistance, engine::AngleAxis(kBowSideStep * static_cast<float>(turn), kUp) * away);
      if (!prey) break;
      // A running mob is led: the view turns to where it will be when the arrows reach it, and a little above
      // it, for the arrows leave below the eye and fall on their way.
      glm::vec3 at = prey->transform().Position();
      float flight = glm::distance(at, Me()) / arrowSpeed;
      glm::vec3 lead = prey->agent ? prey->agent->Velocity() * (kTurnTime + flight) : glm::vec3(0);
      float drop = 0.5f * -engine::PhysicsWorld::kDefaultGravity * flight * flight;
      hands.LookAt(at + lead + glm::vec3(0, kBodyMiddle + kArrowBelowEye + drop, 0));
      if (ClearShotAt(*prey)) {
        ++clearShots;
        break;
      }
    }
    if (!prey) {
      input.InjectMouseButton(MatchHands::kLeftButton, false);
      play.Play(kArrowFlight);
      continue;
    }
    releasedFrom = FlatDistance(prey->transform().Position(), Me());
    const int32_t killsBefore = OwnKills();
    input.InjectMouseButton(MatchHands::kLeftButton, false);
    play.PlayUntil([&] { return !prey; }, kArrowFlight);
    // A prey that another mob's blow took down in the meantime was no kill of the bow's.
    shotDown = !prey && OwnKills() > killsBefore;
  }
  ASSERT_TRUE(shotDown) << preyName << " still standing after " << volleys << " volleys, " << clearShots
                        << " of them clear"
                        << (prey ? ", with " + std::to_string(prey->hitable->hp) + " hp" : std::string());
  ++kills;
  EXPECT_GT(releasedFrom, kAtRange) << preyName << ": the killing volley was let go from afar";
  EXPECT_LT(Arrows(), arrowsBefore) << "the volleys spent arrows";

  // Among the mobs without a shield of luck: the player falls, and is offered a revive, which a video buys;
  // then falls again, gives up, and with nobody left alive the match is lost.
  vitals.invincible = false;
  sinceMet = 0;
  for (int death = 0; death < 2; ++death) {
    HoldTheNight();
    auto offered = [&] {
      HoldTheNight();
      if (play.Shows(MatchHands::kRevive)) return true;
      // Travel to the nearest mob of the night is given, in its sight; it does the rest. A mob that is not
      // after the player (it strikes the wall, or lost the player behind something) is gone to again, once it
      // has had the time to look round.
      sinceMet += Playthrough::kFrame;
      engine::Ref<Mob> mob = NearestWaveMob(daytime, Me(), [](Mob&) { return true; });
      if (mob && !vitals.dead) {
        bool far = FlatDistance(mob->transform().Position(), Me()) > kStrikeDistance * 2;
        bool chasing = mob->targetPlayerId == LocalClient::myId;
        if (far || (!chasing && sinceMet > kLookRound)) {
          StepIntoSight(hands, mob, kStrikeDistance, wall);
          sinceMet = 0;
        }
      }
      return false;
    };
    ASSERT_TRUE(play.PlayUntil(offered, kToDieAmongMobs)) << "the mobs never brought the player down";
    ASSERT_TRUE(hands.WaitForTheReviveOffer(1));
    EXPECT_TRUE(vitals.dead);
    if (death == 0) {
      ASSERT_TRUE(hands.ReviveByVideo()) << "the video revived the player";
      EXPECT_FLOAT_EQ(vitals.hp, static_cast<float>(vitals.maxHp));
    } else {
      hands.GiveUp();
    }
  }
  EXPECT_TRUE(vitals.dead);
  ASSERT_TRUE(play.PlayUntil([&] { return play.Shows("失败！"); }, 8)) << "the defeat screen";
  EXPECT_TRUE(play.Shows("返回菜单"));
  // The player's page of the statistics counts both deaths and every kill.
  EXPECT_EQ(ShownStat(play, "死亡次数"), "2");
  // Every kill of the player's counts, a mob that a sweep or an arrow took down on the way included; mobs that
  // fell to other mobs' blows are nobody's.
  EXPECT_GE(std::atoi(ShownStat(play, "击杀数").c_str()), kills);
}

}  // namespace
}  // namespace borl
