#include "support/IslandRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/hit/Hitable.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "items/building/BuildManager.h"
#include "items/chests/ChestUI.h"
#include "items/interact/DetectInteractables.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/loot/PickupInteract.h"
#include "items/pickups/Item.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/ShrineBoss.h"
#include "items/stations/ProcessingStations.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl::test {
namespace {

// How far from a loose thing the player stands to take it; how far from a resource's surface to hit it.
constexpr float kReach = 2.5f;
constexpr float kSwingReach = 2.6f;
// A loose thing's trigger stands this high over its foot.
constexpr float kLooseAimHeight = 0.3f;
constexpr int kMostSwings = 60;
constexpr int kMostBroken = 60;
// Time for loot to land, and how far from what broke it may roll.
constexpr float kLootSettles = 2;
constexpr float kLootSpread = 12;
// How far from the player a station is set down; where the player stands to use it, and where the view aims.
constexpr float kPlaceAhead = 4.5f;
constexpr float kStationStandOff = 3.2f;
constexpr float kStationAimHeight = 0.8f;
// Fuel for one item processed, and the time beyond its own that a station is given.
constexpr int kFuelEach = 1;
constexpr float kProcessSlack = 3;
// Frames for a cell's change to go to the host and come back.
constexpr float kSettle = 0.3f;
// A hunt and a fight strike from this far outside the mob's body, and give up after this many blows.
constexpr float kStrikeReach = 1.6f;
constexpr int kMostBlows = 200;
constexpr int kMostHunted = 40;
// A hunt looks this far around the player; at an animal's grounds it waits this long for one to show.
constexpr float kHuntRange = 200;
constexpr float kGrazingStandOff = 6;
constexpr float kZoneFills = 8;
constexpr float kChestHeight = 1.2f;
constexpr float kGuardianChestHeight = 2.5f;
// A meal takes the attack button held down this long; the player eats when its hp falls under this share.
constexpr float kMealTime = 2;
constexpr float kEatBelow = 0.6f;
// Before a fight the player rests this long at a time, eating in between, until its hp is this share.
constexpr float kWhole = 0.95f;
constexpr float kRest = 10;
constexpr int kMostMeals = 12;
// Waking a shrine: where the player stands and looks, and how long the guardian takes to rise.
constexpr float kShrineStandOff = 6;
constexpr float kShrineLookHeight = 2;
constexpr float kGuardianRises = 12;
// The notice of an empty stomach, which waits for its button.
constexpr const char* kHungerTip = "您的饱食度已降为0，将无法进行奔跑和跳跃。快去填饱肚子吧！";
constexpr const char* kAgreed = "确定";

glm::vec3 AimPoint(const HitableResource& target) {
  engine::render::Bounds bounds = target.GetObject().Get<engine::Collider>()->GetBounds();
  glm::vec3 foot = target.transform().Position();
  return glm::vec3(foot.x, std::min(bounds.Center().y, foot.y + 1), foot.z);
}

float StandOff(const HitableResource& target) {
  glm::vec3 half = target.GetObject().Get<engine::Collider>()->GetBounds().Extents();
  return std::max(half.x, half.z) + kSwingReach;
}

/// Whether the interactable in view belongs to `station`.
bool Offers(const engine::Object& station) {
  auto* part = dynamic_cast<engine::Component*>(DetectInteractables::Instance->currentInteractable());
  return part != nullptr && part->GetObject().IsChildOf(station);
}

template <class T>
T& Carried(engine::Object& build) {
  T* found = build.Get<T>() ? build.Get<T>() : build.GetInChildren<T>();
  if (found == nullptr) throw std::runtime_error("the build carries no such part");
  return *found;
}

/// The newest live mob of the host's registry that passes `wanted`.
template <class Wanted>
Mob* NewestMob(Wanted wanted) {
  Mob* found = nullptr;
  for (const auto& [id, mob] : MobManager::Instance->mobs) {
    if (mob && mob->mobType != nullptr && wanted(*mob)) found = mob.TryGet();
  }
  return found;
}

bool HotbarHolds(int slot) {
  return Hotbar::Instance->inventoryCells.at(static_cast<size_t>(slot - 1))->currentItem != nullptr;
}

/// An empty cell of the bag proper that a press on its middle reaches: not under a station's window.
InventoryCell& OpenCell() {
  const auto& hotkeys = InventoryUI::Instance->hotkeyCells;
  engine::ui::EventSystem::Get().UpdateLayouts();
  for (auto& cell : InventoryUI::Instance->cells) {
    if (!cell || cell->currentItem || std::find(hotkeys.begin(), hotkeys.end(), cell) != hotkeys.end()) continue;
    engine::Object* under =
        engine::ui::EventSystem::Get().ObjectUnder(engine::ui::RectTransform::Of(cell->GetObject()).ScreenCenter());
    if (under != nullptr && (under->IsChildOf(cell->GetObject()) || cell->GetObject().IsChildOf(*under))) return *cell;
  }
  std::string held;
  for (auto& cell : InventoryUI::Instance->cells) {
    held += cell && cell->currentItem ? cell->currentItem->name + "," : std::string("-,");
    if (cell && !cell->currentItem) {
      engine::Object* under =
          engine::ui::EventSystem::Get().ObjectUnder(engine::ui::RectTransform::Of(cell->GetObject()).ScreenCenter());
      held += under ? under->Name() + ";" : "null;";
    }
  }
  held += " open " + std::to_string(OtherInput::Instance->inventoryOpen) + " furnace " +
          std::to_string(FurnaceUI::Instance->Shown()) + " dead " + std::to_string(PlayerStatus::Instance->dead) +
          " hunger " + std::to_string(PlayerStatus::Instance->hunger);
  throw std::runtime_error("the bag shows no empty cell: " + held);
}

}  // namespace

