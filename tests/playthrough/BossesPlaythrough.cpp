// The ground bosses in the real game, each summoned as a player meets it: the guardian shrine near the spawn
// wakes a guardian in its colour, the boss shrine its own boss, and the host's boss nights bring Old Boulder,
// Thrag and the Chief, one a boss night, none twice before all have come. Each boss comes for the player, who
// stands still, and lands every attack it has; each attack is told by the damage volume that hurt the player,
// and the player's hp drops under it. Then the player cuts the boss down with a sword, and its reward lies where
// it fell, or in the bag of the player standing on it: the gem and the ancient core of the guardian, the bar,
// blade or spear of the others.
//
// The rest of the island's fighting has play-throughs of its own: a combat shrine pays out in
// ShrinePlaythrough.cpp (Playthrough.ACombatShrinePaysOutAndTheTotemOpensItsPanel), and a trader sells and one
// blow turns its camp hostile in CampPlaythrough.cpp (Playthrough.ATraderSellsAndOneBlowTurnsItsCampHostile).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "combat/bosses/Guardian.h"
#include "combat/damage/HitboxDamage.h"
#include "combat/damage/ImpactDamage.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "core/match/DayCycle.h"
#include "core/match/GameLoop.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/pickups/Item.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "items/shrines/ShrineBoss.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/hud/BossUI.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kShrineStandOff = 6;
constexpr float kLookHeight = 2;
constexpr float kMostWait = 12;
constexpr float kStep = 0.1f;
// Seconds a boss is given to land all of its attacks; the host's AI draws them at random.
constexpr float kMostFight = 150;
// The view follows the boss this often while the player stands.
constexpr float kLookEvery = 1;
// A hurt shows in the hp within this many frames of the volume that landed: the hit goes to the host and back.
constexpr int kHurtFrames = 20;
// The player's hit points through the fights: a strengthened boss of a late night, with the day's damage curve,
// deals more than a thousand in the second of one sword swing.
constexpr int kToughHp = 10000;
// The sword, and the blows it takes at most (the bosses' hp grows with the day: a strengthened boss of the third
// boss night takes some 160); the player strikes from this far outside the boss's body.
constexpr const char* kSword = "Zelkium Sword";
constexpr int kMostBlows = 600;
constexpr float kStrikeReach = 1.6f;
constexpr float kChestHeight = 2.5f;
// The clock is moved on to the boss day's dusk; the night comes a moment later.
constexpr float kDusk = 0.499f;
constexpr float kToTheNight = 10;
constexpr float kBossComes = 8;

// Each boss's attack clips and the damage volume each one hurts with.
struct AttackKind {
  const char* clip;
  const char* volume;
};
const std::map<std::string, std::vector<AttackKind>> kAttacks = {
    {"Old Boulder", {{"Slam", "BoulderStomp"}, {"Roll", "RollingBoulder"}}},
    {"Thrag", {{"Swing", "BossBlow"}, {"Wave", "SwordWave"}, {"Throw", "ThrownSword"}}},
    {"Guardian", {{"Stomp", "BossBlow"}, {"Laser", "LaserBurn"}, {"Spikes", "SpikeBurst"}}},
    {"Chief", {{"Stab", "BossBlow"}, {"Jump", "ChiefLanding"}}},
};
// Volumes that may hurt the player besides those of the table: the chunk Old Boulder's slam lobs.
const std::set<std::string> kAlsoHurts = {"ChunkImpact"};
// What each boss leaves besides its coins.
const std::map<std::string, std::string> kRewards = {{"Old Boulder", "Bouldrite bar"},
                                                     {"Thrag", "Night Blade"},
                                                     {"Guardian", "Ancient Core"},
                                                     {"Chief", "Chiefs Spear"}};

/// What lies on the ground and what is in the bag, to tell what a kill brought: the bag takes what the player
/// stands on, and old drops go away with time.
struct Holdings {
  std::set<int32_t> lying;
  int32_t inBag = 0;
};

Holdings Tally(const std::string& itemName) {
  Holdings h;
  for (const auto& [id, object] : ItemManager::Instance->list) {
    auto* item = object ? object->Get<Item>() : nullptr;
    if (item != nullptr && item->item && item->item->name == itemName) h.lying.insert(id);
  }
  for (const auto& cell : InventoryUI::Instance->cells) {
    if (cell && cell->currentItem && cell->currentItem->name == itemName) h.inBag += cell->currentItem->amount;
  }
  return h;
}

/// The stacks of an item that came since `before`: new ones on the ground, and what the bag gained.
int32_t Came(const std::string& itemName, const Holdings& before) {
  Holdings now = Tally(itemName);
  int32_t n = std::max(0, now.inBag - before.inBag);
  for (int32_t id : now.lying) n += before.lying.count(id) == 0;
  return n;
}

