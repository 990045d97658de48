// The places of the island in a real match: a patch of food grows when the castaway comes near and a berry is
// taken with the interact key; a shack's loot chest opens full of its seeded loot; a zone of hostile mobs fills
// when the castaway comes near and hides its mobs again once it has gone.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "content/world/WorldLayers.h"
#include "core/match/NetworkController.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/loot/PickupInteract.h"
#include "items/registry/InventoryItem.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kReach = 2.5f;
// Longer than a zone's update rate, so that its next tick has come.
constexpr float kZoneTick = 3;
constexpr float kFarAway = 500;
constexpr float kAwayFromTheFood = 40;

/// The zone of kind Z nearest to the castaway that `accept` takes.
template <class Z, class Accept>
Z* NearestZone(Accept accept) {
  glm::vec3 me = MatchHands::Body().transform().Position();
  Z* best = nullptr;
  for (const auto& [id, ref] : MobZoneManager::Instance->zones) {
    auto* zone = dynamic_cast<Z*>(ref.TryGet());
    if (zone == nullptr || !accept(*zone)) continue;
    if (best == nullptr ||
        glm::distance(zone->transform().Position(), me) < glm::distance(best->transform().Position(), me)) {
      best = zone;
    }
  }
  return best;
}

bool Hostile(const MobZone& zone) {
  return zone.mobType != nullptr && zone.mobType->behaviour != MobType::MobBehaviour::Neutral;
}

/// Whether a zone of hostile mobs would wake for a player at `at`.
bool NearHostileZone(glm::vec3 at) {
  for (const auto& [id, ref] : MobZoneManager::Instance->zones) {
    auto* zone = dynamic_cast<MobZone*>(ref.TryGet());
    if (zone != nullptr && Hostile(*zone) &&
        glm::distance(zone->transform().Position(), at) < zone->renderDistance + 20) {
      return true;
    }
  }
  return false;
}

/// The castaway gathers and loots in peace: the hostile mobs that the match put about are sent away.
void SendTheHostileMobsAway(Playthrough& play) {
  for (auto& [id, ref] : MobManager::Instance->mobs) {
    Mob* mob = ref.TryGet();
    if (mob != nullptr && mob->mobType != nullptr && mob->mobType->behaviour != MobType::MobBehaviour::Neutral) {
      mob->GetObject().Destroy();
    }
  }
  play.Play(Playthrough::kFrame);
}

void TakeGrownFood(Playthrough& play, MatchHands& hands) {
  auto* food = NearestZone<GrowableFoodZone>(
      [](const GrowableFoodZone& z) { return !NearHostileZone(z.transform().Position()); });
  ASSERT_NE(food, nullptr) << "the island has food zones";
  hands.StandBefore(food->transform().Position(), 6);
  play.Play(kZoneTick);
  ASSERT_FALSE(food->entities.empty()) << "the food grew as the castaway came near";
  // Whatever grew there: the view may meet a neighbour of the one aimed at.
  auto grownInBag = [&] {
    int n = 0;
    for (const InventoryItem* item : food->spawnItems) n += MatchHands::BagCount(item->name);
    return n;
  };
  const int before = grownInBag();
  const size_t grown = food->entities.size();
  // Each in turn until one is taken, as a player aims again when a tree or a slope is in the way.
  std::vector<glm::vec3> spots;
  for (const auto& e : food->entities) spots.push_back(e->transform().Position());
  for (glm::vec3 at : spots) {
    hands.StandBefore(at, kReach);
    hands.LookAt(at);
    hands.Interact();
    play.Play(0.2f);
    if (grownInBag() != before) break;
  }
  EXPECT_EQ(grownInBag(), before + 1) << "food was taken";
  std::erase_if(food->entities, [](const engine::Ref<engine::Object>& e) { return !e; });
  EXPECT_EQ(food->entities.size(), grown - 1) << "and is gone from its zone";
}

/// A side of `at` from which nothing stands between the castaway and it, if there is one.
std::optional<glm::vec3> OpenSide(glm::vec3 at) {
  const engine::LayerMask solid =
      engine::Layers::Bit(WorldLayers::kObject) | engine::Layers::Bit(WorldLayers::kInteract);
  for (int turn = 0; turn < 8; ++turn) {
    glm::vec3 dir = engine::Euler(0, static_cast<float>(turn) * 45.0f, 0) * glm::vec3(0, 0, 1);
    if (!engine::PhysicsWorld::Get().SphereCast(at + glm::vec3(0, 1, 0) + dir * 1.2f, 0.5f, dir, kReach + 1, solid)) {
      return dir;
    }
  }
  return std::nullopt;
}

void OpenALootChest(Playthrough& play, MatchHands& hands) {
  Chest* nearest = nullptr;
  glm::vec3 me = MatchHands::Body().transform().Position();
  for (const auto& [id, ref] : ChestManager::Instance->chests) {
    Chest* chest = ref.TryGet();
    if (chest == nullptr || chest->GetObject().Root().Name() != "Loot Chest") continue;
    glm::vec3 foot = chest->GetObject().Root().transform().Position();
    // Away from the food just taken, whose pickups could stand in the view.
    if (glm::distance(foot, me) < kAwayFromTheFood || NearHostileZone(foot) || !OpenSide(foot)) continue;
    if (nearest == nullptr ||
        glm::distance(chest->transform().Position(), me) < glm::distance(nearest->transform().Position(), me)) {
      nearest = chest;
    }
  }
  ASSERT_NE(nearest, nullptr) << "the island's structures hold loot chests";
  int filled = 0;
  for (const auto& cell : nearest->cells) filled += cell ? 1 : 0;
  EXPECT_GT(filled, 0) << "a loot chest comes filled";
  glm::vec3 foot = nearest->GetObject().Root().transform().Position();
  glm::vec3 at = foot + glm::vec3(0, 0.6f, 0);
  hands.StandBefore(at, kReach, *OpenSide(foot));
  hands.LookAt(at);
  hands.Interact();
  play.Play(0.3f);
  EXPECT_EQ(OtherInput::Instance->currentChest.TryGet(), nearest) << "the chest opened";
  hands.ToggleBag();
  play.Play(0.3f);
}

void WakeAndLeaveAMobZone(Playthrough& play, MatchHands& hands) {
  auto* zone = NearestZone<MobZone>(Hostile);
  ASSERT_NE(zone, nullptr) << "the island has zones of hostile mobs";
  glm::vec3 middle = zone->transform().Position();
  hands.StandBefore(middle, zone->roamDistance + 10);
  play.Play(kZoneTick);
  ASSERT_EQ(static_cast<int32_t>(zone->entities.size()), zone->entityCap) << "the zone filled";
  for (const auto& mob : zone->entities) EXPECT_TRUE(mob->ActiveSelf());
  hands.Teleport(middle + glm::vec3(kFarAway, 0, 0));
  hands.StandBefore(middle + glm::vec3(kFarAway, 0, 0), 1);
  play.Play(kZoneTick);
  for (const auto& mob : zone->entities) {
    if (mob) {
      EXPECT_FALSE(mob->ActiveSelf()) << "the zone's mobs hide once nobody is near";
    }
  }
}

TEST(Playthrough, IslandPlaces) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  SendTheHostileMobsAway(play);
  TakeGrownFood(play, hands);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  OpenALootChest(play, hands);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  WakeAndLeaveAMobZone(play, hands);
}

}  // namespace
}  // namespace borl
