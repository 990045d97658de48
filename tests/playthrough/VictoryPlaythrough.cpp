// A run played from a new profile, with nothing handed to the player: from the main menu's Survival button the
// castaway takes a rock from the ground, fells trees, makes a workbench and a wood pickaxe, mines rock and
// iron, smelts the ore in a furnace, and climbs the pickaxes of the anvil, each metal's opening the next ore:
// steel, silver, adamantite. The steel of a suit of armour is mined on the way and the suit worn; cows are
// hunted and their meat cooked on a campfire. Then a guardian is woken at its shrine and beaten there with
// the pickaxe, whose blunt head guardians are weak to, the player eating when hurt; it leaves its gem and the
// ancient core. Only the walks between the places are taken as given.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "combat/bosses/Guardian.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "core/tutorial/Tutorial.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/ShrineBoss.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "support/IslandRoad.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::IslandRoad;
using test::MatchHands;
using test::Playthrough;

constexpr float kToTheMenu = 20;
constexpr float kToTheMatch = 20;
constexpr float kFirstTask = Tutorial::kFirstStepDelay + 2;
constexpr float kLastTask = 5;
constexpr int kSurvival = 0;
constexpr int kEasy = 0;

// The hotbar as the run lays it out.
constexpr int kRockSlot = 1;
constexpr int kStationSlot = 2;
constexpr int kPickaxeSlot = 3;
constexpr int kFoodSlot = 5;

// What the crafts of the road take beyond the workbench, from the tables' recipes: the pickaxe's wood; the
// furnace, the anvil and the steel pickaxe; a wood to burn for each bar; then the campfire and a wood for
// each meal.
constexpr int kWoodForTools = 6;
constexpr int kRocksForStations = 20 + 8 + 4;
constexpr int kSteelForTools = 5 + 3;
constexpr int kWoodForStations = 5 + 2;
constexpr int kWoodForCampfire = 6;
// The silver pickaxe, the adamantite pickaxe and the steel suit; the wood of the two pickaxes.
constexpr int kSilverForPickaxe = 3;
constexpr int kAdamantiteForPickaxe = 3;
constexpr int kSteelForAdamantite = 2;
constexpr int kSteelForArmour = 4 + 7 + 5 + 3;
constexpr int kWoodForPickaxes = 2 + 2;
constexpr float kSmeltAdamantite = 12;
// Meals for a guardian fight and the rest before it.
constexpr int kMeat = 30;
constexpr float kSmeltEach = 8;
constexpr float kCookEach = 10;

bool MatchPlays() {
  return GameManager::instance && GameManager::state == GameManager::GameState::Playing;
}

/// The guardian shrine nearest to the player that has not been woken.
ShrineGuardian* NextShrine() {
  ShrineGuardian* best = nullptr;
  float nearest = 1e9f;
  glm::vec3 me = MatchHands::Body().transform().Position();
  for (auto* shrine : engine::Runtime::Current().FindAll<ShrineGuardian>(true)) {
    if (shrine->started) continue;
    float d = glm::distance(me, shrine->GetObject().transform().Position());
    if (d < nearest) {
      nearest = d;
      best = shrine;
    }
  }
  return best;
}

