// Building in the real game, by keys and mouse: the player holds a wood floor, sees its ghost where the view
// meets the ground, turns it with R and places it with the right button; a second floor snaps beside the
// first, a wall stands on their shared edge, and a doorway on the other edge has a door that the interact
// key swings open.
#include <gtest/gtest.h>

#include <cmath>

#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/interact/DetectInteractables.h"
#include "items/interact/DoorInteractable.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kIntoTheMatch = 15;
constexpr int kRightButton = 1;
// Grid pieces are this wide in the world.
constexpr float kPieceWidth = 6;

bool Playing() {
  return GameManager::state == GameManager::GameState::Playing && PlayerMovement::Instance;
}

PlayerMovement& Body() {
  return *PlayerMovement::Instance;
}

engine::Input& Input() {
  return engine::Input::Get();
}

BuildManager& Builder() {
  return *BuildManager::Instance;
}

engine::Transform& Camera() {
  return Body().playerCam->transform();
}

float Yaw(glm::vec3 d) {
  return glm::degrees(std::atan2(d.x, d.z));
}
float Pitch(glm::vec3 d) {
  return glm::degrees(std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)));
}

/// Turns the view onto `point` by mouse motion, a little each frame, as a hand does.
void LookAt(Playthrough& play, glm::vec3 point) {
  // Which way and how far a pixel turns the view, measured once.
  static glm::vec2 degreesPerPixel{0};
  if (degreesPerPixel.x == 0) {
    glm::vec3 before = Camera().Forward();
    Input().InjectRelativeMotion(glm::vec2(20, 20));
    play.Play(Playthrough::kFrame * 2);
    glm::vec3 after = Camera().Forward();
    degreesPerPixel.x = std::remainder(Yaw(after) - Yaw(before), 360.0f) / 20;
    degreesPerPixel.y = (Pitch(after) - Pitch(before)) / 20;
    ASSERT_NE(degreesPerPixel.x, 0);
    ASSERT_NE(degreesPerPixel.y, 0);
  }
  for (int i = 0; i < 60; ++i) {
    glm::vec3 want = point - Camera().Position();
    glm::vec3 now = Camera().Forward();
    float yaw = std::remainder(Yaw(want) - Yaw(now), 360.0f);
    float pitch = Pitch(want) - Pitch(now);
    if (std::abs(yaw) < 0.05f && std::abs(pitch) < 0.05f) break;
    Input().InjectRelativeMotion(glm::vec2(yaw / degreesPerPixel.x, pitch / degreesPerPixel.y) * 0.5f);
    play.Play(Playthrough::kFrame);
  }
  play.Play(Playthrough::kFrame * 2);
}

/// Puts `amount` of `item` into hotbar slot `digit` (1 to 7) of the bag, as if the player had crafted them.
void Stock(int digit, const char* item, int amount) {
  InventoryCell& slot = *Hotbar::Instance->inventoryCells.at(static_cast<size_t>(digit - 1));
  const auto& cells = InventoryUI::Instance->cells;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (cells[i].TryGet() != &slot) continue;
    InventoryUI::Instance->AddItemToInventory(static_cast<int32_t>(i),
                                              InventoryItem::Of(*ItemManager::Instance->GetItemByName(item), amount));
    return;
  }
  FAIL() << "no bag cell for hotbar slot " << digit;
}

void Hold(Playthrough& play, int digit) {
  play.Tap(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha0) + digit));
  play.Play(0.3f);
}

void RightClick(Playthrough& play) {
  Input().InjectMouseButton(kRightButton, true);
  play.Play(Playthrough::kFrame);
  Input().InjectMouseButton(kRightButton, false);
  play.Play(0.6f);
}

void Stand(Playthrough& play, glm::vec3 at) {
  auto& rb = *Body().GetRb();
  rb.SetPosition(at);
  rb.SetVelocity(glm::vec3(0));
  Body().transform().SetPosition(at);
  play.Play(0.5f);
}

