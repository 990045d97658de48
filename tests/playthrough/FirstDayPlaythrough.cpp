// A castaway's first day, played by keys, mouse and presses on the windows: a rock from the ground, a tree
// felled with it, a workbench made from the bag. Only the walks between the places are taken as given.
#include <gtest/gtest.h>

#include <string>

#include "combat/hit/Hitable.h"
#include "core/match/NetworkController.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Runtime.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryUI.h"
#include "items/loot/PickupInteract.h"
#include "items/pickups/Item.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using engine::KeyCode;
using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

// How far from a thing the player stands to take it or to hit it.
constexpr float kReach = 2.5f;
constexpr float kTrunkStandOff = 3.2f;
constexpr int kMostSwings = 40;
// Time for felled loot to land and for the player to walk over it.
constexpr float kLootSettles = 2;
constexpr int kRightButton = 1;

/// The registered object nearest to the player that has a `T` and passes `wanted`.
template <class T, class Wanted>
T* Nearest(const MatchHands& hands, Wanted wanted) {
  T* best = nullptr;
  float bestDistance = 1e9f;
  glm::vec3 me = hands.Body().transform().Position();
  for (auto& [id, ref] : ResourceManager::Instance->list) {
    auto* object = ref.TryGet();
    auto* found = object ? object->template Get<T>() : nullptr;
    if (found == nullptr || !wanted(*found)) continue;
    float d = glm::distance(me, object->transform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = found;
    }
  }
  return best;
}

/// Walks over every item pickup lying within `radius` of `around`, as a player gathers what fell.
void GatherAround(Playthrough& play, MatchHands& hands, glm::vec3 around, float radius) {
  std::vector<glm::vec3> spots;
  for (auto& [id, ref] : ItemManager::Instance->list) {
    auto* object = ref.TryGet();
    auto* item = object ? object->Get<Item>() : nullptr;
    if (item == nullptr || !item->item) continue;
    glm::vec3 at = object->transform().Position();
    if (glm::distance(at, around) < radius) spots.push_back(at);
  }
  for (glm::vec3 at : spots) {
    hands.StandBefore(at, 0.3f);
    play.Play(0.5f);
  }
}

TEST(Playthrough, FirstDay) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(InventoryUI::Instance);

  // A rock lying about, taken with the interact key.
  const int rocksAtStart = MatchHands::BagCount("Rock");
  PickupInteract* rock = Nearest<PickupInteract>(
      hands, [](const PickupInteract& p) { return p.item != nullptr && p.item->name == "Rock"; });
  ASSERT_NE(rock, nullptr) << "the island has rocks lying about";
  glm::vec3 rockAt = rock->GetObject().transform().Position();
  hands.StandBefore(rockAt, kReach);
  hands.LookAt(rockAt);
  play.Tap(KeyCode::E);
  play.Play(0.3f);
  ASSERT_EQ(MatchHands::BagCount("Rock"), rocksAtStart + 1);

  // The rocks go onto the hotbar by a drag in the bag, and from there they fell a tree, whose wood is gathered
  // from the ground.
  play.Tap(KeyCode::Tab);
  play.Play(0.2f);
  ASSERT_NE(MatchHands::CellOf("Rock"), nullptr);
  hands.Drag(*MatchHands::CellOf("Rock"), MatchHands::HotbarCell(1));
  play.Tap(KeyCode::Tab);
  play.Play(0.2f);
  ASSERT_EQ(MatchHands::SlotOf("Rock"), 1) << "the rocks are on the hotbar";
  hands.SelectSlot(1);
  ASSERT_NE(PlayerMovement::Instance, nullptr);
  HitableTree* tree = Nearest<HitableTree>(hands, [](const HitableTree& t) { return t.entityName == "Tree"; });
  ASSERT_NE(tree, nullptr);
  const int32_t treeId = tree->id;
  glm::vec3 trunk = tree->transform().Position();
  hands.StandBefore(trunk, kTrunkStandOff);
  hands.LookAt(trunk + glm::vec3(0, 1, 0));
  const int woodBefore = MatchHands::BagCount("Wood");
  int swings = 0;
  while (ResourceManager::Instance->list.count(treeId) != 0 && swings < kMostSwings) {
    if (glm::distance(trunk, hands.Body().transform().Position()) > kTrunkStandOff + 1) {
      hands.StandBefore(trunk, kTrunkStandOff);  // walks back to the trunk
      hands.LookAt(trunk + glm::vec3(0, 1, 0));
    }
    hands.Swing();
    ++swings;
  }
  ASSERT_EQ(ResourceManager::Instance->list.count(treeId), 0u)
      << "the tree stands after " << swings << " swings, hp " << tree->hp << ", holding " << Hotbar::Instance->HeldId()
      << " at distance " << glm::distance(trunk, hands.Body().transform().Position());
  play.Play(kLootSettles);
  GatherAround(play, hands, trunk, 12);
  EXPECT_GT(MatchHands::BagCount("Wood"), woodBefore) << "the felled tree gave wood";

  // The bag makes a workbench: one press shows the recipe, a second one makes it.
  play.Tap(KeyCode::Tab);
  play.Play(0.2f);
  ASSERT_TRUE(OtherInput::Instance->inventoryOpen);
  hands.PressOn("工作台");
  hands.PressOn("工作台");
  EXPECT_EQ(MatchHands::BagCount("Workbench"), 1);
  play.Tap(KeyCode::Tab);
  play.Play(0.2f);
  EXPECT_FALSE(OtherInput::Instance->inventoryOpen);

  // The workbench goes onto the hotbar, and the right button places it where the view meets the ground.
  play.Tap(KeyCode::Tab);
  play.Play(0.2f);
  ASSERT_NE(MatchHands::CellOf("Workbench"), nullptr);
  hands.Drag(*MatchHands::CellOf("Workbench"), MatchHands::HotbarCell(2));
  play.Tap(KeyCode::Tab);
  play.Play(0.2f);
  hands.SelectSlot(2);
  glm::vec3 me = hands.Body().transform().Position();
  glm::vec3 spot = me + glm::vec3(4, 0, 0);
  spot.y = MatchHands::GroundHeight(spot.x, spot.z).value_or(me.y - 2);
  hands.LookAt(spot);
  ASSERT_TRUE(BuildManager::Instance->canBuild) << "the ghost finds the ground";
  hands.ClickMouse(kRightButton, 0.5f);
  EXPECT_EQ(MatchHands::BagCount("Workbench"), 0);
  bool placed = false;
  for (auto& [id, ref] : ResourceManager::Instance->builds) {
    auto* info = ref ? ref->Get<BuildInfo>() : nullptr;
    placed = placed || (info != nullptr && info->itemID == ItemManager::Instance->GetItemByName("Workbench")->id);
  }
  EXPECT_TRUE(placed) << "a workbench stands in the world";
  // TODO(FirstDay): the pickaxe, the mine, the furnace, the meal, the armour, the house, the chest and the paid
  // container.
}

}  // namespace
}  // namespace borl
