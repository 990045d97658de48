// The real game on the island: the player picks up the coins a container costs, walks up to a powerup
// container, opens it with the interact key, pays, walks into the powerup that floats out of it, and sees it in
// the HUD's powerup row with its effect in force.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <numeric>

#include "core/match/NetworkController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldOverlay.h"
#include "items/interact/DetectInteractables.h"
#include "items/inventory/InventoryUI.h"
#include "items/loot/PickupInteract.h"
#include "items/pickups/Item.h"
#include "items/pickups/LocalBag.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/powerups/PowerupUI.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/hud/ExtraUI.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using engine::KeyCode;
using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kStandOff = 2.8f;
constexpr float kOriginAboveFeet = 2;
// The HUD's match facts refresh once a second; a little more covers the frame the refresh lands in.
constexpr float kCounterRefresh = 1.1f;

int OwnedPowerups() {
  const auto& counts = PowerupInventory::Instance->powerups;
  return std::accumulate(counts.begin(), counts.end(), 0);
}

// What each powerup changes, read so that no random draw decides it. Berserk (at full hp), the hammer and the
// bulldozer act only on a roll; for those the count is what shows.
using Reading = std::function<float(const PowerupInventory&)>;
const std::map<std::string, Reading>& Readings() {
  using P = PowerupInventory;
  static const std::map<std::string, Reading> table = {
      {"Sneaker", [](const P& p) { return p.GetSpeedMultiplier(); }},
      {"Simbels Frog", [](const P& p) { return static_cast<float>(p.GetExtraJumps()); }},
      {"Jetpack", [](const P& p) { return p.GetJumpMultiplier(); }},
      {"Orange Juice", [](const P& p) { return p.GetAttackSpeedMultiplier(); }},
      {"Robin Hood Hat", [](const P& p) { return p.GetRobinMultiplier(); }},
      {"Red Pill", [](const P&) { return static_cast<float>(PlayerStatus::Instance->maxHp); }},
      {"Blue Pill", [](const P&) { return static_cast<float>(PlayerStatus::Instance->maxShield); }},
      {"Trail Bean", [](const P& p) { return p.GetHungerMultiplier(); }},
      {"Broccoli", [](const P& p) { return p.GetHealingMultiplier(); }},
      {"Peanut Butter", [](const P& p) { return p.GetStaminaMultiplier(); }},
      {"Dracula", [](const P& p) { return static_cast<float>(p.GetMaxDraculaStacks()); }},
      {"Horseshoe", [](const P& p) { return p.GetCritChance(); }},
      {"Dumbbell", [](const P& p) { return p.GetStrengthMultiplier(); }},
      {"Berserk", [](const P& p) { return static_cast<float>(p.GetAmount("Berserk")); }},
      {"Crimson Dagger", [](const P& p) { return p.GetLifestealMultiplier(); }},
      {"Sniper Scope", [](const P& p) { return p.GetSniperScopeDamageMultiplier(); }},
      {"Wings of Glory", [](const P& p) { return p.GetFallWingsMultiplier(); }},
      {"Wembos Hammer", [](const P& p) { return static_cast<float>(p.GetAmount("Wembos Hammer")); }},
      {"Enforcer", [](const P& p) { return p.GetEnforcerMultiplier(nullptr, 10); }},
      {"Yorvs Milk", [](const P& p) { return p.GetDefenseMultiplier(); }},
      {"Adrenaline", [](const P& p) { return p.GetAdrenalineBoost(); }},
      {"Checkered Shirt", [](const P& p) { return p.GetResourceMultiplier(); }},
      {"Piggybank", [](const P& p) { return p.GetLootMultiplier(); }},
      {"Juice", [](const P& p) { return p.GetJuiceMultiplier(); }},
      {"Bulldozer", [](const P& p) { return static_cast<float>(p.GetAmount("Bulldozer")); }},
  };
  return table;
}

// The cosine of the steepest ground that a dropped coin does not roll down.
constexpr float kLevel = 0.985f;

