// A castaway's first day, played by keys, mouse and presses on the windows: a rock from the ground, a tree
// felled with it, a workbench made from the bag; flint from the ground and a pickaxe from the workbench; rock
// and iron mined with it, a furnace that smelts the ore and a campfire that cooks a meal, which is eaten;
// steel boots from an anvil, worn; two floors, a wall and a doorway whose door opens; a chest filled from the
// bag; a powerup container paid for and its powerup taken. Only the walks between the places are taken as
// given, and what a first day cannot gather in a test's time (most of the steel, the meat of a hunt, the coins)
// lies on the ground for the player to walk over.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "combat/hit/Hitable.h"
#include "core/match/NetworkController.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/WorldOverlay.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestUI.h"
#include "items/interact/DetectInteractables.h"
#include "items/interact/DoorInteractable.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/loot/PickupInteract.h"
#include "items/pickups/Item.h"
#include "items/pickups/LocalBag.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/stations/ProcessingStations.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "support/IslandRoad.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using engine::KeyCode;
using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

// How far from a thing the player stands to take it; how far from a resource's surface to hit it.
constexpr float kReach = 2.5f;
constexpr float kSwingReach = 2.6f;
constexpr int kMostSwings = 40;
// Time for felled loot to land and for the player to walk over it.
constexpr float kLootSettles = 2;
// Where loot of a broken resource lands, at most this far from it.
constexpr float kLootSpread = 12;
// How far from the player a station or a chest is set down.
constexpr float kPlaceAhead = 4.5f;
// Where the player stands to use a station, and where on it the view aims.
constexpr float kStationStandOff = 3.2f;
constexpr float kStationAimHeight = 0.8f;
// Where on a powerup container the view aims.
constexpr float kCrateAimHeight = 0.5f;
// Grid pieces are this wide in the world.
constexpr float kPieceWidth = 6;
// Long enough for a meal with the button held down.
constexpr float kMealTime = 2;
// The chest cell that the first stack stored goes into.
constexpr int kChestFirstCell = 0;

// What the day's crafts take, beyond the workbench: the tables' recipes, gathered up front so that the walks
// between the places stay few.
constexpr int kWoodForTheDay = 6 + 5 + 6 + 2 * 4 + 4 + 6 + 15;
constexpr int kRocksForTheDay = 20 + 4 + 8 + 2;
// A furnace burns one wood for each bar; the campfire one for the meat.
constexpr int kFuelWood = 6;
// Steel boots and the anvil that makes them.
constexpr int kSteelForTheDay = 5 + 3;

/// The registered object nearest to the player that has a `T` and passes `wanted`.
template <class T, class Wanted>
T* Nearest(const MatchHands&, Wanted wanted) {
  return test::IslandRoad::template Nearest<T>(wanted);
}

/// Walks over every item pickup lying within `radius` of `around`, as a player gathers what fell.
void GatherAround(Playthrough& play, MatchHands& hands, glm::vec3 around, float radius) {
  test::IslandRoad(play, hands).GatherAround(around, radius);
}

/// Takes the nearest loose `name` on the ground with the interact key; one that a bush or a trunk hides from the
/// view is passed over for the next, as a player walks on to another.
void TakeFromGround(MatchHands& hands, std::string_view name) {
  constexpr int kTries = 6;
  std::vector<const PickupInteract*> hidden;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    PickupInteract* loose = Nearest<PickupInteract>(hands, [&](const PickupInteract& p) {
      return p.item != nullptr && p.item->name == name && std::find(hidden.begin(), hidden.end(), &p) == hidden.end();
    });
    ASSERT_NE(loose, nullptr) << "the island has " << name << " lying about";
    const int before = MatchHands::BagCount(name);
    glm::vec3 at = loose->GetObject().transform().Position();
    hands.StandBefore(at, kReach);
    hands.LookAt(at);
    if (DetectInteractables::Instance->currentInteractable() != static_cast<Interactable*>(loose)) {
      hidden.push_back(loose);
      continue;
    }
    hands.Interact();
    ASSERT_EQ(MatchHands::BagCount(name), before + 1) << "the " << name << " was taken";
    return;
  }
  FAIL() << "no loose " << name << " near the player could be seen";
}