/// The newest registered boss of this kind of summoning.
Mob* Summoned(Mob::BossType kind) {
  Mob* found = nullptr;
  for (const auto& [id, mob] : MobManager::Instance->mobs) {
    if (mob && mob->mobType != nullptr && mob->mobType->boss && mob->bossType == kind) found = mob.TryGet();
  }
  return found;
}

/// Where the fight stands, for a failure's message.
std::string Scene(Mob* boss) {
  auto& status = *PlayerStatus::Instance;
  glm::vec3 me = MatchHands::Body().transform().Position();
  std::string out =
      fmt::format("player at ({:.1f}, {:.1f}, {:.1f}) hp {:.0f}/{}{}, match state {}", me.x, me.y, me.z, status.hp,
                  status.maxHp, status.dead ? " dead" : "", static_cast<int>(GameManager::state));
  if (boss != nullptr) {
    glm::vec3 at = boss->transform().Position();
    out += fmt::format("; boss at ({:.1f}, {:.1f}, {:.1f}) hp {}/{}, target {}{}{}", at.x, at.y, at.z,
                       boss->hitable ? boss->hitable->hp : -1, boss->hitable ? boss->hitable->maxHp : -1,
                       boss->targetPlayerId, boss->attacking ? " attacking" : "", boss->knocked ? " knocked" : "");
  }
  return out;
}

/// Heals and feeds the player, and makes it tough enough to outlast any one frame of a fight: a sword wave's
/// whole fan lands at once on a player standing close. The play runs it before every frame, a swing's and a
/// step's included, since the play is about the bosses, not about surviving them.
void Refresh() {
  if (!PlayerStatus::Instance) return;
  auto& status = *PlayerStatus::Instance;
  status.maxHp = kToughHp;
  status.hp = static_cast<float>(status.maxHp);
  status.hunger = status.maxHunger;
}

/// Wakes the shrine with the interact key, waits for its boss, and returns it.
Mob* Summon(Playthrough& play, MatchHands& hands, ShrineBoss& shrine) {
  glm::vec3 at = shrine.GetObject().transform().Position();
  hands.StandBefore(at, kShrineStandOff);
  play.Play(0.5f);
  hands.LookAt(at + glm::vec3(0, kLookHeight, 0));
  play.Play(0.3f);
  hands.Interact();
  EXPECT_TRUE(shrine.started);
  Mob* boss = nullptr;
  for (float t = 0; t < kMostWait && boss == nullptr; t += kStep) {
    play.Play(kStep);
    boss = Summoned(Mob::BossType::BossShrine);
  }
  return boss;
}

/// Moves the clock on to the dusk of `day` and waits for the boss the night brings.
Mob* BossNight(Playthrough& play, int32_t day) {
  std::set<int32_t> before;
  for (const auto& [id, mob] : MobManager::Instance->mobs) before.insert(id);
  DayCycle::SetTotalTime(static_cast<float>(day) + kDusk);
  DayCycle::SetTime(kDusk);
  EXPECT_TRUE(play.PlayUntil([&] { return GameLoop::Instance->currentDay == day && GameLoop::Instance->nightStarted; },
                             kToTheNight))
      << "day " << GameLoop::Instance->currentDay << ", time " << DayCycle::GetTime() << "; " << Scene(nullptr);
  Mob* boss = nullptr;
  play.PlayUntil(
      [&] {
        boss = Summoned(Mob::BossType::BossNight);
        if (boss != nullptr && before.count(boss->id) != 0) boss = nullptr;
        return boss != nullptr;
      },
      kBossComes);
  return boss;
}

