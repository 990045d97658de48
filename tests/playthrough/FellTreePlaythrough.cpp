// The real game on the island: the player walks up to a tree with a rock in hand and swings at it with the
// mouse until it falls; flint, the wrong tool for a tree, shows "0" and leaves the tree standing.
#include <gtest/gtest.h>

#include <cmath>

#include "combat/hit/Hitable.h"
#include "combat/weapons/UseInventory.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "items/registry/ItemManager.h"
#include "player/movement/PlayerMovement.h"
#include "presentation/effects/FallOver.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kDegreesPerPixel = 0.1f;
// Where the player stands: this far from the trunk's axis.
constexpr float kStandOff = 3.2f;
constexpr int kMostSwings = 40;

engine::Input& Input() {
  return engine::Input::Get();
}

/// The standing trees nearest the player, nearest first, skipping `skip`.
HitableTree* NearestTree(const HitableTree* skip = nullptr) {
  HitableTree* best = nullptr;
  float bestDistance = 1e9f;
  glm::vec3 me = MatchHands::Body().transform().Position();
  for (auto& [id, ref] : ResourceManager::Instance->list) {
    auto* object = ref.TryGet();
    auto* tree = object ? object->Get<HitableTree>() : nullptr;
    if (tree == nullptr || tree == skip || tree->entityName != "Tree") continue;
    float d = glm::distance(me, object->transform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = tree;
    }
  }
  return best;
}

float CameraYaw() {
  return MatchHands::Body().playerCam->transform().EulerAngles().y;
}

/// Puts the player before the tree and turns the view onto its trunk by mouse motion.
void StandBefore(Playthrough& play, MatchHands& hands, HitableTree& tree) {
  glm::vec3 trunk = tree.transform().Position();
  hands.StandBefore(trunk, kStandOff);
  glm::vec3 look = trunk - MatchHands::Body().transform().Position();
  float yaw = glm::degrees(std::atan2(look.x, look.z));
  float turn = std::remainder(yaw - CameraYaw(), 360.0f);
  for (int i = 0; i < 20; ++i) {
    Input().InjectRelativeMotion(glm::vec2(turn / kDegreesPerPixel / 20, 0));
    play.Play(Playthrough::kFrame);
  }
  play.Play(0.2f);
}

TEST(Playthrough, ARockFellsATreeAndFlintOnlyShowsZero) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(UseInventory::Instance);
  HitableTree* tree = NearestTree();
  ASSERT_NE(tree, nullptr) << "no tree on the island";
  int32_t id = tree->id;
  int32_t fullHp = tree->hp;

  // Flint is a pickaxe: the tree takes nothing and the attacker sees a "0".
  // TODO(Hotbar): take the flint and the rock from the bag by the hotbar's keys once the hotbar is here.
  UseInventory::Instance->SetWeapon(ItemManager::Instance->GetItemByName("Flint"));
  StandBefore(play, hands, *tree);
  play.Play(0.5f);  // the equip
  hands.ClickMouse(MatchHands::kLeftButton, 0);
  ASSERT_TRUE(play.PlayUntil([] { return MatchHands::ShowsNumber("0"); }, 1)) << "the useless blow showed no 0";
  EXPECT_EQ(tree->hp, fullHp);
  play.Play(2.5f);

  UseInventory::Instance->SetWeapon(ItemManager::Instance->GetItemByName("Rock"));
  play.Play(0.5f);
  int swings = 0;
  while (ResourceManager::Instance->list.count(id) != 0 && swings < kMostSwings) {
    hands.Swing();
    ++swings;
  }
  EXPECT_EQ(ResourceManager::Instance->list.count(id), 0u) << "the tree stands after " << swings << " swings";
  EXPECT_GT(swings, 2);
  EXPECT_TRUE(engine::Runtime::Current().FindFirst<FallOver>()) << "no trunk falls";
  play.Play(5);
  EXPECT_FALSE(engine::Runtime::Current().FindFirst<FallOver>()) << "the felled trunk stays";
}

float HorizontalDistance(const HitableTree& tree) {
  glm::vec3 d = tree.transform().Position() - MatchHands::Body().transform().Position();
  return glm::length(glm::vec2(d.x, d.z));
}

/// Turns the view onto the trunk by mouse motion.
void LookAt(Playthrough& play, const HitableTree& tree) {
  glm::vec3 look = tree.transform().Position() - MatchHands::Body().transform().Position();
  float turn = std::remainder(glm::degrees(std::atan2(look.x, look.z)) - CameraYaw(), 360.0f);
  Input().InjectRelativeMotion(glm::vec2(turn / kDegreesPerPixel, 0));
  play.Play(Playthrough::kFrame);
}

TEST(Playthrough, InThirdPersonTheBodysAxeChopsTheTreeItFaces) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  GameManager::IsTPSMode = true;
  ASSERT_TRUE(hands.EnterMatch());
  HitableTree* tree = NearestTree();
  ASSERT_NE(tree, nullptr);
  int32_t fullHp = tree->hp;
  // TODO(Hotbar): the axe from the bag by the hotbar's keys once the hotbar is here.
  MatchHands::Body().UpdateWeapon(ItemManager::Instance->GetItemByName("Steel Axe")->id);
  StandBefore(play, hands, *tree);
  // The body faces where it walks: walk up to the trunk, then swing; again if the slope carried it off.
  constexpr float kSwingReach = 2.2f;
  for (int i = 0; i < 6 && tree->hp == fullHp; ++i) {
    LookAt(play, *tree);
    Input().InjectKey(engine::KeyCode::W, true);
    play.PlayUntil([&] { return HorizontalDistance(*tree) < kSwingReach; }, 2);
    Input().InjectKey(engine::KeyCode::W, false);
    hands.Swing();
  }
  EXPECT_LT(tree->hp, fullHp) << "the swing never reached the trunk";
  GameManager::IsTPSMode = false;
}

}  // namespace
}  // namespace borl