glm::vec3 AimPoint(const HitableResource& target) {
  engine::render::Bounds bounds = target.GetObject().Get<engine::Collider>()->GetBounds();
  glm::vec3 foot = target.transform().Position();
  return glm::vec3(foot.x, std::min(bounds.Center().y, foot.y + 1), foot.z);
}

float StandOff(const HitableResource& target) {
  glm::vec3 half = target.GetObject().Get<engine::Collider>()->GetBounds().Extents();
  return std::max(half.x, half.z) + kSwingReach;
}

/// Swings the held tool at `target` until it breaks, walking back to it whenever a swing carried the player
/// off, then walks over what it dropped.
void Break(Playthrough& play, MatchHands& hands, HitableResource& target) {
  const int32_t id = target.id;
  const glm::vec3 aim = AimPoint(target);
  const float standOff = StandOff(target);
  auto standing = [&] { return ResourceManager::Instance->list.count(id) != 0; };
  int swings = 0;
  while (standing() && swings < kMostSwings) {
    glm::vec3 me = hands.Body().transform().Position();
    if (swings == 0 || glm::distance(glm::vec2(aim.x, aim.z), glm::vec2(me.x, me.z)) > standOff + 1) {
      hands.StandBefore(aim, standOff);
      hands.LookAt(aim);
    }
    hands.Swing();
    ++swings;
  }
  ASSERT_FALSE(standing()) << target.entityName << " stands after " << swings << " swings, hp " << target.hp
                           << ", holding " << Hotbar::Instance->HeldId() << ", player hp " << PlayerStatus::Instance->hp
                           << (PlayerStatus::Instance->dead ? ", dead" : "");
  play.Play(kLootSettles);
  GatherAround(play, hands, aim, kLootSpread);
}

/// Breaks the nearest resources called `entity` with what is in hand until the bag holds `amount` of `item`.
template <class Resource>
void GatherBy(Playthrough& play, MatchHands& hands, const char* entity, std::string_view item, int amount) {
  for (int broken = 0; MatchHands::BagCount(item) < amount; ++broken) {
    ASSERT_LT(broken, 30) << "the island ran out of " << entity << " to give " << item;
    Resource* next = Nearest<Resource>(hands, [&](const Resource& r) { return r.entityName == entity; });
    ASSERT_NE(next, nullptr) << "no " << entity << " left on the island";
    Break(play, hands, *next);
    if (testing::Test::HasFatalFailure()) return;
  }
}

/// How many powerups the player owns.
int OwnedPowerups() {
  const auto& counts = PowerupInventory::Instance->powerups;
  return std::accumulate(counts.begin(), counts.end(), 0);
}

/// Puts `amount` of `item` on the ground a step ahead of the player, as a player comes upon it, and walks over
/// it.
void WalkOverFound(Playthrough& play, MatchHands& hands, std::string_view item, int amount) {
  glm::vec3 at = hands.Body().transform().Position() + hands.Body().playerCam->transform().Forward() * 2.0f;
  ItemManager::Instance->DropItemAtPosition(ItemManager::Instance->GetItemByName(item)->id, amount, at,
                                            ItemManager::GetNextId());
  play.Play(kLootSettles);
  GatherAround(play, hands, at, kLootSpread);
}

/// Finds `amount` of `item` on the ground and takes it into the bag.
void FindOnTheGround(Playthrough& play, MatchHands& hands, std::string_view item, int amount) {
  const int before = MatchHands::BagCount(item);
  WalkOverFound(play, hands, item, amount);
  ASSERT_EQ(MatchHands::BagCount(item), before + amount) << "the " << item << " on the ground was taken";
}

