#include "support/IslandRoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/dragon/BobMob.h"
#include "combat/dragon/Dragon.h"
#include "combat/hit/Hitable.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "core/boat/Boat.h"
#include "core/boat/FinishGameInteract.h"
#include "core/boat/RepairInteract.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "items/building/BuildManager.h"
#include "items/chests/Chest.h"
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
// Blows in a row that leave a resource's hp where it was: the player steps this much closer, round this many
// degrees, down to the least stand-off; after so many places it is out of reach and passed by, and a search
// passes by so many of those at most.
constexpr int kUnreached = 3;
constexpr float kStepIn = 0.8f;
constexpr float kTurnAround = 70;
constexpr float kLeastStandOff = 1.2f;
constexpr int kMostPlaces = 5;
constexpr size_t kMostUnreached = 12;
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
constexpr int kMostHunted = 90;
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
// A point of the screen outside the bag's windows, where a stack let go is thrown away.
const engine::Vec2 kBackdrop(6, 6);
// How many of the island's loot chests a search opens at most.
constexpr size_t kMostChests = 60;
// A repair point is reached from this far off its side, or from these places on deck about it (in the hull's
// frame), looking at its middle.
constexpr float kRepairStandOff = 3.5f;
constexpr glm::vec3 kDeckSides[] = {{2.8f, 2.2f, 0}, {-2.8f, 2.2f, 0},   {0, 2.2f, -3},
                                    {0, 2.2f, 3},    {2.5f, 2.2f, 1.5f}, {1, 2.2f, 3.4f}};
constexpr float kLookAbovePoint = 1;
// The wheel is taken from behind it, looking at its hub.
constexpr glm::vec3 kBehindTheWheel{0, 2.5f, 3};
constexpr float kWheelHub = 1.5f;
constexpr float kWheelWakes = 3;
// The flood takes this long at most to raise the dragon; its fight, this long at most.
constexpr float kFloodRises = 60;
constexpr float kMostDragonFight = 900;
constexpr float kAboardWait = 0.5f;
// Where the player stands under the landed dragon's belly: this much to its side, its origin this high over
// the dragon's feet; the player goes back there once knocked this far away.
constexpr float kUnderTheFlank = 1.5f;
constexpr float kOriginOverTheDeck = 2.2f;
constexpr float kStrayed = 2;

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
    // Measured across the ground: the one who gathers may stand on a hill above the place or below it.
    if (glm::distance(glm::vec2(at.x, at.z), glm::vec2(around.x, around.z)) < radius) spots.push_back(at);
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

bool IslandRoad::Break(HitableResource& target) {
  const int32_t id = target.id;
  const std::string name = target.entityName;
  const glm::vec3 aim = AimPoint(target);
  const engine::Ref<HitableResource> ref = target;
  auto standing = [&] { return ResourceManager::Instance->list.count(id) != 0; };
  // The player strikes from its side of the thing; when a few blows in a row leave its hp where it was (a
  // branch or a rock between, or the trunk out of the swing's reach), it steps in closer from another side.
  float standOff = StandOff(target);
  glm::vec3 side = MatchHands::Body().transform().Position() - aim;
  int32_t hpBefore = target.hp;
  int missed = 0;
  int places = 0;
  int swings = 0;
  while (standing() && swings < kMostSwings) {
    if (missed == kUnreached) {
      if (++places == kMostPlaces) return false;
      missed = 0;
      standOff = std::max(kLeastStandOff, standOff - kStepIn);
      side = engine::Euler(0, kTurnAround, 0) * side;
      hands_.StandBefore(aim, standOff, side);
      hands_.LookAt(aim);
    }
    Tend();
    glm::vec3 me = MatchHands::Body().transform().Position();
    if (swings == 0 || glm::distance(glm::vec2(aim.x, aim.z), glm::vec2(me.x, me.z)) > standOff + 1) {
      hands_.StandBefore(aim, standOff, side);
      hands_.LookAt(aim);
    }
    hands_.Swing();
    ++swings;
    const int32_t hpNow = ref ? ref->hp : 0;
    missed = hpNow == hpBefore ? missed + 1 : 0;
    hpBefore = hpNow;
  }
  EXPECT_FALSE(standing()) << name << " stands after " << swings << " swings, holding " << Hotbar::Instance->HeldId();
  if (standing()) return true;
  play_.Play(kLootSettles);
  GatherAround(aim, kLootSpread);
  return true;
}

