// The real game on the island: the wrecked boat stands on the shore. Its map in the bag marks it, coming near
// finds it, and the gem map marks the guardians. Every point on its deck is offered from beside it. A hole of its hull
// asks for its materials, refuses with empty pockets, and with planks and nails in the bag is repaired by the interact
// key, which takes them. Once every point is repaired the host wakes the wheel; from the deck it offers to sail, and
// sailing takes the wheel and its prompt away and raises the sea under the boat. At the flood's top the dragon
// appears and the cut-scene camera follows its climb.
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "combat/dragon/Dragon.h"
#include "combat/mobs/HitableMob.h"
#include "core/boat/Boat.h"
#include "core/boat/FinishGameInteract.h"
#include "core/boat/RepairInteract.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "items/interact/DetectInteractables.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/map/Map.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kStandOff = 3.5f;

RepairInteract* StandingHole(const Boat& boat) {
  for (const auto& point : boat.repairs) {
    if (point && !point->isDestroy && point->repairType == RepairInteract::RepairType::Hole) return point.TryGet();
  }
  return nullptr;
}

void Give(const char* item, int amount) {
  InventoryUI::Instance->AddItemToInventory(InventoryItem::Of(*ItemManager::Instance->GetItemByName(item), amount));
}

TEST(Playthrough, TheBoatIsRepairedFromTheBagAndSailsOnTheFlood) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  hands.SendHostileMobsAway();
  Boat* boat = Boat::Instance.TryGet();
  ASSERT_NE(boat, nullptr) << "the island places the boat";
  // Far from the wreck, its map in the bag marks it; coming near finds it; the gem map marks the guardians.
  ASSERT_GT(glm::distance(MatchHands::Body().transform().Position(), boat->transform().Position()),
            Boat::kFindDistance);
  EXPECT_EQ(boat->status, Boat::BoatStatus::Hidden);
  auto& markers = Map::Instance->mapMarkers;
  const size_t markersBefore = markers.size();
  Give("Boat Map", 1);
  EXPECT_EQ(boat->status, Boat::BoatStatus::Marked);
  EXPECT_EQ(markers.size(), markersBefore + 1) << "the ship is marked on the map";
  Give("Boat Map", 1);
  EXPECT_EQ(markers.size(), markersBefore + 1) << "a second map marks nothing more";
  EXPECT_EQ(boat->guardians.size(), 5u) << "every guardian shrine reports to the boat";

  RepairInteract* hole = StandingHole(*boat);
  ASSERT_NE(hole, nullptr) << "the test island's boat has a hole to repair";
  engine::Ref<RepairInteract> holeRef = *hole;
  engine::Object& holeObject = hole->GetObject();
  glm::vec3 at = holeObject.transform().Position();
  hands.StandBefore(at, kStandOff, holeObject.transform().TransformDirection({1, 0, 0}));
  play.Play(1.2f);
  EXPECT_EQ(boat->status, Boat::BoatStatus::Found);
  EXPECT_EQ(markers.size(), markersBefore + 2) << "the found wreck has its own marker";
  EXPECT_EQ(markers.back().worldObject.TryGet(), &boat->GetObject());
  Give("Gem Map", 1);
  EXPECT_TRUE(boat->gemsDiscovered);
  EXPECT_EQ(markers.size(), markersBefore + 2 + 5) << "a marker on each guardian whose gem is not in the bag";
  hands.LookAt(at);
  play.Play(0.3f);
  auto& detector = *DetectInteractables::Instance;
  ASSERT_EQ(detector.currentInteractable(), static_cast<Interactable*>(hole));
  EXPECT_EQ(detector.interactText->text, "船体破洞<size=15>\n木板 (4)\n钉子 (4)</size>");

  hands.Interact();
  play.Play(0.2f);
  EXPECT_TRUE(play.Shows("修复材料不足！"));
  EXPECT_FALSE(hole->repaired);

  Give("Plank", 5);
  Give("Nails", 4);
  hands.Interact();
  play.Play(0.3f);
  EXPECT_FALSE(holeRef) << "the point is repaired";
  EXPECT_FALSE(holeObject.ActiveSelf()) << "the broken look has gone";
  EXPECT_EQ(MatchHands::BagCount("Plank"), 1);
  EXPECT_EQ(MatchHands::BagCount("Nails"), 0);
  EXPECT_NE(boat->GetRepairContext().find("修复破洞 (1/"), std::string::npos) << boat->GetRepairContext();

  // Each point on deck can be looked at and is offered, from where a player stands beside it.
  struct Beside {
    RepairInteract::RepairType type;
    glm::vec3 offset;  // from the point, in the boat's frame
  };
  const Beside places[] = {{RepairInteract::RepairType::Crate, {2.8f, 2.2f, 0}},
                           {RepairInteract::RepairType::Sail, {2.8f, 2.2f, 0}},
                           {RepairInteract::RepairType::Gems, {0, 2.2f, -3}},
                           {RepairInteract::RepairType::Wheel, {2.5f, 2.2f, 1.5f}},
                           {RepairInteract::RepairType::Engine, {1, 2.2f, 3.4f}}};
  const engine::Object& hull = boat->rb->GetObject();
  for (const Beside& place : places) {
    RepairInteract* point = nullptr;
    for (const auto& p : boat->repairs) {
      if (p && p->repairType == place.type) point = p.TryGet();
    }
    ASSERT_NE(point, nullptr);
    glm::vec3 local = point->GetObject().transform().LocalPosition();
    hands.Teleport(hull.transform().TransformPoint(local + place.offset));
    play.Play(0.6f);
    hands.LookAt(hull.transform().TransformPoint(local + glm::vec3(0, 1, 0)));
    play.Play(0.3f);
    EXPECT_EQ(detector.currentInteractable(), static_cast<Interactable*>(point)) << point->showName;
  }

  // The rest as a saved game restores them; then the host's next check wakes the wheel.
  std::vector<int32_t> rest;
  for (const auto& point : boat->repairs) {
    if (point && !point->isDestroy && !point->repaired) rest.push_back(point->GetId());
  }
  for (int32_t id : rest) boat->Repair(id);
  play.Play(1.5f);
  ASSERT_TRUE(boat->CheckBoatFullyRepaired());
  ASSERT_TRUE(boat->wheelInteract) << "the wheel wakes once all is repaired";

  engine::Object& wheel = boat->wheel.Get();
  glm::vec3 wheelAt = wheel.transform().Position();
  hands.Teleport(wheelAt + wheel.transform().TransformDirection({0, 2.5f, 3}));
  play.Play(0.8f);
  hands.LookAt(wheelAt + glm::vec3(0, 1.5f, 0));
  play.Play(0.3f);
  ASSERT_EQ(detector.currentInteractable(), static_cast<Interactable*>(boat->wheelInteract.TryGet()));
  EXPECT_EQ(detector.interactText->text, "点击“互动”按钮离开BORL世界!\n(1/1)");

  float seaBefore = World::Instance->water->transform().Position().y;
  hands.Interact();
  play.Play(3);
  EXPECT_EQ(boat->status, Boat::BoatStatus::LeftIsland);
  EXPECT_TRUE(GameManager::instance->boatLeft);
  EXPECT_FALSE(boat->wheelInteract);
  // The interact press plays a few frames of its own before the three seconds.
  float sea = World::Instance->water->transform().Position().y;
  EXPECT_GE(sea, seaBefore + Boat::kFloodSpeed * 3);
  EXPECT_LT(sea, seaBefore + Boat::kFloodSpeed * 4);
  EXPECT_NEAR(boat->rb->Position().y, sea - boat->heightUnderWater, 0.05f) << "the boat floats up with the water";
  // The wheel went with its interaction, and so did its prompt, though the deck before the player stays in view.
  EXPECT_EQ(detector.currentInteractable(), nullptr);
  EXPECT_FALSE(detector.interactUi->ActiveSelf()) << detector.interactText->text;

  // The cut-scene camera waits through the flood and wakes as the dragon appears at its top, then follows it up.
  BoatCamera* camera = boat->GetObject().GetInChildren<BoatCamera>(true);
  ASSERT_NE(camera, nullptr);
  for (int second = 0; second < 45 && !Dragon::Instance; ++second) {
    EXPECT_FALSE(camera->GetObject().ActiveSelf()) << "awake before the dragon, " << second << " s into the flood";
    play.Play(1);
  }
  ASSERT_TRUE(Dragon::Instance) << "the dragon rises at the top of the flood";
  // The deck carried the player up the whole flood: still aboard, above the sea.
  EXPECT_FALSE(PlayerStatus::Instance->dead);
  EXPECT_GT(MatchHands::Body().transform().Position().y, World::Instance->water->transform().Position().y);
  EXPECT_NE(boat->countPlayers->CountAboard(), 0);
  play.Play(0.2f);
  ASSERT_TRUE(camera->GetObject().ActiveSelf());
  // The flood struck it too, with its whole health, and its cap on a single blow kept it alive.
  const HitableMob& dragonHp = *Dragon::Instance->hitable;
  EXPECT_LT(dragonHp.hp, dragonHp.maxHp);
  EXPECT_GT(dragonHp.hp, dragonHp.maxHp / 2);
  const float riseFrom = Dragon::Instance->transform().Position().y;
  play.Play(2.5f);
  ASSERT_TRUE(Dragon::Instance);
  glm::vec3 toDragon = Dragon::Instance->transform().Position() - camera->transform().Position();
  EXPECT_GT(glm::dot(camera->transform().Forward(), glm::normalize(toDragon)), 0.95f) << "the camera follows it";
  EXPECT_GT(Dragon::Instance->transform().Position().y, riseFrom) << "and it climbs";
  play.Play(BoatCamera::kLifetime - 2.5f);
  EXPECT_FALSE(camera->GetObject().ActiveSelf()) << "the cut ends and the player's view comes back";
}

}  // namespace
}  // namespace borl
