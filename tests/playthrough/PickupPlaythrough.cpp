// The real game on the island: the player walks up to a rock lying on the ground, sees its label, and takes it
// with the interact key; it leaves the island and the world-object registry.
#include <gtest/gtest.h>

#include "core/match/NetworkController.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "items/interact/DetectInteractables.h"
#include "items/inventory/InventoryUI.h"
#include "items/loot/PickupInteract.h"
#include "items/pickups/Item.h"
#include "items/registry/ItemManager.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using engine::KeyCode;
using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

// The player stands this far from the rock, with its origin this far above the rock's foot.
constexpr float kStandOff = 2.5f;
constexpr float kOriginAboveFeet = 2;

TEST(Playthrough, ARockOnTheGroundIsTakenWithTheInteractKey) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());

  // The first rock lying about that the island's registry holds.
  auto& registry = *ResourceManager::Instance;
  PickupInteract* rock = nullptr;
  int32_t rockId = -1;
  for (const auto& [id, object] : registry.list) {
    auto* pickup = object ? object->Get<PickupInteract>() : nullptr;
    if (pickup != nullptr && pickup->item != nullptr && pickup->item->name == "Rock") {
      rock = pickup;
      rockId = id;
      break;
    }
  }
  ASSERT_NE(rock, nullptr) << "the island has rocks lying about";
  glm::vec3 at = rock->GetObject().transform().Position();
  hands.Teleport(at + glm::vec3(kStandOff, kOriginAboveFeet, 0));
  play.Play(0.5f);
  hands.LookAt(at);
  play.Play(0.5f);

  auto& detector = *DetectInteractables::Instance;
  ASSERT_EQ(detector.currentInteractable(), static_cast<Interactable*>(rock)) << "looking at the rock offers it";
  ASSERT_TRUE(detector.interactText);
  EXPECT_EQ(detector.interactText->text, rock->GetName());
  EXPECT_NE(detector.interactText->text.find("石头"), std::string::npos);
  EXPECT_GT(detector.LabelAlpha(), 0.9f);

  auto& bag = *InventoryUI::Instance;
  const int32_t rockType = rock->item->id;
  int32_t before = 0;
  while (bag.HasItem(rockType, before + 1)) ++before;

  play.Tap(KeyCode::E);
  play.Play(0.2f);
  EXPECT_EQ(registry.list.count(rockId), 0u) << "the rock leaves the registry";
  EXPECT_EQ(detector.currentInteractable(), nullptr);
  EXPECT_TRUE(bag.HasItem(rockType, before + 1)) << "the rock is in the bag";
  EXPECT_FALSE(bag.HasItem(rockType, before + 2));
  for (const auto& [id, object] : ItemManager::Instance->list) {
    auto* item = object ? object->Get<Item>() : nullptr;
    EXPECT_FALSE(item != nullptr && item->item && item->item->name == "Rock") << "and not at the player's feet";
  }
}

}  // namespace
}  // namespace borl