/// Presses R until the ghost's long side lies along `direction`.
void TurnGhostSoItsLengthFaces(Playthrough& play, glm::vec3 direction) {
  for (int i = 0; i < 8 && std::abs(glm::dot(Builder().ghostItem->transform().Right(), direction)) < 0.99f; ++i) {
    play.Tap(engine::KeyCode::R);
    play.Play(Playthrough::kFrame);
  }
  ASSERT_GT(std::abs(glm::dot(Builder().ghostItem->transform().Right(), direction)), 0.99f);
}

/// The newest build of `item`, or none.
engine::Object* NewestBuild(const char* item) {
  engine::Object* newest = nullptr;
  int32_t id = ItemManager::Instance->GetItemByName(item)->id;
  for (auto& [key, ref] : ResourceManager::Instance->builds) {
    auto* info = ref ? ref->Get<BuildInfo>() : nullptr;
    if (info != nullptr && info->itemID == id) newest = &ref.Get();
  }
  return newest;
}

float GroundAt(float x, float z) {
  auto hit = engine::PhysicsWorld::Get().Raycast(glm::vec3(x, 400, z), glm::vec3(0, -1, 0), 800,
                                                 engine::Layers::Bit(WorldLayers::kGround));
  return hit ? hit->point.y : 0;
}

/// The world axis nearest to `d` on the ground.
glm::vec3 NearestAxis(glm::vec3 d) {
  if (std::abs(d.x) > std::abs(d.z)) return glm::vec3(d.x > 0 ? 1 : -1, 0, 0);
  return glm::vec3(0, 0, d.z > 0 ? 1 : -1);
}