void IslandRoad::GatherAround(glm::vec3 around, float radius) {
  std::vector<glm::vec3> spots;
  for (auto& [id, ref] : ItemManager::Instance->list) {
    auto* object = ref.TryGet();
    auto* item = object ? object->Get<Item>() : nullptr;
    if (item == nullptr || !item->item) continue;
    glm::vec3 at = object->transform().Position();
    if (glm::distance(at, around) < radius) spots.push_back(at);
  }
  for (glm::vec3 at : spots) {
    hands_.StandBefore(at, 0.3f);
    play_.Play(0.5f);
  }
}

void IslandRoad::TakeFromGround(std::string_view name) {
  const int before = MatchHands::BagCount(name);
  // A loose thing that a bush or a rock hides from the view is passed by for the next one.
  std::vector<int32_t> passed;
  constexpr size_t kMostPassed = 8;
  while (MatchHands::BagCount(name) == before && passed.size() < kMostPassed) {
    PickupInteract* loose = Nearest<PickupInteract>([&](const PickupInteract& p) {
      return p.item != nullptr && p.item->name == name && std::find(passed.begin(), passed.end(), p.id) == passed.end();
    });
    ASSERT_NE(loose, nullptr) << "the island has " << name << " lying about";
    passed.push_back(loose->id);
    glm::vec3 at = loose->GetObject().transform().Position();
    hands_.StandBefore(at, kReach);
    hands_.LookAt(at + glm::vec3(0, kLooseAimHeight, 0));
    hands_.Interact();
  }
  ASSERT_EQ(MatchHands::BagCount(name), before + 1) << "the " << name << " was taken";
}

void IslandRoad::Break(HitableResource& target) {
  const int32_t id = target.id;
  const std::string name = target.entityName;
  const glm::vec3 aim = AimPoint(target);
  const float standOff = StandOff(target);
  auto standing = [&] { return ResourceManager::Instance->list.count(id) != 0; };
  int swings = 0;
  while (standing() && swings < kMostSwings) {
    Tend();
    glm::vec3 me = MatchHands::Body().transform().Position();
    if (swings == 0 || glm::distance(glm::vec2(aim.x, aim.z), glm::vec2(me.x, me.z)) > standOff + 1) {
      hands_.StandBefore(aim, standOff);
      hands_.LookAt(aim);
    }
    hands_.Swing();
    ++swings;
  }
  ASSERT_FALSE(standing()) << name << " stands after " << swings << " swings, holding " << Hotbar::Instance->HeldId();
  play_.Play(kLootSettles);
  GatherAround(aim, kLootSpread);
}

