// The real game on the island: the player walks up to a tree with a rock in hand and swings at it with the
// mouse until it falls; flint, the wrong tool for a tree, shows "0" and leaves the tree standing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "combat/hit/Hitable.h"
#include "combat/weapons/UseInventory.h"
#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/WorldOverlay.h"
#include "items/registry/ItemManager.h"
#include "player/movement/PlayerMovement.h"
#include "presentation/effects/FallOver.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kIntoTheMatch = 15;
constexpr float kDegreesPerPixel = 0.1f;
// Where the player stands: this far from the trunk's axis.
constexpr float kStandOff = 3.2f;
constexpr int kMostSwings = 40;
// The left mouse button, which the desktop controls bind to the attack.
constexpr int kLeftButton = 0;

bool Playing() {
  return GameManager::state == GameManager::GameState::Playing && PlayerMovement::Instance;
}

PlayerMovement& Body() {
  return *PlayerMovement::Instance;
}

engine::Input& Input() {
  return engine::Input::Get();
}

/// The standing trees nearest the player, nearest first, skipping `skip`.
HitableTree* NearestTree(const HitableTree* skip = nullptr) {
  HitableTree* best = nullptr;
  float bestDistance = 1e9f;
  glm::vec3 me = Body().transform().Position();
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
  return Body().playerCam->transform().EulerAngles().y;
}

/// Puts the player before the tree and turns the view onto its trunk by mouse motion.
void StandBefore(Playthrough& play, HitableTree& tree) {
  glm::vec3 trunk = tree.transform().Position();
  glm::vec3 away = Body().transform().Position() - trunk;
  away.y = 0;
  away = glm::length(away) > 0.1f ? glm::normalize(away) : glm::vec3(0, 0, -1);
  glm::vec3 stand = trunk + away * kStandOff;
  auto ground = engine::PhysicsWorld::Get().Raycast(glm::vec3(stand.x, 400, stand.z), glm::vec3(0, -1, 0), 800,
                                                    engine::Layers::Bit(WorldLayers::kGround));
  stand.y = (ground ? ground->point.y : trunk.y) + 2.2f;
  auto& rb = *Body().GetRb();
  rb.SetPosition(stand);
  rb.SetVelocity(glm::vec3(0));
  Body().transform().SetPosition(stand);
  play.Play(0.5f);
  glm::vec3 look = trunk - Body().transform().Position();
  float yaw = glm::degrees(std::atan2(look.x, look.z));
  float turn = std::remainder(yaw - CameraYaw(), 360.0f);
  for (int i = 0; i < 20; ++i) {
    Input().InjectRelativeMotion(glm::vec2(turn / kDegreesPerPixel / 20, 0));
    play.Play(Playthrough::kFrame);
  }
  play.Play(0.2f);
}

void Swing(Playthrough& play) {
  Input().InjectMouseButton(kLeftButton, true);
  play.Play(Playthrough::kFrame);
  Input().InjectMouseButton(kLeftButton, false);
  play.Play(0.9f);  // the swing, its impact frame and the way back
}

/// A floating number showing `digits`, whatever the colour of its hit.
bool ShowsNumber(const std::string& digits) {
  for (auto* label : engine::Runtime::Current().FindAll<engine::ui::WorldLabel>()) {
    if (label->GetObject().Name() == "HitNumber" && label->text.ends_with(">" + digits)) return true;
  }
  return false;
}

TEST(Playthrough, ARockFellsATreeAndFlintOnlyShowsZero) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  ASSERT_TRUE(play.PlayUntil(Playing, kIntoTheMatch));
  play.Play(GameManager::kCoverFadeOut + 0.2f);
  ASSERT_TRUE(UseInventory::Instance);
  HitableTree* tree = NearestTree();
  ASSERT_NE(tree, nullptr) << "no tree on the island";
  int32_t id = tree->id;
  int32_t fullHp = tree->hp;

  // Flint is a pickaxe: the tree takes nothing and the attacker sees a "0".
  // TODO(Hotbar): take the flint and the rock from the bag by the hotbar's keys once the hotbar is here.
  UseInventory::Instance->SetWeapon(ItemManager::Instance->GetItemByName("Flint"));
  StandBefore(play, *tree);
  play.Play(0.5f);  // the equip
  Input().InjectMouseButton(kLeftButton, true);
  play.Play(Playthrough::kFrame);
  Input().InjectMouseButton(kLeftButton, false);
  ASSERT_TRUE(play.PlayUntil([] { return ShowsNumber("0"); }, 1)) << "the useless blow showed no 0";
  EXPECT_EQ(tree->hp, fullHp);
  play.Play(2.5f);

  UseInventory::Instance->SetWeapon(ItemManager::Instance->GetItemByName("Rock"));
  play.Play(0.5f);
  int swings = 0;
  while (ResourceManager::Instance->list.count(id) != 0 && swings < kMostSwings) {
    Swing(play);
    ++swings;
  }
  EXPECT_EQ(ResourceManager::Instance->list.count(id), 0u) << "the tree stands after " << swings << " swings";
  EXPECT_GT(swings, 2);
  EXPECT_TRUE(engine::Runtime::Current().FindFirst<FallOver>()) << "no trunk falls";
  play.Play(5);
  EXPECT_FALSE(engine::Runtime::Current().FindFirst<FallOver>()) << "the felled trunk stays";
}

float HorizontalDistance(const HitableTree& tree) {
  glm::vec3 d = tree.transform().Position() - Body().transform().Position();
  return glm::length(glm::vec2(d.x, d.z));
}

/// Turns the view onto the trunk by mouse motion.
void LookAt(Playthrough& play, const HitableTree& tree) {
  glm::vec3 look = tree.transform().Position() - Body().transform().Position();
  float turn = std::remainder(glm::degrees(std::atan2(look.x, look.z)) - CameraYaw(), 360.0f);
  Input().InjectRelativeMotion(glm::vec2(turn / kDegreesPerPixel, 0));
  play.Play(Playthrough::kFrame);
}

TEST(Playthrough, InThirdPersonTheBodysAxeChopsTheTreeItFaces) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  GameManager::IsTPSMode = true;
  ASSERT_TRUE(play.PlayUntil(Playing, kIntoTheMatch));
  play.Play(GameManager::kCoverFadeOut + 0.2f);
  HitableTree* tree = NearestTree();
  ASSERT_NE(tree, nullptr);
  int32_t fullHp = tree->hp;
  // TODO(Hotbar): the axe from the bag by the hotbar's keys once the hotbar is here.
  Body().UpdateWeapon(ItemManager::Instance->GetItemByName("Steel Axe")->id);
  StandBefore(play, *tree);
  // The body faces where it walks: walk up to the trunk, then swing; again if the slope carried it off.
  constexpr float kSwingReach = 2.2f;
  for (int i = 0; i < 6 && tree->hp == fullHp; ++i) {
    LookAt(play, *tree);
    Input().InjectKey(engine::KeyCode::W, true);
    play.PlayUntil([&] { return HorizontalDistance(*tree) < kSwingReach; }, 2);
    Input().InjectKey(engine::KeyCode::W, false);
    Swing(play);
  }
  EXPECT_LT(tree->hp, fullHp) << "the swing never reached the trunk";
  GameManager::IsTPSMode = false;
}

}  // namespace
}  // namespace borl
