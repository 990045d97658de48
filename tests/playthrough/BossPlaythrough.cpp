// The real game on the island: the player wakes the guardian shrine near the spawn and a guardian in the shrine's
// colour comes out, with the boss bar under its name; it strikes the player, who stands still, and when it falls
// its gem and the ancient core lie on the ground. Then the boss shrine summons its boss the same way.
#include <gtest/gtest.h>

#include <string>

#include "combat/bosses/Guardian.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "core/match/NetworkController.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "items/pickups/Item.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/ShrineBoss.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/hud/BossUI.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kStandOff = 6;
constexpr float kLookHeight = 2;
constexpr float kMostWait = 12;
constexpr float kStep = 0.1f;
constexpr int kMostBlows = 60;

size_t Lying(const std::string& itemName) {
  size_t n = 0;
  for (const auto& [id, object] : ItemManager::Instance->list) {
    auto* item = object ? object->Get<Item>() : nullptr;
    n += item != nullptr && item->item && item->item->name == itemName;
  }
  return n;
}

/// The newest registered boss: the one the shrine has just summoned.
Mob* Summoned() {
  Mob* found = nullptr;
  for (const auto& [id, mob] : MobManager::Instance->mobs) {
    if (mob && mob->mobType != nullptr && mob->mobType->boss) found = mob.TryGet();
  }
  return found;
}

/// Wakes the shrine, waits for its boss, and returns it.
Mob* Summon(Playthrough& play, MatchHands& hands, ShrineBoss& shrine) {
  glm::vec3 at = shrine.GetObject().transform().Position();
  hands.StandBefore(at, kStandOff);
  play.Play(0.5f);
  hands.LookAt(at + glm::vec3(0, kLookHeight, 0));
  play.Play(0.3f);
  hands.Interact();
  EXPECT_TRUE(shrine.started);
  Mob* boss = nullptr;
  for (float t = 0; t < kMostWait && boss == nullptr; t += kStep) {
    play.Play(kStep);
    boss = Summoned();
  }
  return boss;
}

/// Strikes the boss as the local player's blows do, until the host has taken it from the registry.
void Fell(Playthrough& play, Mob& mob) {
  int32_t id = mob.id;
  for (int blow = 0; blow < kMostBlows && MobManager::Instance->Find(id) != nullptr; ++blow) {
    if (auto* hitable = mob.hitable.TryGet()) {
      hitable->Hit(1000, 0, HitEffect::Normal, mob.transform().Position(), PlayerStatus::WeaponHitType::Melee);
    }
    play.Play(0.2f);
  }
}

TEST(Playthrough, AGuardianShrineSummonsItsGuardianWhichHurtsAndPaysItsGem) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  play.Play(0.5f);

  auto* shrine = engine::Runtime::Current().FindFirst<ShrineGuardian>(true);
  ASSERT_NE(shrine, nullptr) << "the match places a guardian shrine near the spawn";
  auto colour = static_cast<Guardian::GuardianType>(shrine->type);
  ASSERT_TRUE(Guardian::IsType(shrine->type) && colour != Guardian::GuardianType::Basic);
  Mob* guardian = Summon(play, hands, *shrine);
  ASSERT_NE(guardian, nullptr) << "no guardian came";
  EXPECT_EQ(guardian->mobType->name, "Guardian");
  EXPECT_EQ(guardian->GetObject().Get<Guardian>()->type, colour);
  std::string name = std::string(Guardian::TypeName(colour)) + " " + guardian->mobType->showName;
  EXPECT_EQ(guardian->hitable->showName, name);

  // It comes for the player, who stands still, and its bar shows along the bottom once the player has seen it.
  auto& status = *PlayerStatus::Instance;
  float full = status.hp;
  for (float t = 0; t < 4 * kMostWait && status.hp >= full; t += kStep) {
    hands.LookAt(guardian->transform().Position() + glm::vec3(0, kLookHeight, 0));
    play.Play(kStep);
  }
  EXPECT_LT(status.hp, full) << "the guardian never hurt the player";
  EXPECT_TRUE(BossUI::Instance->Showing());
  EXPECT_TRUE(play.Shows(name));

  std::string gem = std::string(Guardian::TypeName(colour)) + " Gem";
  size_t gems = Lying(gem);
  size_t cores = Lying("Ancient Core");
  status.hp = static_cast<float>(status.maxHp);
  Fell(play, *guardian);
  play.Play(1);
  EXPECT_EQ(Lying(gem), gems + 1) << "its gem lies where it fell";
  EXPECT_EQ(Lying("Ancient Core"), cores + 1);
  EXPECT_FALSE(BossUI::Instance->Showing());

  // The boss shrine's boss comes the same way, under the shrine's own choice of boss.
  ShrineBoss* bossShrine = nullptr;
  for (auto* candidate : engine::Runtime::Current().FindAll<ShrineBoss>(true)) {
    if (dynamic_cast<ShrineGuardian*>(candidate) == nullptr) bossShrine = candidate;
  }
  ASSERT_NE(bossShrine, nullptr);
  Mob* boss = Summon(play, hands, *bossShrine);
  ASSERT_NE(boss, nullptr) << "no boss came";
  EXPECT_EQ(boss->bossType, Mob::BossType::BossShrine);
  EXPECT_TRUE(boss->IsBuff());
}

}  // namespace
}  // namespace borl