/// Holds the item in hotbar slot `slot` and sets it down with the right button on the first patch of ground
/// around the player where its ghost fits.
engine::Object* SetDown(MatchHands& hands, std::string_view item, int slot) {
  hands.Hold(item, slot);
  const int held = MatchHands::BagCount(item);
  for (int turn = 0; turn < 8; ++turn) {
    glm::vec3 me = hands.Body().transform().Position();
    glm::vec3 way = engine::Euler(0, 45.0f * static_cast<float>(turn), 0) * glm::vec3(1, 0, 0);
    glm::vec3 spot = me + way * kPlaceAhead;
    spot.y = MatchHands::GroundHeight(spot.x, spot.z).value_or(me.y - 2);
    hands.LookAt(spot);
    if (!BuildManager::Instance->canBuild) continue;
    hands.ClickMouse(MatchHands::kRightButton, 0.5f);
    EXPECT_EQ(MatchHands::BagCount(item), held - 1) << "the " << item << " left the bag";
    return MatchHands::NewestBuild(item);
  }
  ADD_FAILURE() << "no ground around the player takes a " << item;
  return nullptr;
}

/// Whether the interactable in view belongs to `station`.
bool Offers(const engine::Object& station) {
  auto* part = dynamic_cast<engine::Component*>(DetectInteractables::Instance->currentInteractable());
  return part != nullptr && part->GetObject().IsChildOf(station);
}

/// Walks up to a station or chest, from a side where nothing else stands in the view, and uses it with the
/// interact key: the bag opens beside its window.
void Use(Playthrough& play, MatchHands& hands, engine::Object& station) {
  const glm::vec3 at = station.transform().Position();
  for (int side = 0; side < 8 && !Offers(station); ++side) {
    glm::vec3 way = engine::Euler(0, 45.0f * static_cast<float>(side), 0) * glm::vec3(0, 0, 1);
    hands.StandBefore(at, kStationStandOff, way);
    hands.LookAt(at + glm::vec3(0, kStationAimHeight, 0));
  }
  ASSERT_TRUE(Offers(station)) << "the view meets the station";
  hands.Interact();
  play.Play(0.3f);
  ASSERT_TRUE(OtherInput::Instance->inventoryOpen) << "the station opened the bag";
}

/// Crafts what shows `name` in the open window's tab `tab`: a press on the tab, the wheel over the recipes
/// until it shows, two presses on the recipe.
void Craft(MatchHands& hands, std::string_view tab, std::string_view name) {
  hands.PressOn(tab);
  ASSERT_TRUE(hands.ScrollTo("Recipes", name)) << "the list shows " << name;
  hands.PressOn(name);
  hands.PressOn(name);
}

/// The station or chest that `build` carries.
template <class T>
T& Carried(engine::Object& build) {
  T* found = build.Get<T>() ? build.Get<T>() : build.GetInChildren<T>();
  if (found == nullptr) throw std::runtime_error("the build carries no such part");
  return *found;
}

void PlaceHere(MatchHands& hands, glm::vec3 aim) {
  hands.LookAt(aim);
  ASSERT_TRUE(BuildManager::Instance->canBuild);
  hands.ClickMouse(MatchHands::kRightButton, 0.6f);
}