TEST(Playthrough, AFloorAWallAndADoorwayAreBuiltByHandAndTheDoorOpens) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  ASSERT_TRUE(play.PlayUntil(Playing, kIntoTheMatch));
  play.Play(GameManager::kCoverFadeOut + 0.2f);
  ASSERT_TRUE(BuildManager::Instance && Hotbar::Instance && InventoryUI::Instance);
  Stock(2, "Wood Floor", 5);
  Stock(3, "Wood Wall", 2);
  Stock(4, "Wood Doorway", 1);
  play.Play(0.3f);

  // The player faces along an axis of the world, so the pieces line up with the view.
  glm::vec3 me = Body().transform().Position();
  glm::vec3 ahead = NearestAxis(Camera().Forward());
  glm::vec3 side(ahead.z, 0, -ahead.x);
  glm::vec3 spot = me + ahead * 5.0f;
  spot.y = GroundAt(spot.x, spot.z);
  LookAt(play, spot);

  // The held floor shows its ghost where the view meets the ground.
  EXPECT_FALSE(Builder().ghostItem->ActiveSelf()) << "no ghost with the starting items in hand";
  Hold(play, 2);
  ASSERT_TRUE(Builder().CanBuild());
  ASSERT_TRUE(Builder().canBuild) << "the view meets the ground within reach";
  EXPECT_TRUE(Builder().ghostItem->ActiveInHierarchy());
  EXPECT_TRUE(Builder().rotateText->ActiveInHierarchy()) << "the rotate hint";
  EXPECT_LT(glm::distance(glm::vec2(Builder().lastPosition.x, Builder().lastPosition.z), glm::vec2(spot.x, spot.z)),
            0.5f);
  play.Play(1);
  EXPECT_EQ(Builder().ghostItem->GetAll<engine::BoxCollider>().size(), 1u) << "one collider however long it shows";

  // R turns it by a step, the wheel back again.
  play.Tap(engine::KeyCode::R);
  play.Play(0.1f);
  EXPECT_EQ(Builder().yRotation, -45);
  Input().InjectWheel(glm::vec2(0, -1));
  play.Play(0.1f);
  EXPECT_EQ(Builder().yRotation, 0);
  EXPECT_EQ(Hotbar::Instance->currentActive, 1) << "the wheel turned the ghost, not the hotbar";
  play.Tap(engine::KeyCode::R);
  play.Tap(engine::KeyCode::R);
  play.Play(0.1f);
  EXPECT_NEAR(std::abs(glm::dot(Builder().ghostItem->transform().Rotation(), engine::Euler(0, -90, 0))), 1, 1e-4f);

  // With the bag open the right button belongs to the bag: nothing is placed and nothing spent.
  play.Tap(engine::KeyCode::Tab);
  play.Play(0.3f);
  ASSERT_TRUE(OtherInput::Instance->inventoryOpen);
  RightClick(play);
  EXPECT_EQ(NewestBuild("Wood Floor"), nullptr) << "placed through the open bag";
  play.Tap(engine::KeyCode::Tab);
  play.Play(0.3f);
  ASSERT_FALSE(OtherInput::Instance->inventoryOpen);
  ASSERT_TRUE(Hotbar::Instance->currentItem);
  EXPECT_EQ(Hotbar::Instance->currentItem->amount, 5);

  RightClick(play);
  engine::Object* first = NewestBuild("Wood Floor");
  ASSERT_NE(first, nullptr) << "the right button placed the floor";
  EXPECT_EQ(Hotbar::Instance->currentItem->amount, 4);
  glm::vec3 f = first->transform().Position();

  // Aimed near the first floor's far edge, the second lands beside it, level with it.
  LookAt(play, f + ahead * 2.4f + side * 0.6f + glm::vec3(0, 0.3f, 0));
  ASSERT_TRUE(Builder().canBuild);
  glm::vec3 expected = f + ahead * kPieceWidth;
  EXPECT_LT(glm::distance(Builder().lastPosition, expected), 0.01f) << "the ghost snapped beside the first floor";
  RightClick(play);
  engine::Object* second = NewestBuild("Wood Floor");
  ASSERT_NE(second, first);
  EXPECT_LT(glm::distance(second->transform().Position(), expected), 0.01f);

  // A wall stands on the edge the two floors share, turned along it.
  Hold(play, 3);
  TurnGhostSoItsLengthFaces(play, side);
  LookAt(play, f + ahead * 3.4f + glm::vec3(0, 0.3f, 0));
  ASSERT_TRUE(Builder().canBuild);
  RightClick(play);
  engine::Object* wall = NewestBuild("Wood Wall");
  ASSERT_NE(wall, nullptr);
  glm::vec3 w = wall->transform().Position();
  EXPECT_NEAR(w.y, f.y + kPieceWidth / 2, 0.01f) << "its foot on the floor";
  EXPECT_NEAR(glm::dot(w - f, ahead), kPieceWidth / 2, 0.01f) << "on the shared edge";

  // A doorway on the side edge of the first floor, its opening towards the player.
  Hold(play, 4);
  TurnGhostSoItsLengthFaces(play, ahead);
  LookAt(play, f + side * 2.5f + glm::vec3(0, 0.3f, 0));
  ASSERT_TRUE(Builder().canBuild);
  RightClick(play);
  engine::Object* doorway = NewestBuild("Wood Doorway");
  ASSERT_NE(doorway, nullptr);
  EXPECT_EQ(Hotbar::Instance->currentItem, nullptr) << "the only doorway was spent";
  auto* door = doorway->Get<BuildDoor>();
  ASSERT_TRUE(door && door->doors.size() == 1);
  DoorInteractable& leaf = *door->doors[0].doorInteractable;
  EXPECT_EQ(leaf.GetId(), doorway->Get<BuildInfo>()->objectId + 1);

  // The interact key opens the door: its hinge turns a quarter from the doorway's own yaw. The player steps
  // onto the floor, within reach of the door.
  Hold(play, 1);
  Stand(play, f + side * 0.2f + glm::vec3(0, 2.3f, 0));
  play.Play(2);  // the doorway's first seconds, while its trigger still looks for neighbours
  LookAt(play, leaf.GetObject().Get<engine::BoxCollider>()->GetBounds().Center());
  play.Play(0.3f);
  ASSERT_FALSE(leaf.opened);
  EXPECT_EQ(DetectInteractables::Instance->currentInteractable(), &leaf) << "the door is in reach and in view";
  play.Tap(engine::KeyCode::E);
  play.Play(2);
  EXPECT_TRUE(leaf.opened);
  EXPECT_NEAR(std::abs(glm::dot(leaf.pivot->transform().LocalRotation(), engine::Euler(0, 90, 0))), 1, 1e-3f);
}

}  // namespace
}  // namespace borl