TEST(Playthrough, AContainerIsPaidForAndItsPowerupTakesEffect) {
  ASSERT_EQ(Readings().size(), PowerupTable::Get().Count()) << "every powerup has a reading";
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());

  LootContainerInteract* crate = nullptr;
  int32_t crateId = -1;
  int containers = 0;
  for (const auto& [id, object] : ResourceManager::Instance->list) {
    auto* container = object ? object->Get<LootContainerInteract>() : nullptr;
    if (container == nullptr || container->price <= 0) continue;
    ++containers;
    // On level ground, so that the coins dropped at the player's feet stay there.
    glm::vec3 stand = container->GetObject().transform().Position() + glm::vec3(kStandOff, 0, 0);
    auto ground = engine::PhysicsWorld::Get().Raycast(stand + glm::vec3(0, 50, 0), glm::vec3(0, -1, 0), 100);
    if (crate == nullptr && ground && ground->normal.y > kLevel) {
      crate = container;
      crateId = id;
    }
  }
  std::printf("the island holds %d paid powerup containers\n", containers);
  ASSERT_NE(crate, nullptr) << "the island has powerup containers";
  glm::vec3 at = crate->GetObject().transform().Position();
  hands.Teleport(at + glm::vec3(kStandOff, kOriginAboveFeet, 0));
  play.Play(0.5f);
  hands.LookAt(at + glm::vec3(0, 0.5f, 0));
  play.Play(0.5f);
  auto& detector = *DetectInteractables::Instance;
  ASSERT_EQ(detector.currentInteractable(), static_cast<Interactable*>(crate));
  int32_t price = crate->price;
  EXPECT_NE(detector.interactText->text.find("花费" + std::to_string(price) + "金币"), std::string::npos)
      << detector.interactText->text;

  // Without the coins, the key does nothing.
  ASSERT_EQ(LocalBag::GetMoney(), 0);
  play.Tap(KeyCode::E);
  play.Play(0.3f);
  EXPECT_EQ(ResourceManager::Instance->list.count(crateId), 1u);

  // The coins a container costs lie at the player's feet, as loot would; walking over them takes them.
  const int32_t coin = ItemTable::Get().Named("Coin").id;
  glm::vec3 feet = MatchHands::Body().transform().Position() - glm::vec3(0, 1, 0);
  ItemManager::Instance->DropItemAtPosition(coin, price, feet, ItemManager::GetNextId());
  ASSERT_TRUE(play.PlayUntil([&] { return LocalBag::GetMoney() == price; }, 5));
  play.Play(0.3f);
  // The HUD's counter reads the bag by its next refresh, once a second.
  ASSERT_TRUE(ExtraUI::Instance && ExtraUI::Instance->money);
  play.Play(kCounterRefresh);
  EXPECT_EQ(ExtraUI::Instance->money->text, std::to_string(price)) << "the HUD counts the coins in the bag";

  ASSERT_EQ(OwnedPowerups(), 0);
  play.Tap(KeyCode::E);
  play.Play(0.5f);
  EXPECT_EQ(LocalBag::GetMoney(), 0) << "the container took its price";
  play.Play(kCounterRefresh);
  EXPECT_EQ(ExtraUI::Instance->money->text, "0") << "the HUD counts the coins spent";
  EXPECT_EQ(ResourceManager::Instance->list.count(crateId), 0u) << "an opened container is gone";

  // The powerup floats where the container stood; the player walks into it.
  Item* powerup = nullptr;
  for (const auto& [id, object] : ItemManager::Instance->list) {
    auto* item = object ? object->Get<Item>() : nullptr;
    if (item != nullptr && item->powerup != nullptr) powerup = item;
  }
  ASSERT_NE(powerup, nullptr) << "the container gave a powerup";
  const Powerup& kind = *powerup->powerup;
  auto reading = Readings().at(kind.name);
  float before = reading(*PowerupInventory::Instance);
  glm::vec3 floating = powerup->GetObject().transform().Position();
  hands.Teleport(floating + glm::vec3(0, 0.5f, 0));
  ASSERT_TRUE(play.PlayUntil([] { return OwnedPowerups() == 1; }, 5)) << "touching it takes it";
  play.Play(0.5f);

  ASSERT_TRUE(PowerupUI::Instance);
  EXPECT_EQ(PowerupUI::Instance->Shown(kind.id), 1) << "the HUD's row lists it";
  ASSERT_TRUE(PowerupUI::Instance->powerups.at(kind.id));
  EXPECT_TRUE(PowerupUI::Instance->powerups.at(kind.id)->ActiveInHierarchy());
  EXPECT_TRUE(play.Shows(kind.showName + "\n<size=22>" + kind.description + "</size>") || play.Shows(kind.showName))
      << "the pick-up row names it";
  EXPECT_TRUE(play.Shows(engine::ui::StripRichText(PowerupInventory::PickupLine(kind)))) << "the chat tells of it";
  EXPECT_NE(reading(*PowerupInventory::Instance), before) << kind.name << " takes effect";
}

}  // namespace
}  // namespace borl