void IslandRoad::GatherBy(std::string_view entity, std::string_view item, int amount) {
  std::vector<int32_t> passed;
  for (int broken = 0; MatchHands::BagCount(item) < amount; ++broken) {
    ASSERT_LT(broken, kMostBroken) << "the island ran out of " << entity << " to give " << item;
    ASSERT_LT(passed.size(), kMostUnreached) << "the blows reached none of the " << entity << " about";
    HitableResource* next = Nearest<HitableResource>([&](const HitableResource& r) {
      return r.entityName == entity && std::find(passed.begin(), passed.end(), r.id) == passed.end();
    });
    ASSERT_NE(next, nullptr) << "no " << entity << " left on the island";
    const int32_t id = next->id;
    if (!Break(*next)) {
      passed.push_back(id);
      continue;
    }
    // Blows that landed and broke nothing have failed the test already.
    if (ResourceManager::Instance->list.count(id) != 0) return;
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

bool IslandRoad::Reach(engine::Object& station) {
  Tend();
  const glm::vec3 at = station.transform().Position();
  constexpr int kSides = 8;
  for (int side = 0; side < kSides && !Offers(station); ++side) {
    glm::vec3 way = engine::Euler(0, 45.0f * static_cast<float>(side), 0) * glm::vec3(0, 0, 1);
    hands_.StandBefore(at, kStationStandOff, way);
    hands_.LookAt(at + glm::vec3(0, kStationAimHeight, 0));
  }
  return Offers(station);
}

void IslandRoad::Use(engine::Object& station) {
  ASSERT_TRUE(Reach(station)) << "the view meets the " << station.Name();
  hands_.Interact();
  play_.Play(0.3f);
  ASSERT_TRUE(OtherInput::Instance->inventoryOpen) << "the " << station.Name() << " opened the bag";
}

void IslandRoad::Craft(std::string_view tab, std::string_view name) {
  CloseTooltip();
  hands_.PressOn(tab);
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
  auto& furnace = Carried<FurnaceSync>(station);
  Use(station);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(FurnaceUI::Instance && FurnaceUI::Instance->Shown());
  Run(station, furnace, *FurnaceUI::Instance,
      {FurnaceSync::kFuelCell, FurnaceSync::kMaterialCell, FurnaceSync::kResultCell}, material, secondsEach);
}

void IslandRoad::Cook(engine::Object& station, std::string_view ingredient, float secondsEach) {
  auto& pot = Carried<CauldronSync>(station);
  Use(station);
  if (testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(CauldronUI::Instance && CauldronUI::Instance->Shown());
  Run(station, pot, *CauldronUI::Instance, {pot.fuelCellId, pot.ingredientCells[0], pot.resultCellId}, ingredient,
      secondsEach);
}

void IslandRoad::Run(engine::Object& station, ProcessingStation& process, ChestWindow& window, StationCells at,
                     std::string_view material, float secondsEach) {
  auto& cells = window.cells;
  auto cell = [&](int32_t i) -> std::optional<InventoryItem>& { return process.cells.at(static_cast<size_t>(i)); };
  const int count = MatchHands::BagCount(material);
  ASSERT_GT(count, 0) << "the bag holds " << material;
  ASSERT_GE(MatchHands::BagCount("Wood"), count * kFuelEach) << "wood to burn for the " << material;
  // The stack is put in whole; a second stack of the same goes in after the first is done.
  while (MatchHands::BagCount(material) > 0) {
    Tend();
    CloseTooltip();
    if (!cell(at.fuel)) hands_.Drag(*MatchHands::CellOf("Wood"), *cells.at(static_cast<size_t>(at.fuel)));
    hands_.Drag(*MatchHands::CellOf(material), *cells.at(static_cast<size_t>(at.material)));
    ASSERT_TRUE(cell(at.material).has_value()) << "the " << material << " went in";
    const float most = secondsEach * static_cast<float>(cell(at.material)->amount);
    ASSERT_TRUE(play_.PlayUntil([&] { return process.processing; }, kProcessSlack))
        << "the " << station.Name() << " took up the " << material;
    // The fire is fed again whenever its wood has burnt out before the material is done.
    auto done = [&] { return !cell(at.material) && !process.processing; };
    auto starved = [&] { return cell(at.material) && !cell(at.fuel); };
    float waited = 0;
    while (!done() && waited < most + kProcessSlack) {
      play_.PlayUntil([&] { return done() || starved(); }, most + kProcessSlack - waited);
      waited += kSettle;
      play_.Play(kSettle);
      if (!starved()) continue;
      Tend();
      if (!window.Shown()) Use(station);
      InventoryCell* wood = MatchHands::CellOf("Wood");
      ASSERT_NE(wood, nullptr) << "wood is left to feed the " << station.Name();
      hands_.Drag(*wood, *cells.at(static_cast<size_t>(at.fuel)));
    }
    ASSERT_TRUE(done()) << "the " << station.Name() << " finished the " << material;
    play_.Play(kSettle);
    ASSERT_FALSE(PlayerStatus::Instance->dead) << "the player died by the " << station.Name();
    // A long wait may have closed the window (a blow, a night); the player opens it again.
    if (!window.Shown()) {
      Use(station);
      if (testing::Test::HasFatalFailure()) return;
    }
    const std::string made = cell(at.result)->name;
    const int before = MatchHands::BagCount(made);
    Tend();
    CloseTooltip();
    hands_.Drag(*cells.at(static_cast<size_t>(at.result)), OpenCell());
    ASSERT_GT(MatchHands::BagCount(made), before) << "the " << made << " came into the bag";
  }
  if (cell(at.fuel)) {
    CloseTooltip();
    hands_.Drag(*cells.at(static_cast<size_t>(at.fuel)), OpenCell());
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
  const std::string name = mob.mobType->name;
  std::string fight;
  auto& status = *PlayerStatus::Instance;
  // Each step below plays frames, in which the mob may go: it is looked for again after each.
  auto gone = [&] { return MobManager::Instance->Find(id) == nullptr || !alive; };
  for (int blow = 0; blow < kMostBlows && !gone(); ++blow) {
    ASSERT_FALSE(status.dead) << "the player fell to the " << name << " at blow " << blow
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
    if (gone()) break;
    glm::vec3 at = alive->transform().Position();
    float standOff = alive->agent ? alive->agent->radius + kStrikeReach : kStrikeReach * 2;
    glm::vec3 from = MatchHands::Body().transform().Position() - at;
    if (glm::length(glm::vec2(from.x, from.z)) > standOff + 1) hands_.StandBefore(at, standOff);
    if (gone()) break;
    hands_.LookAt(alive->transform().Position() + glm::vec3(0, boss ? kGuardianChestHeight : kChestHeight, 0));
    hands_.Swing();
  }
  ASSERT_EQ(MobManager::Instance->Find(id), nullptr) << "the " << name << " outlived " << kMostBlows << " blows";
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

void IslandRoad::Loot(std::string_view item, int amount) {
  std::vector<const Chest*> opened;
  while (MatchHands::BagCount(item) < amount) {
    ASSERT_LT(opened.size(), kMostChests) << "the island's chests gave too little " << item;
    Chest* next = nullptr;
    float nearest = 1e9f;
    const glm::vec3 me = MatchHands::Body().transform().Position();
    for (Chest* chest : engine::Runtime::Current().FindAll<Chest>(true)) {
      // The stations are chests too; no chest of the player's own stands on the road.
      if (dynamic_cast<ProcessingStation*>(chest) != nullptr) continue;
      if (std::find(opened.begin(), opened.end(), chest) != opened.end()) continue;
      float d = glm::distance(me, chest->GetObject().transform().Position());
      if (d < nearest) {
        nearest = d;
        next = chest;
      }
    }
    ASSERT_NE(next, nullptr) << "no loot chest is left to give " << item;
    opened.push_back(next);
    // A chest whose front walls or rocks hide from every side is passed by.
    if (!Reach(next->GetObject())) continue;
    hands_.Interact();
    play_.Play(0.3f);
    if (!ChestUI::Instance || !ChestUI::Instance->Shown()) {
      if (OtherInput::Instance->inventoryOpen) hands_.ToggleBag();
      continue;
    }
    // Only what the road needs is taken: the stack goes onto the bag's own stack of it, or into an empty cell.
    auto& window = ChestUI::Instance->cells;
    for (size_t i = 0; i < next->cells.size() && i < window.size(); ++i) {
      if (!next->cells[i] || next->cells[i]->name != item) continue;
      Tend();
      CloseTooltip();
      InventoryCell* own = MatchHands::CellOf(item);
      hands_.Drag(*window[i], own != nullptr ? *own : OpenCell());
    }
    hands_.ToggleBag();
  }
}

void IslandRoad::Discard(std::string_view item) {
  if (!OtherInput::Instance->inventoryOpen) hands_.ToggleBag();
  for (InventoryCell* cell = MatchHands::CellOf(item); cell != nullptr; cell = MatchHands::CellOf(item)) {
    const int before = MatchHands::BagCount(item);
    CloseTooltip();
    hands_.Drag(engine::ui::RectTransform::Of(cell->GetObject()).ScreenCenter(), kBackdrop);
    ASSERT_LT(MatchHands::BagCount(item), before) << "the " << item << " was thrown away";
  }
  hands_.ToggleBag();
}

void IslandRoad::StandOnDeck(const Boat& boat, glm::vec3 local, glm::vec3 target) {
  const engine::Object& hull = boat.rb->GetObject();
  hands_.Teleport(hull.transform().TransformPoint(local));
  hands_.LookAt(target);
}

void IslandRoad::Repair(const Boat& boat, RepairInteract& point) {
  engine::Ref<RepairInteract> ref = point;
  const std::string name = point.showName;
  auto offered = [&] {
    return ref && DetectInteractables::Instance->currentInteractable() == static_cast<Interactable*>(ref.TryGet());
  };
  engine::Transform& place = point.GetObject().transform();
  const glm::vec3 at = place.Position();
  const glm::vec3 middle = point.GetObject().Get<engine::Collider>()->GetBounds().Center();
  // From the shore, before its outward side (the hull's holes, the ladder).
  hands_.StandBefore(at, kRepairStandOff, place.TransformDirection({1, 0, 0}));
  for (glm::vec3 look : {at, middle}) {
    if (!offered()) hands_.LookAt(look);
  }
  // From the deck about it (the hold, the mast, the socket, the helm, the engine).
  const engine::Object& hull = boat.rb->GetObject();
  const glm::vec3 local = place.LocalPosition();
  for (glm::vec3 side : kDeckSides) {
    if (offered()) break;
    StandOnDeck(boat, local + side, hull.transform().TransformPoint(local + glm::vec3(0, kLookAbovePoint, 0)));
    if (!offered()) hands_.LookAt(middle);
  }
  ASSERT_TRUE(offered()) << "the view meets the " << name;
  hands_.Interact();
  play_.Play(kSettle);
  ASSERT_TRUE(!ref || ref->repaired) << "the " << name << " was repaired";
}

void IslandRoad::Sail(const Boat& boat) {
  ASSERT_TRUE(play_.PlayUntil([&] { return static_cast<bool>(boat.wheelInteract); }, kWheelWakes))
      << "the wheel woke once every repair was made";
  const engine::Object& wheel = *boat.wheel.TryGet();
  const glm::vec3 at = wheel.transform().Position();
  hands_.Teleport(at + wheel.transform().TransformDirection(kBehindTheWheel));
  hands_.LookAt(at + glm::vec3(0, kWheelHub, 0));
  ASSERT_EQ(DetectInteractables::Instance->currentInteractable(),
            static_cast<Interactable*>(boat.wheelInteract.TryGet()))
      << "the view meets the wheel";
  hands_.Interact();
  play_.Play(kSettle);
  ASSERT_EQ(boat.status, Boat::BoatStatus::LeftIsland) << "the wheel set the boat sailing";
}

void IslandRoad::FightDragon(const Boat& boat, int weapon) {
  ASSERT_TRUE(play_.PlayUntil([] { return static_cast<bool>(Dragon::Instance); }, kFloodRises))
      << "the dragon rose at the top of the flood";
  engine::Ref<Dragon> dragon = *Dragon::Instance;
  BobMob* body = dragon->GetObject().Get<BobMob>();
  ASSERT_NE(body, nullptr);
  engine::Ref<BobMob> alive = *body;
  const engine::Object& hull = boat.rb->GetObject();
  const glm::vec3 landing = hull.transform().InverseTransformPoint(boat.dragonLandingPosition->transform().Position());
  hands_.SelectSlot(weapon);
  float fought = 0;
  int blows = 0;
  while (alive && !dragon->Killed() && fought < kMostDragonFight) {
    Tend();
    if (alive->state != BobMob::DragonState::Grounded) {
      // In flight it is out of reach; a blast may have thrown the player overboard.
      if (boat.countPlayers->CountAboard() == 0)
        StandOnDeck(boat, landing + glm::vec3(0, kOriginOverTheDeck - 1, 0), alive->transform().Position());
      play_.Play(kAboardWait);
      fought += kAboardWait;
      continue;
    }
    const glm::vec3 centre = alive->GetObject().Get<engine::Collider>()->GetBounds().Center();
    const glm::vec3 under = hull.transform().InverseTransformPoint(centre);
    const glm::vec3 stand = hull.transform().TransformPoint(
        glm::vec3(under.x + kUnderTheFlank, landing.y + kOriginOverTheDeck - 1, under.z));
    if (glm::distance(MatchHands::Body().transform().Position(), stand) > kStrayed) hands_.Teleport(stand);
    hands_.LookAt(centre);
    hands_.Swing();
    fought += MatchHands::kSwingTime;
    ++blows;
  }
  ASSERT_TRUE(!alive || dragon->Killed()) << "the dragon outlived " << blows << " blows and " << fought
                                          << " s of its fight; its hp " << (alive && dragon ? dragon->hitable->hp : -1);
}

}  // namespace borl::test