/// The player stands where it is, turning only its view to the boss, until every attack of the boss has hurt
/// it. Each frame starts at full hp, so that a frame's drop is the hurt of the volumes that just landed. False
/// when the boss is gone before the end.
bool TakeEveryAttack(Playthrough& play, MatchHands& hands, Mob& boss) {
  const std::string name = boss.mobType->name;
  if (kAttacks.count(name) == 0) {
    ADD_FAILURE() << "no attacks known for " << name;
    return false;
  }
  const std::vector<AttackKind>& kinds = kAttacks.at(name);
  EXPECT_EQ(boss.attackAnimations.size(), kinds.size()) << name;
  for (size_t i = 0; i < kinds.size() && i < boss.attackAnimations.size(); ++i) {
    EXPECT_EQ(boss.attackAnimations[i], kinds[i].clip) << name;
  }
  std::set<std::string> wanted;
  for (const AttackKind& kind : kinds) wanted.insert(kind.volume);

  auto& status = *PlayerStatus::Instance;
  engine::Ref<Mob> alive = boss;
  std::vector<engine::Ref<engine::Object>> seen;
  // The volumes that hurt the player and the frame they did it, until the hp shows it.
  std::vector<std::pair<std::string, int>> pending;
  std::set<std::string> landed;
  // How often each attack was begun, to tell an attack never chosen from one that missed.
  std::map<std::string, int> begun;
  bool wasAttacking = false;
  float sinceLook = kLookEvery;
  int frame = 0;
  // The fight goes on until each attack of the table has landed; the extra volumes do not count.
  auto allLanded = [&] {
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& v) { return landed.count(v) > 0; });
  };
  for (float t = 0; t < kMostFight && alive && !allLanded(); t += Playthrough::kFrame, ++frame) {
    if (sinceLook >= kLookEvery) {
      hands.LookAt(alive->transform().Position() + glm::vec3(0, kLookHeight, 0));
      sinceLook = 0;
    }
    play.Play(Playthrough::kFrame);
    sinceLook += Playthrough::kFrame;
    if (alive && alive->attacking && !wasAttacking && alive->animator) ++begun[alive->animator->CurrentStateName(0)];
    wasAttacking = alive && alive->attacking;
    for (auto* volume : engine::Runtime::Current().FindAll<HitboxDamage>()) {
      if (!volume->playerHit) continue;
      engine::Object& object = volume->GetObject();
      bool known = false;
      for (const auto& ref : seen) known = known || ref.TryGet() == &object;
      if (known) continue;
      seen.emplace_back(object);
      pending.emplace_back(object.Name(), frame);
    }
    // A blast judges the player once, as it appears, and is gone soon after: one that reaches the player is
    // named by the effect it belongs to.
    glm::vec3 me = MatchHands::Body().transform().Position();
    for (auto* blast : engine::Runtime::Current().FindAll<ImpactDamage>()) {
      engine::Object& object =
          blast->GetObject().Parent() != nullptr ? *blast->GetObject().Parent() : blast->GetObject();
      bool known = false;
      for (const auto& ref : seen) known = known || ref.TryGet() == &object;
      if (known || glm::distance(me, blast->transform().Position()) > blast->radius) continue;
      seen.emplace_back(object);
      pending.emplace_back(object.Name(), frame);
    }
    bool hurt = status.hp < static_cast<float>(status.maxHp);
    std::erase_if(pending, [&](const auto& p) {
      if (hurt) landed.insert(p.first);
      return hurt || frame - p.second > kHurtFrames;
    });
  }
  if (!alive) {
    ADD_FAILURE() << name << " left the fight";
    return false;
  }
  for (const AttackKind& kind : kinds) {
    EXPECT_EQ(landed.count(kind.volume), 1u) << name << "'s " << kind.clip << " never hurt the player; begun "
                                             << begun[kind.clip] << " times; " << Scene(alive.TryGet());
  }
  for (const std::string& volume : landed) {
    EXPECT_EQ(wanted.count(volume) + kAlsoHurts.count(volume), 1u)
        << "the player was hurt by a " << volume << " in the fight with " << name;
  }
  return true;
}

/// Cuts the boss down with the sword in hand, blow by blow from before it, until the host has taken it from
/// the registry.
void CutDown(MatchHands& hands, Mob& boss) {
  int32_t id = boss.id;
  engine::Ref<Mob> alive = boss;
  for (int blow = 0; blow < kMostBlows && MobManager::Instance->Find(id) != nullptr && alive; ++blow) {
    glm::vec3 at = alive->transform().Position();
    float standOff = alive->agent ? alive->agent->radius + kStrikeReach : kStrikeReach * 2;
    glm::vec3 from = MatchHands::Body().transform().Position() - at;
    if (glm::length(glm::vec2(from.x, from.z)) > standOff + 1) {
      hands.StandBefore(at, standOff);
    }
    // The last blow's kill may reach the host while the player steps up.
    if (!alive) break;
    hands.LookAt(alive->transform().Position() + glm::vec3(0, kChestHeight, 0));
    hands.Swing();
  }
  EXPECT_EQ(MobManager::Instance->Find(id), nullptr)
      << "the boss outlived " << kMostBlows << " blows; " << Scene(alive.TryGet());
}

