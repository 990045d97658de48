// The real game on the island: the player wakes the combat shrine near the spawn, its wave comes, and as each
// mob falls a lamp lights; after the third a powerup lies where the shrine stood. Then the respawn totem opens
// its panel, which holds the player's keys until Escape closes it.
#include <gtest/gtest.h>

#include <vector>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "core/match/NetworkController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/WorldOverlay.h"
#include "items/interact/DetectInteractables.h"
#include "items/pickups/Item.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/RespawnTotemUI.h"
#include "items/shrines/ShrineInteractable.h"
#include "items/shrines/ShrineRespawn.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using engine::KeyCode;
using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kStandOff = 4;
constexpr float kLookHeight = 2;
// Caps Fell at 40 blows with 0.2 s of play after each, about 8 seconds, so a mob that stays
// registered cannot hang the test.
constexpr int kMostBlows = 40;

// Resolves the shrine's mob ids through the registry and skips those no longer found, so the size
// counts only mobs still registered. The pointers are borrowed: collect them before the first mob
// falls.
std::vector<Mob*> WaveOf(const ShrineInteractable& shrine) {
  std::vector<Mob*> wave;
  for (int32_t id : shrine.mobIds) {
    if (Mob* mob = MobManager::Instance->Find(id)) wave.push_back(mob);
  }
  return wave;
}

// A lamp counts as lit when its material is the shrine's own lightMat. Each comparison adds 0 or
// 1, and an empty lamp entry adds 0.
int LitLamps(const ShrineInteractable& shrine) {
  int lit = 0;
  for (const auto& lamp : shrine.lights) lit += lamp && lamp->GetMaterial() == shrine.lightMat;
  return lit;
}

// Counts every powerup in the item registry, wherever it lies, so only the difference between two
// calls says something about the shrine.
size_t PowerupsLying() {
  size_t n = 0;
  for (const auto& [id, object] : ItemManager::Instance->list) {
    auto* item = object ? object->Get<Item>() : nullptr;
    n += item != nullptr && item->powerup != nullptr;
  }
  return n;
}

/// Strikes the mob as the local player's blows do, until the host has taken it from the registry.
void Fell(Playthrough& play, Mob& mob) {
  // Copied first, because the mob may be gone once the host removes it. The loop looks the id up
  // before each blow and touches the mob only while it is still found.
  int32_t id = mob.id;
  for (int blow = 0; blow < kMostBlows && MobManager::Instance->Find(id) != nullptr; ++blow) {
    if (auto* hitable = mob.hitable.TryGet()) {
      hitable->Hit(1000, 0, HitEffect::Normal, mob.transform().Position(), PlayerStatus::WeaponHitType::Melee);
    }
    play.Play(0.2f);
  }
}

TEST(Playthrough, ACombatShrinePaysOutAndTheTotemOpensItsPanel) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  play.Play(0.5f);

  auto* shrine = engine::Runtime::Current().FindFirst<ShrineInteractable>(true);
  ASSERT_NE(shrine, nullptr) << "the match places a combat shrine near the spawn";
  // Kept for the check after the payout, when the shrine has left the registry and its pointer
  // should no longer be followed.
  const int32_t shrineId = shrine->id;
  glm::vec3 at = shrine->GetObject().transform().Position();
  hands.StandBefore(at, kStandOff);
  // Play runs after the move and again after the look, so the detector can update from the new
  // place and aim before it is read.
  play.Play(0.5f);
  hands.LookAt(at + glm::vec3(0, kLookHeight, 0));
  play.Play(0.3f);
  auto& detector = *DetectInteractables::Instance;
  ASSERT_EQ(detector.currentInteractable(), static_cast<Interactable*>(shrine));
  EXPECT_EQ(detector.interactText->text, "挑战随机敌人");

  hands.Interact();
  ASSERT_TRUE(shrine->started);
  auto wave = WaveOf(*shrine);
  ASSERT_EQ(wave.size(), 3u) << "three mobs come";
  for (Mob* mob : wave) EXPECT_TRUE(mob->IsBuff());
  EXPECT_EQ(detector.currentInteractable(), nullptr) << "a started shrine is not offered again";

  Fell(play, *wave[0]);
  play.Play(0.6f);
  EXPECT_EQ(LitLamps(*shrine), 1);
  Fell(play, *wave[1]);
  Fell(play, *wave[2]);
  // Taken after the third fall but before the long wait, so powerups already lying by then are not
  // mistaken for the reward.
  size_t before = PowerupsLying();
  // Long enough for one check to notice the last death and for the finish delay after it, with 0.3
  // s to spare.
  play.Play(ShrineInteractable::kCheckRate + ShrineInteractable::kFinishDelay + 0.3f);
  EXPECT_EQ(PowerupsLying(), before + 1) << "the reward lies where the shrine stood";
  EXPECT_EQ(ResourceManager::Instance->list.count(shrineId), 0u);

  auto* totem = engine::Runtime::Current().FindFirst<ShrineRespawn>(true);
  ASSERT_NE(totem, nullptr);
  glm::vec3 totemAt = totem->GetObject().transform().Position();
  hands.StandBefore(totemAt, kStandOff);
  play.Play(0.5f);
  hands.LookAt(totemAt + glm::vec3(0, kLookHeight, 0));
  play.Play(0.3f);
  ASSERT_EQ(detector.currentInteractable(), static_cast<Interactable*>(totem));
  hands.Interact();
  auto& panel = *RespawnTotemUI::Instance;
  EXPECT_TRUE(panel.root->ActiveSelf());
  EXPECT_TRUE(play.Shows("复活雕像"));
  hands.Interact();
  EXPECT_TRUE(panel.root->ActiveSelf()) << "the interact key does nothing while the panel is open";
  play.Tap(KeyCode::Escape);
  play.Play(0.2f);
  EXPECT_FALSE(panel.root->ActiveSelf());
}

}  // namespace
}  // namespace borl