TEST(Playthrough, Victory) {
  Playthrough play;
  MatchHands hands(play);
  IslandRoad road(play, hands);

  // A new profile: nothing has been won yet, and the main menu's Survival button starts a new run.
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  EXPECT_EQ(PlayerDataManager::GetGameWinTimes(kSurvival, kEasy), 0);
  play.Play(1);
  play.Click("生存");
  // A new profile's first run is offered the start bonuses, which it goes without.
  ASSERT_TRUE(play.Shows("开局奖励"));
  play.Click("开始游戏");
  ASSERT_TRUE(play.PlayUntil(MatchPlays, kToTheMatch)) << "the match never began to play";
  ASSERT_TRUE(hands.EnterMatch());
  // The first run teaches: its first task shows once the player has looked about.
  ASSERT_TRUE(Tutorial::Instance) << "a new profile's first run has its tutorial";
  ASSERT_TRUE(play.PlayUntil([] { return Tutorial::Instance->CurrentStep() != nullptr; }, kFirstTask));
  // The island's hostile mobs and the night waves stay away; the road is about what a run must earn.
  hands.SendHostileMobsAway();
  ASSERT_FALSE(HasFatalFailure());

  // A rock from the ground fells trees; the bag makes a workbench.
  road.TakeFromGround("Rock");
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Rock", kRockSlot);
  road.GatherBy("Tree", "Wood", 10);
  ASSERT_FALSE(HasFatalFailure());
  hands.ToggleBag();
  hands.PressOn("工作台");
  hands.PressOn("工作台");
  ASSERT_EQ(MatchHands::BagCount("Workbench"), 1);
  hands.ToggleBag();
  engine::Object* workbench = road.SetDown("Workbench", kStationSlot);
  ASSERT_NE(workbench, nullptr);
  // Flint from the ground and wood make a pickaxe, which mines the iron and the rock of the stations.
  while (MatchHands::BagCount("Flint") < 3) {
    road.TakeFromGround("Flint");
    ASSERT_FALSE(HasFatalFailure());
  }
  // The road so far is what the tutorial asks, step by step: flint taken from the ground is its last task.
  EXPECT_TRUE(
      play.PlayUntil([] { return !Tutorial::Instance || Tutorial::Instance->CurrentStep() == nullptr; }, kLastTask))
      << "the tutorial ended with the flint; it is at step " << Tutorial::Instance->progress << " of "
      << Tutorial::Instance->steps.size() << ": " << Tutorial::Instance->CurrentStep()->text;
  if (Tutorial::Instance) {
    EXPECT_EQ(Tutorial::Instance->progress, static_cast<int32_t>(Tutorial::Instance->steps.size()));
  }
  hands.Hold("Rock", kRockSlot);
  road.GatherBy("Tree", "Wood", kWoodForTools);
  ASSERT_FALSE(HasFatalFailure());
  road.CraftAt(*workbench, "工具", "木镐", "Wood Pickaxe", 1);
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Wood Pickaxe", kPickaxeSlot);
  road.GatherBy("Iron", "Iron Ore", kSteelForTools);
  ASSERT_FALSE(HasFatalFailure());
  road.GatherBy("Rock", "Rock", kRocksForStations);
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Rock", kRockSlot);
  road.GatherBy("Tree", "Wood", kWoodForStations + MatchHands::BagCount("Iron Ore"));
  ASSERT_FALSE(HasFatalFailure());

  // The furnace smelts the ore; the anvil makes a steel pickaxe.
  road.CraftAt(*workbench, "工作站", "熔炉", "Furnace", 1);
  ASSERT_FALSE(HasFatalFailure());
  engine::Object* furnace = road.SetDown("Furnace", kStationSlot);
  ASSERT_NE(furnace, nullptr);
  road.Process(*furnace, "Iron Ore", kSmeltEach);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(MatchHands::BagCount("Steel Bar"), kSteelForTools);
  road.CraftAt(*workbench, "工作站", "铁砧", "Anvil", 1);
  ASSERT_FALSE(HasFatalFailure());
  engine::Object* anvil = road.SetDown("Anvil", kStationSlot);
  ASSERT_NE(anvil, nullptr);
  road.CraftAt(*anvil, "武器工具", "钢镐", "Steel Pickaxe", 1);
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Steel Pickaxe", kPickaxeSlot);

  // Steel mines silver, silver adamantite: the pickaxe of each metal opens the next ore. The steel for a
  // suit of armour is mined on the way.
  road.GatherBy("Silver", "Silver Ore", kSilverForPickaxe);
  ASSERT_FALSE(HasFatalFailure());
  road.GatherBy("Iron", "Iron Ore", kSteelForArmour + kSteelForAdamantite);
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Rock", kRockSlot);
  road.GatherBy(
      "Tree", "Wood",
      MatchHands::BagCount("Iron Ore") + MatchHands::BagCount("Silver Ore") + kAdamantiteForPickaxe + kWoodForPickaxes);
  ASSERT_FALSE(HasFatalFailure());
  road.Process(*furnace, "Silver Ore", kSmeltEach);
  ASSERT_FALSE(HasFatalFailure());
  road.Process(*furnace, "Iron Ore", kSmeltEach);
  ASSERT_FALSE(HasFatalFailure());
  // The fires may have burnt more wood than was cut for them: the pickaxes' handles are cut now.
  hands.Hold("Rock", kRockSlot);
  road.GatherBy("Tree", "Wood", kWoodForPickaxes + kAdamantiteForPickaxe);
  ASSERT_FALSE(HasFatalFailure());
  road.CraftAt(*anvil, "武器工具", "银镐", "Silver Pickaxe", 1);
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Silver Pickaxe", kPickaxeSlot);
  road.GatherBy("Adamantite", "Adamantite Ore", kAdamantiteForPickaxe);
  ASSERT_FALSE(HasFatalFailure());
  road.Process(*furnace, "Adamantite Ore", kSmeltAdamantite);
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Rock", kRockSlot);
  road.GatherBy("Tree", "Wood", kWoodForPickaxes);
  ASSERT_FALSE(HasFatalFailure());
  road.CraftAt(*anvil, "武器工具", "精金镐", "Adamantite Pickaxe", 1);
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Adamantite Pickaxe", kPickaxeSlot);

  // The suit of steel, made at the anvil and worn by drags onto the body.
  struct Piece {
    const char* shown;
    const char* item;
  };
  const Piece suit[] = {
      {"钢头盔", "Steel Helmet"}, {"钢胸甲", "Steel Chestplate"}, {"钢护腿", "Steel Pants"}, {"钢靴子", "Steel Boots"}};
  for (const Piece& piece : suit) {
    road.CraftAt(*anvil, "护甲", piece.shown, piece.item, 1);
    ASSERT_FALSE(HasFatalFailure());
  }
  hands.ToggleBag();
  for (size_t i = 0; i < std::size(suit); ++i) {
    hands.Drag(*MatchHands::CellOf(suit[i].item), *InventoryUI::Instance->armorCells.at(i));
  }
  hands.ToggleBag();
  for (size_t i = 0; i < std::size(suit); ++i) {
    EXPECT_EQ(PlayerStatus::Instance->armor[i], ItemManager::Instance->GetItemByName(suit[i].item)->id)
        << suit[i].item << " is worn";
  }

  // Cows give meat, and the campfire cooks it for the fights.
  road.Hunt("Cow", "Raw Meat", kMeat);
  ASSERT_FALSE(HasFatalFailure());
  hands.Hold("Rock", kRockSlot);
  road.GatherBy("Tree", "Wood", kWoodForCampfire + MatchHands::BagCount("Raw Meat"));
  ASSERT_FALSE(HasFatalFailure());
  hands.ToggleBag();
  road.Craft("基础", "篝火");
  ASSERT_FALSE(HasFatalFailure());
  hands.ToggleBag();
  engine::Object* campfire = road.SetDown("Campfire", kStationSlot);
  ASSERT_NE(campfire, nullptr);
  road.Process(*campfire, "Raw Meat", kCookEach);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GE(MatchHands::BagCount("Cooked Meat"), kMeat);
  hands.Hold("Cooked Meat", kFoodSlot);

  // The first guardian, woken at its shrine and beaten there, leaves its gem and the ancient core.
  ShrineGuardian* shrine = NextShrine();
  ASSERT_NE(shrine, nullptr) << "a guardian shrine stands on the island";
  const std::string gem = std::string(Guardian::TypeName(static_cast<Guardian::GuardianType>(shrine->type))) + " Gem";
  road.FightGuardian(*shrine, kPickaxeSlot, kFoodSlot);
  ASSERT_FALSE(HasFatalFailure()) << "the fight for the " << gem;
  EXPECT_EQ(MatchHands::BagCount(gem), 1) << "the " << gem << " was taken";
  EXPECT_EQ(MatchHands::BagCount("Ancient Core"), 1) << "the ancient core was taken";
  // TODO: the other four guardians. In this gear and on this food the player outlasts one guardian, not five
  // in a row: the road needs the adamantite suit, or a way to fight from further off, first.
  // TODO(Boat): the rest of the materials, the seven repairs, the wheel and the flood.
  // TODO(BobMob): the dragon's fight, "胜利！" and Normal unlocked in the lobby.
}

}  // namespace
}  // namespace borl