TEST(Playthrough, FirstDay) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(InventoryUI::Instance);
  // The first day is played in peace: the night's play-through is the one that fights.
  hands.SendHostileMobsAway();
  ASSERT_FALSE(HasFatalFailure());
  // The open ground of the landing, where the house goes up at the end of the day.
  const glm::vec3 landing = hands.Body().transform().Position();
  const glm::vec3 ahead = MatchHands::NearestAxis(hands.Body().playerCam->transform().Forward());

  // A rock lying about, taken with the interact key.
  TakeFromGround(hands, "Rock");
  ASSERT_FALSE(HasFatalFailure());

  // The rocks go onto the hotbar by a drag in the bag, and from there they fell a tree, whose wood is gathered
  // from the ground.
  hands.Hold("Rock", 1);
  const int woodBefore = MatchHands::BagCount("Wood");
  GatherBy<HitableTree>(play, hands, "Tree", "Wood", woodBefore + 1);
  ASSERT_FALSE(HasFatalFailure());

  // The bag makes a workbench: one press shows the recipe, a second one makes it.
  hands.ToggleBag();
  ASSERT_TRUE(OtherInput::Instance->inventoryOpen);
  hands.PressOn("工作台");
  hands.PressOn("工作台");
  EXPECT_EQ(MatchHands::BagCount("Workbench"), 1);
  hands.ToggleBag();
  EXPECT_FALSE(OtherInput::Instance->inventoryOpen);

  // The workbench goes onto the hotbar, and the right button places it where the view meets the ground.
  engine::Object* workbench = SetDown(hands, "Workbench", 2);
  ASSERT_NE(workbench, nullptr) << "a workbench stands in the world";

  // The rock is the wrong tool for a rock: the blow shows "0" and the rock takes nothing.
  HitableRock* stone = Nearest<HitableRock>(hands, [](const HitableRock& r) { return r.entityName == "Rock"; });
  ASSERT_NE(stone, nullptr);
  hands.SelectSlot(1);
  hands.StandBefore(AimPoint(*stone), StandOff(*stone));
  hands.LookAt(AimPoint(*stone));
  const int32_t stoneHp = stone->hp;
  hands.ClickMouse(MatchHands::kLeftButton, 0);
  EXPECT_TRUE(play.PlayUntil([] { return MatchHands::ShowsNumber("0"); }, 1)) << "the useless blow showed no 0";
  EXPECT_EQ(stone->hp, stoneHp);
  play.Play(1);

  // Flint lies about; with wood from the trees the workbench makes a pickaxe.
  while (MatchHands::BagCount("Flint") < 3) {
    TakeFromGround(hands, "Flint");
    ASSERT_FALSE(HasFatalFailure());
  }
  GatherBy<HitableTree>(play, hands, "Tree", "Wood", 6);
  ASSERT_FALSE(HasFatalFailure());
  Use(play, hands, *workbench);
  ASSERT_FALSE(HasFatalFailure());
  Craft(hands, "工具", "木镐");
  EXPECT_EQ(MatchHands::BagCount("Wood Pickaxe"), 1);
  hands.ToggleBag();

  // The pickaxe mines iron and rock; the rock fells the trees for the day's wood.
  hands.Hold("Wood Pickaxe", 3);
  GatherBy<HitableRock>(play, hands, "Iron", "Iron Ore", 1);
  ASSERT_FALSE(HasFatalFailure());
  GatherBy<HitableRock>(play, hands, "Rock", "Rock", kRocksForTheDay);
  ASSERT_FALSE(HasFatalFailure());
  hands.SelectSlot(1);
  GatherBy<HitableTree>(play, hands, "Tree", "Wood", kWoodForTheDay + kFuelWood);
  ASSERT_FALSE(HasFatalFailure());

  // The workbench makes a furnace, which smelts the ore into steel with wood for fuel.
  Use(play, hands, *workbench);
  ASSERT_FALSE(HasFatalFailure());
  Craft(hands, "工作站", "熔炉");
  ASSERT_EQ(MatchHands::BagCount("Furnace"), 1);
  hands.ToggleBag();
  engine::Object* furnaceBuild = SetDown(hands, "Furnace", 4);
  ASSERT_NE(furnaceBuild, nullptr);
  auto& furnace = Carried<FurnaceSync>(*furnaceBuild);
  Use(play, hands, *furnaceBuild);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FurnaceUI::Instance && FurnaceUI::Instance->Shown());
  const int ore = MatchHands::BagCount("Iron Ore");
  const int wood = MatchHands::BagCount("Wood");
  auto& furnaceCells = FurnaceUI::Instance->cells;
  hands.Drag(*MatchHands::CellOf("Wood"), *furnaceCells.at(FurnaceSync::kFuelCell));
  hands.Drag(*MatchHands::CellOf("Iron Ore"), *furnaceCells.at(FurnaceSync::kMaterialCell));
  EXPECT_EQ(MatchHands::BagCount("Iron Ore"), 0);
  ASSERT_TRUE(play.PlayUntil([&] { return !furnace.cells[FurnaceSync::kMaterialCell] && !furnace.processing; },
                             10.0f * static_cast<float>(ore) + 2))
      << "the furnace smelted the ore";
  hands.Drag(*furnaceCells.at(FurnaceSync::kResultCell), *MatchHands::EmptyBagCell());
  hands.Drag(*furnaceCells.at(FurnaceSync::kFuelCell), *MatchHands::EmptyBagCell());
  EXPECT_EQ(MatchHands::BagCount("Steel Bar"), ore) << "a bar for each ore";
  EXPECT_EQ(MatchHands::BagCount("Wood"), wood - ore) << "a wood burnt for each bar";
  hands.ToggleBag();

  // The bag makes a campfire, which cooks the meat of a hunt; the cooked meat is eaten by the attack button.
  hands.ToggleBag();
  Craft(hands, "基础", "篝火");
  ASSERT_EQ(MatchHands::BagCount("Campfire"), 1);
  hands.ToggleBag();
  engine::Object* campfireBuild = SetDown(hands, "Campfire", 4);
  ASSERT_NE(campfireBuild, nullptr);
  FindOnTheGround(play, hands, "Raw Meat", 1);
  ASSERT_FALSE(HasFatalFailure());
  Use(play, hands, *campfireBuild);
  ASSERT_FALSE(HasFatalFailure());
  hands.Drag(*MatchHands::CellOf("Wood"), *furnaceCells.at(FurnaceSync::kFuelCell));
  hands.Drag(*MatchHands::CellOf("Raw Meat"), *furnaceCells.at(FurnaceSync::kMaterialCell));
  auto& campfire = Carried<FurnaceSync>(*campfireBuild);
  ASSERT_TRUE(play.PlayUntil([&] { return campfire.cells[FurnaceSync::kResultCell].has_value(); }, 12))
      << "the campfire cooked the meat";
  hands.Drag(*furnaceCells.at(FurnaceSync::kResultCell), *MatchHands::EmptyBagCell());
  hands.Drag(*furnaceCells.at(FurnaceSync::kFuelCell), *MatchHands::EmptyBagCell());
  ASSERT_EQ(MatchHands::BagCount("Cooked Meat"), 1);
  hands.ToggleBag();
  hands.Hold("Cooked Meat", 5);
  const float hungry = PlayerStatus::Instance->hunger;
  EXPECT_LT(hungry, PlayerStatus::Instance->maxHunger) << "a day's work makes the castaway hungry";
  // A meal takes the attack button held down until the last bite.
  hands.HoldMouse(MatchHands::kLeftButton, kMealTime);
  ASSERT_EQ(MatchHands::BagCount("Cooked Meat"), 0) << "the meat was eaten";
  EXPECT_GT(PlayerStatus::Instance->hunger, hungry) << "and it fed the castaway";
  EXPECT_EQ(Hotbar::Instance->currentItem, nullptr) << "the hand is empty after the last bite";

  // The rest of the steel lies where a player would find it; the workbench makes an anvil, the anvil steel
  // boots, and the boots are worn by a drag onto the feet.
  const int steelFound = kSteelForTheDay - MatchHands::BagCount("Steel Bar");
  if (steelFound > 0) FindOnTheGround(play, hands, "Steel Bar", steelFound);
  ASSERT_FALSE(HasFatalFailure());
  Use(play, hands, *workbench);
  ASSERT_FALSE(HasFatalFailure());
  Craft(hands, "工作站", "铁砧");
  ASSERT_EQ(MatchHands::BagCount("Anvil"), 1);
  hands.ToggleBag();
  engine::Object* anvil = SetDown(hands, "Anvil", 4);
  ASSERT_NE(anvil, nullptr);
  Use(play, hands, *anvil);
  ASSERT_FALSE(HasFatalFailure());
  Craft(hands, "护甲", "钢靴子");
  ASSERT_EQ(MatchHands::BagCount("Steel Boots"), 1);
  constexpr int kFeet = 3;
  hands.Drag(*MatchHands::CellOf("Steel Boots"), *InventoryUI::Instance->armorCells.at(kFeet));
  hands.ToggleBag();
  EXPECT_EQ(PlayerStatus::Instance->armor[kFeet], ItemManager::Instance->GetItemByName("Steel Boots")->id)
      << "the boots are worn";
  EXPECT_GT(PlayerStatus::Instance->armorTotal, 0);

  // The workbench makes the pieces of a house, which goes up on the open ground of the landing: two floors,
  // a wall on the edge they share and a doorway on another, whose door the interact key opens.
  Use(play, hands, *workbench);
  ASSERT_FALSE(HasFatalFailure());
  Craft(hands, "建造", "木地板");
  Craft(hands, "建造", "木地板");
  Craft(hands, "建造", "木墙");
  Craft(hands, "建造", "木门");
  Craft(hands, "建造", "储物箱");
  ASSERT_EQ(MatchHands::BagCount("Wood Floor"), 2);
  ASSERT_EQ(MatchHands::BagCount("Wood Wall"), 1);
  ASSERT_EQ(MatchHands::BagCount("Wood Doorway"), 1);
  ASSERT_EQ(MatchHands::BagCount("Chest"), 1);
  hands.ToggleBag();
  hands.Teleport(landing);
  const glm::vec3 side(ahead.z, 0, -ahead.x);
  glm::vec3 spot = landing + ahead * 5.0f;
  spot.y = MatchHands::GroundHeight(spot.x, spot.z).value_or(landing.y - 2);
  hands.Hold("Wood Floor", 2);
  PlaceHere(hands, spot);
  ASSERT_FALSE(HasFatalFailure());
  engine::Object* first = MatchHands::NewestBuild("Wood Floor");
  ASSERT_NE(first, nullptr) << "the right button placed the floor";
  const glm::vec3 f = first->transform().Position();
  PlaceHere(hands, f + ahead * 2.4f + side * 0.6f + glm::vec3(0, 0.3f, 0));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(MatchHands::NewestBuild("Wood Floor"), first) << "a second floor beside the first";
  EXPECT_LT(glm::distance(MatchHands::NewestBuild("Wood Floor")->transform().Position(), f + ahead * kPieceWidth),
            0.01f);
  hands.Hold("Wood Wall", 3);
  hands.TurnGhostAlong(side);
  PlaceHere(hands, f + ahead * 3.4f + glm::vec3(0, 0.3f, 0));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(MatchHands::NewestBuild("Wood Wall"), nullptr);
  EXPECT_NEAR(glm::dot(MatchHands::NewestBuild("Wood Wall")->transform().Position() - f, ahead), kPieceWidth / 2, 0.01f)
      << "the wall stands on the shared edge";
  hands.Hold("Wood Doorway", 4);
  hands.TurnGhostAlong(ahead);
  PlaceHere(hands, f + side * 2.5f + glm::vec3(0, 0.3f, 0));
  ASSERT_FALSE(HasFatalFailure());
  engine::Object* doorway = MatchHands::NewestBuild("Wood Doorway");
  ASSERT_NE(doorway, nullptr);
  auto* door = doorway->Get<BuildDoor>();
  ASSERT_TRUE(door && door->doors.size() == 1);
  DoorInteractable& leaf = *door->doors[0].doorInteractable;
  hands.SelectSlot(1);
  hands.Teleport(f + side * 0.2f + glm::vec3(0, 2.3f, 0));
  play.Play(2);  // the doorway's first seconds, while its trigger still looks for neighbours
  hands.LookAt(leaf.GetObject().Get<engine::BoxCollider>()->GetBounds().Center());
  ASSERT_FALSE(leaf.opened);
  EXPECT_EQ(DetectInteractables::Instance->currentInteractable(), &leaf) << "the door is in reach and in view";
  hands.Interact();
  play.Play(1.5f);
  EXPECT_TRUE(leaf.opened) << "the door swung open";

  // A chest set down in the house takes what is left of the day's coal and flint by drags from the bag.
  hands.Hold("Chest", 5);
  hands.LookAt(f - ahead * 1.5f + glm::vec3(0, 0.3f, 0));
  ASSERT_TRUE(BuildManager::Instance->canBuild) << "the chest fits on the floor";
  hands.ClickMouse(MatchHands::kRightButton, 0.6f);
  engine::Object* chestBuild = MatchHands::NewestBuild("Chest");
  ASSERT_NE(chestBuild, nullptr);
  Chest& chest = Carried<Chest>(*chestBuild);
  Use(play, hands, *chestBuild);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(ChestUI::Instance && ChestUI::Instance->Shown());
  const int flint = MatchHands::BagCount("Flint");
  const int rocks = MatchHands::BagCount("Rock");
  ASSERT_GT(flint + rocks, 0) << "something is left to store";
  int cell = kChestFirstCell;
  for (const char* stored : {"Flint", "Rock"}) {
    if (MatchHands::BagCount(stored) == 0) continue;
    hands.Drag(*MatchHands::CellOf(stored), *ChestUI::Instance->cells.at(static_cast<size_t>(cell)));
    play.Play(0.3f);
    ASSERT_TRUE(chest.cells.at(static_cast<size_t>(cell)).has_value()) << "the chest holds the " << stored;
    EXPECT_EQ(chest.cells[static_cast<size_t>(cell)]->name, stored);
    ++cell;
  }
  EXPECT_EQ(MatchHands::BagCount("Flint") + MatchHands::BagCount("Rock"), 0) << "they left the bag";
  hands.ToggleBag();
  EXPECT_FALSE(OtherInput::Instance->inventoryOpen);

  // A powerup container stands about the island; the coins it costs lie where a player would find them, the
  // interact key pays and opens it, and the player walks into the powerup that floats out.
  LootContainerInteract* crate =
      Nearest<LootContainerInteract>(hands, [](const LootContainerInteract& c) { return c.price > 0; });
  ASSERT_NE(crate, nullptr) << "the island has paid powerup containers";
  const int32_t crateId = crate->GetId();
  const glm::vec3 crateAt = crate->GetObject().transform().Position();
  // Its label names the price of the day, which grows as the match goes on.
  hands.StandBefore(crateAt, kReach);
  hands.LookAt(crateAt + glm::vec3(0, kCrateAimHeight, 0));
  ASSERT_EQ(DetectInteractables::Instance->currentInteractable(), static_cast<Interactable*>(crate));
  const int32_t price = crate->price;
  ASSERT_NE(DetectInteractables::Instance->interactText->text.find("花费" + std::to_string(price) + "金币"),
            std::string::npos);
  WalkOverFound(play, hands, "Coin", price);
  ASSERT_EQ(LocalBag::GetMoney(), price) << "the coins were taken";
  hands.StandBefore(crateAt, kReach);
  hands.LookAt(crateAt + glm::vec3(0, kCrateAimHeight, 0));
  ASSERT_EQ(DetectInteractables::Instance->currentInteractable(), static_cast<Interactable*>(crate));
  ASSERT_EQ(OwnedPowerups(), 0);
  hands.Interact();
  play.Play(0.3f);
  EXPECT_EQ(LocalBag::GetMoney(), 0) << "the container took its price";
  EXPECT_EQ(ResourceManager::Instance->list.count(crateId), 0u) << "an opened container is gone";
  Item* powerup = nullptr;
  for (const auto& [id, ref] : ItemManager::Instance->list) {
    auto* item = ref ? ref->Get<Item>() : nullptr;
    if (item != nullptr && item->powerup != nullptr) powerup = item;
  }
  ASSERT_NE(powerup, nullptr) << "the container gave a powerup";
  hands.Teleport(powerup->GetObject().transform().Position() + glm::vec3(0, 0.5f, 0));
  EXPECT_TRUE(play.PlayUntil([] { return OwnedPowerups() == 1; }, 5)) << "walking into the powerup takes it";
}

}  // namespace
}  // namespace borl