void IslandRoad::GatherBy(std::string_view entity, std::string_view item, int amount) {
  for (int broken = 0; MatchHands::BagCount(item) < amount; ++broken) {
    ASSERT_LT(broken, kMostBroken) << "the island ran out of " << entity << " to give " << item;
    HitableResource* next = Nearest<HitableResource>([&](const HitableResource& r) { return r.entityName == entity; });
    ASSERT_NE(next, nullptr) << "no " << entity << " left on the island";
    Break(*next);
    if (testing::Test::HasFatalFailure()) return;
  }
}

engine::Object* IslandRoad::SetDown(std::string_view item, int slot) {
  hands_.Hold(item, slot);
  const int held = MatchHands::BagCount(item);
  constexpr int kTurns = 8;
  for (int turn = 0; turn < kTurns; ++turn) {
    glm::vec3 me = MatchHands::Body().transform().Position();
    glm::vec3 way = engine::Euler(0, 45.0f * static_cast<float>(turn), 0) * glm::vec3(1, 0, 0);
    glm::vec3 spot = me + way * kPlaceAhead;
    spot.y = MatchHands::GroundHeight(spot.x, spot.z).value_or(me.y - 2);
    hands_.LookAt(spot);
    if (!BuildManager::Instance->canBuild) continue;
    hands_.ClickMouse(MatchHands::kRightButton, 0.5f);
    EXPECT_EQ(MatchHands::BagCount(item), held - 1) << "the " << item << " left the bag";
    return MatchHands::NewestBuild(item);
  }
  ADD_FAILURE() << "no ground around the player takes a " << item;
  return nullptr;
}

void IslandRoad::Use(engine::Object& station) {
  Tend();
  const glm::vec3 at = station.transform().Position();
  constexpr int kSides = 8;
  for (int side = 0; side < kSides && !Offers(station); ++side) {
    glm::vec3 way = engine::Euler(0, 45.0f * static_cast<float>(side), 0) * glm::vec3(0, 0, 1);
    hands_.StandBefore(at, kStationStandOff, way);
    hands_.LookAt(at + glm::vec3(0, kStationAimHeight, 0));
  }
  ASSERT_TRUE(Offers(station)) << "the view meets the " << station.Name();
  hands_.Interact();
  play_.Play(0.3f);
  ASSERT_TRUE(OtherInput::Instance->inventoryOpen) << "the " << station.Name() << " opened the bag";
}

void IslandRoad::Craft(std::string_view tab, std::string_view name) {
  CloseTooltip();
  hands_.PressOn(tab);
  // The list keeps where it was scrolled to in another tab: back to its top first.
  if (engine::Object* list = engine::ui::Driver::FindByName("Recipes")) {
    engine::Input::Get().InjectMouseMove(engine::ui::RectTransform::Of(*list).ScreenCenter());
    constexpr int kNotchesToTop = 20;
    for (int notch = 0; notch < kNotchesToTop; ++notch) {
      engine::Input::Get().InjectWheel(engine::Vec2(0, 1));
      play_.Play(Playthrough::kFrame);
    }
  }
  ASSERT_TRUE(hands_.ScrollTo("Recipes", name)) << "the list shows " << name;
  hands_.PressOn(name);
  hands_.PressOn(name);
}

void IslandRoad::CraftAt(engine::Object& station, std::string_view tab, std::string_view shown, std::string_view item,
                         int amount) {
  Use(station);
  if (testing::Test::HasFatalFailure()) return;
  constexpr int kMostCrafts = 40;
  for (int i = 0; i < kMostCrafts && MatchHands::BagCount(item) < amount; ++i) {
    const int before = MatchHands::BagCount(item);
    Craft(tab, shown);
    if (testing::Test::HasFatalFailure()) return;
    ASSERT_GT(MatchHands::BagCount(item), before) << "the " << station.Name() << " made no " << item;
  }
  hands_.ToggleBag();
}

