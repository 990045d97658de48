// Building in the real game, by keys and mouse: the player holds a wood floor, sees its ghost where the view
// meets the ground, turns it with R and places it with the right button; a second floor snaps beside the
// first, a wall stands on their shared edge, and a doorway on the other edge has a door that the interact
// key swings open.
#include <gtest/gtest.h>

#include <cmath>

#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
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
#include "support/MatchHands.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

// Grid pieces are this wide in the world.
constexpr float kPieceWidth = 6;

BuildManager& Builder() {
  return *BuildManager::Instance;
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

TEST(Playthrough, AFloorAWallAndADoorwayAreBuiltByHandAndTheDoorOpens) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(BuildManager::Instance && Hotbar::Instance && InventoryUI::Instance);
  Stock(2, "Wood Floor", 5);
  Stock(3, "Wood Wall", 2);
  Stock(4, "Wood Doorway", 1);
  play.Play(0.3f);

  // The player faces along an axis of the world, so the pieces line up with the view.
  glm::vec3 me = MatchHands::Body().transform().Position();
  glm::vec3 ahead = MatchHands::NearestAxis(MatchHands::Body().playerCam->transform().Forward());
  glm::vec3 side(ahead.z, 0, -ahead.x);
  glm::vec3 spot = me + ahead * 5.0f;
  spot.y = MatchHands::GroundHeight(spot.x, spot.z).value_or(me.y - 2);
  hands.LookAt(spot);

  // The held floor shows its ghost where the view meets the ground.
  EXPECT_FALSE(Builder().ghostItem->ActiveSelf()) << "no ghost with the starting items in hand";
  hands.SelectSlot(2);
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
  engine::Input::Get().InjectWheel(glm::vec2(0, -1));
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
  hands.ClickMouse(MatchHands::kRightButton, 0.6f);
  EXPECT_EQ(MatchHands::NewestBuild("Wood Floor"), nullptr) << "placed through the open bag";
  play.Tap(engine::KeyCode::Tab);
  play.Play(0.3f);
  ASSERT_FALSE(OtherInput::Instance->inventoryOpen);
  ASSERT_TRUE(Hotbar::Instance->currentItem);
  EXPECT_EQ(Hotbar::Instance->currentItem->amount, 5);

  hands.ClickMouse(MatchHands::kRightButton, 0.6f);
  engine::Object* first = MatchHands::NewestBuild("Wood Floor");
  ASSERT_NE(first, nullptr) << "the right button placed the floor";
  EXPECT_EQ(Hotbar::Instance->currentItem->amount, 4);
  glm::vec3 f = first->transform().Position();

  // Aimed near the first floor's far edge, the second lands beside it, level with it.
  hands.LookAt(f + ahead * 2.4f + side * 0.6f + glm::vec3(0, 0.3f, 0));
  ASSERT_TRUE(Builder().canBuild);
  glm::vec3 expected = f + ahead * kPieceWidth;
  EXPECT_LT(glm::distance(Builder().lastPosition, expected), 0.01f) << "the ghost snapped beside the first floor";
  hands.ClickMouse(MatchHands::kRightButton, 0.6f);
  engine::Object* second = MatchHands::NewestBuild("Wood Floor");
  ASSERT_NE(second, first);
  EXPECT_LT(glm::distance(second->transform().Position(), expected), 0.01f);

  // A wall stands on the edge the two floors share, turned along it.
  hands.SelectSlot(3);
  hands.TurnGhostAlong(side);
  hands.LookAt(f + ahead * 3.4f + glm::vec3(0, 0.3f, 0));
  ASSERT_TRUE(Builder().canBuild);
  hands.ClickMouse(MatchHands::kRightButton, 0.6f);
  engine::Object* wall = MatchHands::NewestBuild("Wood Wall");
  ASSERT_NE(wall, nullptr);
  glm::vec3 w = wall->transform().Position();
  EXPECT_NEAR(w.y, f.y + kPieceWidth / 2, 0.01f) << "its foot on the floor";
  EXPECT_NEAR(glm::dot(w - f, ahead), kPieceWidth / 2, 0.01f) << "on the shared edge";

  // A doorway on the side edge of the first floor, its opening towards the player.
  hands.SelectSlot(4);
  hands.TurnGhostAlong(ahead);
  hands.LookAt(f + side * 2.5f + glm::vec3(0, 0.3f, 0));
  ASSERT_TRUE(Builder().canBuild);
  hands.ClickMouse(MatchHands::kRightButton, 0.6f);
  engine::Object* doorway = MatchHands::NewestBuild("Wood Doorway");
  ASSERT_NE(doorway, nullptr);
  EXPECT_EQ(Hotbar::Instance->currentItem, nullptr) << "the only doorway was spent";
  auto* door = doorway->Get<BuildDoor>();
  ASSERT_TRUE(door && door->doors.size() == 1);
  DoorInteractable& leaf = *door->doors[0].doorInteractable;
  EXPECT_EQ(leaf.GetId(), doorway->Get<BuildInfo>()->objectId + 1);

  // The interact key opens the door: its hinge turns a quarter from the doorway's own yaw. The player steps
  // onto the floor, within reach of the door.
  hands.SelectSlot(1);
  hands.Teleport(f + side * 0.2f + glm::vec3(0, 2.3f, 0));
  play.Play(2);  // the doorway's first seconds, while its trigger still looks for neighbours
  hands.LookAt(leaf.GetObject().Get<engine::BoxCollider>()->GetBounds().Center());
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