/// Fights one summoned boss through: its attacks, its end, its reward.
void Fight(Playthrough& play, MatchHands& hands, Mob& boss, const std::string& gem = "") {
  const std::string name = boss.mobType->name;
  SCOPED_TRACE(fmt::format("{} (mob {}, summoned as {}) on day {}", name, boss.id, static_cast<int>(boss.bossType),
                           GameLoop::Instance->currentDay));
  if (!TakeEveryAttack(play, hands, boss)) return;
  // The player has seen it: its bar shows along the bottom, under its name.
  EXPECT_TRUE(BossUI::Instance->Showing());
  EXPECT_TRUE(play.Shows(boss.hitable->showName)) << boss.hitable->showName;
  const std::string& reward = kRewards.at(name);
  Holdings rewards = Tally(reward);
  Holdings gems = Tally(gem);
  const int32_t id = boss.id;
  CutDown(hands, boss);
  play.Play(1);
  EXPECT_GT(Came(reward, rewards), 0) << name << "'s " << reward << " lies where it fell";
  if (!gem.empty()) {
    EXPECT_EQ(Came(gem, gems), 1) << "the guardian's " << gem << " lies where it fell";
  }
  // The bar goes with the boss; only another boss the player has in view may take it over.
  Mob* shown = BossUI::Instance->currentBoss.TryGet();
  bool another = shown != nullptr && shown->id != id && MobManager::Instance->Find(shown->id) == shown;
  EXPECT_TRUE(!BossUI::Instance->Showing() || another)
      << "the boss bar goes with " << name << "; it shows "
      << (shown != nullptr && shown->mobType != nullptr ? shown->mobType->name : std::string("nothing"))
      << (shown != nullptr
              ? fmt::format(" (mob {}, summoned as {}); ", shown->id, static_cast<int>(shown->bossType)) + Scene(shown)
              : std::string());
}

// An island with a boss shrine beside its guardian shrines (the test match's own island has none).
constexpr int32_t kIslandWithABossShrine = 44431;

TEST(Playthrough, Bosses) {
  GameManager::testSeed = kIslandWithABossShrine;
  struct BackToTheTestIsland {
    ~BackToTheTestIsland() { GameManager::testSeed = GameManager::kTestSeed; }
  } backToTheTestIsland;
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  play.beforeEachFrame = Refresh;
  // The island's other hostile mobs would hurt the player too; the boss nights stay.
  hands.SendHostileMobsAway(true);
  ASSERT_TRUE(GameLoop::Instance);
  InventoryUI::Instance->AddItemToInventory(InventoryItem::Of(ItemTable::Get().Named(kSword), 1));
  hands.Hold(kSword, 1);
  const glm::vec3 spawn = MatchHands::Body().transform().Position();

  // The guardian shrine: a guardian in the shrine's colour, under its colour's name and with the boss bar.
  auto* shrine = engine::Runtime::Current().FindFirst<ShrineGuardian>(true);
  ASSERT_NE(shrine, nullptr) << "the match places a guardian shrine near the spawn";
  auto colour = static_cast<Guardian::GuardianType>(shrine->type);
  ASSERT_TRUE(Guardian::IsType(shrine->type) && colour != Guardian::GuardianType::Basic);
  Mob* guardian = Summon(play, hands, *shrine);
  ASSERT_NE(guardian, nullptr) << "no guardian came";
  EXPECT_EQ(guardian->mobType->name, "Guardian");
  EXPECT_EQ(guardian->GetObject().Get<Guardian>()->type, colour);
  std::string shown = std::string(Guardian::TypeName(colour)) + " " + guardian->mobType->showName;
  EXPECT_EQ(guardian->hitable->showName, shown);
  Fight(play, hands, *guardian, std::string(Guardian::TypeName(colour)) + " Gem");

  // The boss shrine summons the boss of its own choice, strengthened.
  ShrineBoss* bossShrine = nullptr;
  for (auto* candidate : engine::Runtime::Current().FindAll<ShrineBoss>(true)) {
    if (dynamic_cast<ShrineGuardian*>(candidate) == nullptr && !candidate->started) bossShrine = candidate;
  }
  EXPECT_NE(bossShrine, nullptr) << "the island has no boss shrine";
  if (bossShrine != nullptr) {
    const MobType* chosen = bossShrine->Boss();
    ASSERT_NE(chosen, nullptr);
    Mob* shrineBoss = Summon(play, hands, *bossShrine);
    ASSERT_NE(shrineBoss, nullptr) << "no boss came";
    EXPECT_EQ(shrineBoss->mobType, chosen);
    EXPECT_TRUE(shrineBoss->IsBuff());
    Fight(play, hands, *shrineBoss);
  }

  // The boss nights: each brings a boss of the rotation that has not come yet, so three bring all three.
  hands.Teleport(spawn);
  const int32_t every = GameManager::gameSettings.BossDay();
  std::set<std::string> met;
  for (int32_t night = 1; night <= 3; ++night) {
    Mob* boss = BossNight(play, night * every);
    ASSERT_NE(boss, nullptr) << "no boss on the night of day " << night * every;
    EXPECT_EQ(met.count(boss->mobType->name), 0u) << boss->mobType->name << " came twice";
    met.insert(boss->mobType->name);
    Fight(play, hands, *boss);
  }
  EXPECT_EQ(met, (std::set<std::string>{"Old Boulder", "Thrag", "Chief"}));
}

}  // namespace
}  // namespace borl