void IslandRoad::Process(engine::Object& station, std::string_view material, float secondsEach) {
  auto& process = Carried<FurnaceSync>(station);
  Use(station);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(FurnaceUI::Instance && FurnaceUI::Instance->Shown());
  auto& cells = FurnaceUI::Instance->cells;
  const int count = MatchHands::BagCount(material);
  ASSERT_GT(count, 0) << "the bag holds " << material;
  ASSERT_GE(MatchHands::BagCount("Wood"), count * kFuelEach) << "wood to burn for the " << material;
  // The stack is put in whole; a second stack of the same goes in after the first is done.
  while (MatchHands::BagCount(material) > 0) {
    Tend();
    CloseTooltip();
    if (!process.cells[FurnaceSync::kFuelCell]) {
      hands_.Drag(*MatchHands::CellOf("Wood"), *cells.at(FurnaceSync::kFuelCell));
    }
    hands_.Drag(*MatchHands::CellOf(material), *cells.at(FurnaceSync::kMaterialCell));
    ASSERT_TRUE(process.cells[FurnaceSync::kMaterialCell].has_value()) << "the " << material << " went in";
    const float most = secondsEach * static_cast<float>(process.cells[FurnaceSync::kMaterialCell]->amount);
    ASSERT_TRUE(play_.PlayUntil([&] { return process.processing; }, kProcessSlack))
        << "the " << station.Name() << " took up the " << material;
    // The fire is fed again whenever its wood has burnt out before the material is done.
    auto done = [&] { return !process.cells[FurnaceSync::kMaterialCell] && !process.processing; };
    auto starved = [&] { return process.cells[FurnaceSync::kMaterialCell] && !process.cells[FurnaceSync::kFuelCell]; };
    float waited = 0;
    while (!done() && waited < most + kProcessSlack) {
      play_.PlayUntil([&] { return done() || starved(); }, most + kProcessSlack - waited);
      waited += kSettle;
      play_.Play(kSettle);
      if (!starved()) continue;
      Tend();
      if (!FurnaceUI::Instance->Shown()) Use(station);
      InventoryCell* wood = MatchHands::CellOf("Wood");
      ASSERT_NE(wood, nullptr) << "wood is left to feed the " << station.Name();
      hands_.Drag(*wood, *cells.at(FurnaceSync::kFuelCell));
    }
    ASSERT_TRUE(done()) << "the " << station.Name() << " finished the " << material;
    play_.Play(kSettle);
    ASSERT_FALSE(PlayerStatus::Instance->dead) << "the player died by the " << station.Name();
    // A long wait may have closed the window (a blow, a night); the player opens it again.
    if (!FurnaceUI::Instance->Shown()) {
      Use(station);
      if (testing::Test::HasFatalFailure()) return;
    }
    const std::string made = process.cells[FurnaceSync::kResultCell]->name;
    const int before = MatchHands::BagCount(made);
    Tend();
    CloseTooltip();
    hands_.Drag(*cells.at(FurnaceSync::kResultCell), OpenCell());
    ASSERT_GT(MatchHands::BagCount(made), before) << "the " << made << " came into the bag";
  }
  if (process.cells[FurnaceSync::kFuelCell]) {
    CloseTooltip();
    hands_.Drag(*cells.at(FurnaceSync::kFuelCell), OpenCell());
  }
  hands_.ToggleBag();
}

void IslandRoad::Tend() {
  if (play_.Shows(kHungerTip)) hands_.PressOn(kAgreed);
}

void IslandRoad::CloseTooltip() {
  engine::Input::Get().InjectMouseMove(engine::Vec2(1, 1));
  play_.Play(kSettle);
}

void IslandRoad::CutDown(Mob& mob, int weapon, int food) {
  const int32_t id = mob.id;
  engine::Ref<Mob> alive = mob;
  const bool boss = mob.mobType->boss;
  std::string fight;
  auto& status = *PlayerStatus::Instance;
  for (int blow = 0; blow < kMostBlows && MobManager::Instance->Find(id) != nullptr && alive; ++blow) {
    ASSERT_FALSE(status.dead) << "the player fell to the " << mob.mobType->name << " at blow " << blow
                              << "; the player's hp and the mob's, blow by blow: " << fight;
    fight += std::to_string(static_cast<int>(status.hp)) + "/" +
             std::to_string(alive->hitable ? alive->hitable->hp : -1) + " ";
    Tend();
    if (food > 0 && status.hp < kEatBelow * static_cast<float>(status.maxHp) && HotbarHolds(food)) {
      hands_.SelectSlot(food);
      hands_.HoldMouse(MatchHands::kLeftButton, kMealTime);
      hands_.SelectSlot(weapon);
      continue;
    }
    glm::vec3 at = alive->transform().Position();
    float standOff = alive->agent ? alive->agent->radius + kStrikeReach : kStrikeReach * 2;
    glm::vec3 from = MatchHands::Body().transform().Position() - at;
    if (glm::length(glm::vec2(from.x, from.z)) > standOff + 1) hands_.StandBefore(at, standOff);
    hands_.LookAt(alive->transform().Position() + glm::vec3(0, boss ? kGuardianChestHeight : kChestHeight, 0));
    hands_.Swing();
  }
  ASSERT_EQ(MobManager::Instance->Find(id), nullptr)
      << "the " << mob.mobType->name << " outlived " << kMostBlows << " blows";
}

void IslandRoad::Hunt(std::string_view animal, std::string_view item, int amount) {
  auto nearestPrey = [&]() -> Mob* {
    glm::vec3 me = MatchHands::Body().transform().Position();
    Mob* prey = nullptr;
    float nearest = kHuntRange;
    for (const auto& [id, ref] : MobManager::Instance->mobs) {
      Mob* mob = ref.TryGet();
      if (mob == nullptr || mob->mobType == nullptr || mob->mobType->name != animal) continue;
      float d = glm::distance(me, mob->transform().Position());
      if (d < nearest) {
        nearest = d;
        prey = mob;
      }
    }
    return prey;
  };
  // The zones that keep the animal, visited in turn when none is in sight; they fill again in their own time.
  std::vector<glm::vec3> grounds;
  for (const auto& [id, ref] : MobZoneManager::Instance->zones) {
    auto* zone = dynamic_cast<MobZone*>(ref.TryGet());
    if (zone != nullptr && zone->mobType != nullptr && zone->mobType->name == animal) {
      grounds.push_back(zone->transform().Position());
    }
  }
  ASSERT_FALSE(grounds.empty()) << "no " << animal << " grazes on the island";
  size_t ground = 0;
  for (int hunted = 0; MatchHands::BagCount(item) < amount; ++hunted) {
    ASSERT_LT(hunted, kMostHunted) << "the island ran out of " << animal << " to give " << item;
    Mob* prey = nearestPrey();
    for (size_t tries = 0; prey == nullptr && tries < grounds.size() * 2; ++tries) {
      hands_.StandBefore(grounds[ground], kGrazingStandOff);
      ground = (ground + 1) % grounds.size();
      play_.PlayUntil([&] { return nearestPrey() != nullptr; }, kZoneFills);
      prey = nearestPrey();
    }
    ASSERT_NE(prey, nullptr) << "no " << animal << " came to its grounds";
    CutDown(*prey, 0, 0);
    if (testing::Test::HasFatalFailure()) return;
    play_.Play(kLootSettles);
    GatherAround(MatchHands::Body().transform().Position(), kLootSpread);
  }
}

void IslandRoad::FightGuardian(ShrineGuardian& shrine, int weapon, int food) {
  // The player comes to a fight whole: it rests, and eats while its hp comes back too slowly.
  auto& status = *PlayerStatus::Instance;
  auto whole = [&] { return status.hp >= kWhole * static_cast<float>(status.maxHp); };
  hands_.SelectSlot(food);
  for (int meal = 0; !whole() && meal < kMostMeals; ++meal) {
    if (!play_.PlayUntil(whole, kRest) && HotbarHolds(food)) hands_.HoldMouse(MatchHands::kLeftButton, kMealTime);
  }
  const glm::vec3 at = shrine.GetObject().transform().Position();
  hands_.StandBefore(at, kShrineStandOff);
  hands_.LookAt(at + glm::vec3(0, kShrineLookHeight, 0));
  ASSERT_EQ(DetectInteractables::Instance->currentInteractable(), static_cast<Interactable*>(&shrine))
      << "the view meets the shrine";
  hands_.Interact();
  ASSERT_TRUE(shrine.started) << "the interact key woke the shrine";
  auto summoned = [] { return NewestMob([](const Mob& m) { return m.bossType == Mob::BossType::BossShrine; }); };
  ASSERT_TRUE(play_.PlayUntil([&] { return summoned() != nullptr; }, kGuardianRises)) << "no guardian rose";
  Mob& guardian = *summoned();
  hands_.SelectSlot(weapon);
  CutDown(guardian, weapon, food);
  if (testing::Test::HasFatalFailure()) return;
  play_.Play(kLootSettles);
  GatherAround(MatchHands::Body().transform().Position(), kLootSpread * 2);
}

}  // namespace borl::test
