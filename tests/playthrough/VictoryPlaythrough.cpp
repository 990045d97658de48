// A run played from a new profile to the win, with nothing handed to the player. A new run's lobby takes a
// known island's seed (Normal is still locked); from there the castaway takes a rock from the ground, fells
// trees, makes a workbench and a wood pickaxe, mines rock and iron, smelts the ore in a furnace, and climbs the
// pickaxes of the anvil, each metal's opening the next ore: steel, silver, adamantite. The steel of a suit of
// armour is mined on the way and the suit worn; cows are hunted and their meat cooked on a campfire. The five
// guardians are woken at their shrines and beaten there with the pickaxe, whose blunt head guardians are weak
// to; each leaves its gem and an ancient core. The boat's repairs ask for more: leather of the cows becomes
// rope and sail cloth, the island's chests give wheat that a cauldron bakes into bread, and steel, adamantite
// and wood become nails, planks and a sword. Every repair is made from the bag, the wheel is taken, the water
// rises, and the dragon that comes with it is cut down on the deck. The end screen reads the win, and a new
// lobby keeps Normal. Only the walks between the places are taken as given, and after the first guardian the
// player's hp and hunger are held up through the fights, as the bosses' play-through holds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "combat/bosses/Guardian.h"
#include "core/boat/Boat.h"
#include "core/boat/RepairInteract.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "core/tutorial/Tutorial.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "items/shrines/ShrineBoss.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "support/IslandRoad.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/lobby/UiSettings.h"

namespace borl {
namespace {

using test::IslandRoad;
using test::MatchHands;
using test::Playthrough;

constexpr float kToTheMenu = 20;
constexpr float kToTheMatch = 20;
constexpr float kFirstTask = Tutorial::kFirstStepDelay + 2;
constexpr float kLastTask = 5;
// An island on which the whole road has been played.
constexpr const char* kSeed = "44430";
constexpr int kSurvival = 0;
// The lobby's choices of mode and difficulty.
constexpr const char* kSurvivalText = "生存";
constexpr const char* kNormalText = "正常";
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

// Five guardians, a gem each.
constexpr int kGuardians = 5;
// The workbench's and the anvil's recipes of the boat's materials.
constexpr int kLeatherPerRope = 2;
constexpr int kLeatherPerSailCloth = 4;
constexpr int kRopePerSailCloth = 2;
constexpr int kPlanksPerCraft = 2;
constexpr int kWoodPerPlankCraft = 3;
constexpr int kNailsPerBar = 6;
// The cauldron, and the sword the dragon is fought with.
constexpr int kSteelForCauldron = 3;
constexpr int kSteelForSword = 2;
constexpr int kAdamantiteForSword = 4;
constexpr int kWoodForSword = 2;
constexpr float kBakeEach = 10;
constexpr int kSwordSlot = 4;
constexpr float kToTheEnd = 15;
// Frames for a press on a lobby option to be seen.
constexpr float kPressSettles = 0.1f;
// The player reads the end screen a moment before pressing its button.
constexpr float kReadTheEnd = 1;

void KeepWhole() {
  if (!PlayerStatus::Instance) return;
  auto& status = *PlayerStatus::Instance;
  status.hp = static_cast<float>(status.maxHp);
  status.hunger = status.maxHunger;
}

/// Presses the option `text` of the lobby's difficulty row; the save row below it has a "正常" of its own.
void ChooseDifficulty(Playthrough& play, std::string_view text) {
  ASSERT_TRUE(LobbySettings::Instance && LobbySettings::Instance->difficultySetting);
  engine::Object& row = LobbySettings::Instance->difficultySetting->GetObject();
  for (auto* label : row.GetAllInChildren<engine::ui::Text>()) {
    auto* option = label->GetObject().GetInParent<engine::ui::Selectable>();
    if (label->text != text || option == nullptr) continue;
    engine::ui::Driver::Click(option->GetObject());
    play.Play(kPressSettles);
    return;
  }
  FAIL() << "the difficulty row offers " << text;
}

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

  // A new profile: nothing has been won yet. Its new run's lobby takes the island's seed.
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  EXPECT_EQ(PlayerDataManager::GetGameWinTimes(kSurvival, kEasy), 0);
  play.Play(1);
  play.Click("新游戏");
  ASSERT_TRUE(play.Shows("开始游戏"));
  // The lobby offers Creative first; the run is a Survival one. Normal is locked until Easy has been won:
  // choosing it falls back to Easy.
  play.Click(kSurvivalText);
  ASSERT_TRUE(LobbySettings::Instance);
  ASSERT_EQ(LobbySettings::Instance->GameMode(), GameSettings::GameMode::Survival);
  ChooseDifficulty(play, kNormalText);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(LobbySettings::Instance->Difficulty(), GameSettings::Difficulty::Easy);
  play.Click("留空则随机");  // the empty seed field, by the hint it shows
  play.Type(kSeed);
  play.Click("开始游戏");
  // A new profile's first run is offered the start bonuses, which it goes without.
  ASSERT_TRUE(play.Shows("开局奖励"));
  play.Click("开始游戏");
  ASSERT_TRUE(play.PlayUntil(MatchPlays, kToTheMatch)) << "the match never began to play";
  ASSERT_EQ(GameManager::GetSeed(), std::stoi(kSeed));
  ASSERT_EQ(GameManager::gameSettings.gameMode, GameSettings::GameMode::Survival);
  ASSERT_EQ(GameManager::gameSettings.difficulty, GameSettings::Difficulty::Easy);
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

  // The other four guardians. From here on the fights are about the road, not the food: the player's hp
  // and hunger are held at their top, as the bosses' play-through holds them.
  play.beforeEachFrame = KeepWhole;
  for (int fought = 1; fought < kGuardians; ++fought) {
    ShrineGuardian* next = NextShrine();
    ASSERT_NE(next, nullptr) << "guardian " << fought + 1 << " of " << kGuardians << " has a shrine";
    const std::string nextGem =
        std::string(Guardian::TypeName(static_cast<Guardian::GuardianType>(next->type))) + " Gem";
    road.FightGuardian(*next, kPickaxeSlot, kFoodSlot);
    ASSERT_FALSE(HasFatalFailure()) << "the fight for the " << nextGem;
    EXPECT_EQ(MatchHands::BagCount(nextGem), 1) << "the " << nextGem << " was taken";
  }
  play.beforeEachFrame = nullptr;
  // The bag makes room for the boat's materials: the worn-out pickaxes and what the road has no use for go.
  for (const char* spent :
       {"Wood Pickaxe", "Steel Pickaxe", "Silver Pickaxe", "Flint", "Coal", "Coin", "Scarlet Shroom"}) {
    road.Discard(spent);
    ASSERT_FALSE(HasFatalFailure());
  }

  // The boat's repairs ask for what the island gives: sums over every point still to repair.
  Boat* boat = Boat::Instance.TryGet();
  ASSERT_NE(boat, nullptr) << "the island places the boat";
  std::map<std::string, int> needs;
  for (const auto& point : boat->repairs) {
    if (!point || point->isDestroy || point->repaired) continue;
    for (const CraftRequirement& need : point->requirements) needs[need.item->name] += need.amount;
  }
  for (const char* gemName : {"Red Gem", "Yellow Gem", "Green Gem", "Blue Gem", "Pink Gem"}) {
    EXPECT_GE(MatchHands::BagCount(gemName), needs[gemName]) << gemName;
  }
  EXPECT_GE(MatchHands::BagCount("Ancient Core"), needs["Ancient Core"]);
  auto lacking = [&](const std::string& item) { return std::max(0, needs[item] - MatchHands::BagCount(item)); };

  // Leather from the cows for the rope and the sail cloth; the hold's meat comes with it.
  const int sailCloth = lacking("Sail Cloth");
  const int rope = lacking("Rope") + sailCloth * kRopePerSailCloth;
  hands.Hold("Adamantite Pickaxe", kPickaxeSlot);
  road.Hunt("Cow", "Leather", rope * kLeatherPerRope + sailCloth * kLeatherPerSailCloth);
  ASSERT_FALSE(HasFatalFailure());
  // Wheat from the island's chests, for the bread of the hold.
  road.Loot("Wheat", lacking("Bread"));
  ASSERT_FALSE(HasFatalFailure());

  // Steel for the helm, the engine, the nails and a cauldron; adamantite for the engine and a sword: the bars
  // still to make, an ore each.
  const int nailCrafts = (lacking("Nails") + kNailsPerBar - 1) / kNailsPerBar;
  const int steel = lacking("Steel Bar") + nailCrafts + kSteelForCauldron + kSteelForSword;
  const int adamantite = lacking("Adamantite Bar") + kAdamantiteForSword;
  hands.Hold("Adamantite Pickaxe", kPickaxeSlot);
  road.GatherBy("Iron", "Iron Ore", steel);
  ASSERT_FALSE(HasFatalFailure());
  road.GatherBy("Adamantite", "Adamantite Ore", adamantite);
  ASSERT_FALSE(HasFatalFailure());
  // Wood for the fires, the planks, the ladder and the mast, and the sword's grip.
  const int plankCrafts = (lacking("Plank") + kPlanksPerCraft - 1) / kPlanksPerCraft;
  hands.Hold("Rock", kRockSlot);
  road.GatherBy("Tree", "Wood",
                MatchHands::BagCount("Iron Ore") + MatchHands::BagCount("Adamantite Ore") +
                    MatchHands::BagCount("Wheat") + plankCrafts * kWoodPerPlankCraft + needs["Wood"] + kWoodForSword);
  ASSERT_FALSE(HasFatalFailure());
  if (MatchHands::BagCount("Iron Ore") > 0) road.Process(*furnace, "Iron Ore", kSmeltEach);
  ASSERT_FALSE(HasFatalFailure());
  if (MatchHands::BagCount("Adamantite Ore") > 0) road.Process(*furnace, "Adamantite Ore", kSmeltAdamantite);
  ASSERT_FALSE(HasFatalFailure());
  // The fires may have burnt more than was cut for them.
  road.GatherBy("Tree", "Wood",
                MatchHands::BagCount("Wheat") + plankCrafts * kWoodPerPlankCraft + needs["Wood"] + kWoodForSword);
  ASSERT_FALSE(HasFatalFailure());

  // The workbench's planks, rope and sail cloth; the anvil's nails and the sword; the cauldron's bread.
  road.CraftAt(*workbench, "材料", "木板", "Plank", needs["Plank"]);
  ASSERT_FALSE(HasFatalFailure());
  road.CraftAt(*workbench, "材料", "绳子", "Rope", needs["Rope"] + sailCloth * kRopePerSailCloth);
  ASSERT_FALSE(HasFatalFailure());
  road.CraftAt(*workbench, "材料", "帆布", "Sail Cloth", needs["Sail Cloth"]);
  ASSERT_FALSE(HasFatalFailure());
  road.CraftAt(*anvil, "材料", "钉子", "Nails", needs["Nails"]);
  ASSERT_FALSE(HasFatalFailure());
  road.CraftAt(*anvil, "武器工具", "精金剑", "Adamantite Sword", 1);
  ASSERT_FALSE(HasFatalFailure());
  if (lacking("Bread") > 0) {
    road.CraftAt(*workbench, "工作站", "烹饪锅", "Cauldron", 1);
    ASSERT_FALSE(HasFatalFailure());
    engine::Object* cauldron = road.SetDown("Cauldron", kStationSlot);
    ASSERT_NE(cauldron, nullptr);
    road.Cook(*cauldron, "Wheat", kBakeEach);
    ASSERT_FALSE(HasFatalFailure());
  }
  for (const auto& [item, amount] : needs) EXPECT_GE(MatchHands::BagCount(item), amount) << item << " for the boat";

  // Every repair, each from the bag by the interact key; then the wheel wakes and the boat sails.
  std::vector<engine::Ref<RepairInteract>> points;
  for (const auto& point : boat->repairs) {
    if (point && !point->isDestroy && !point->repaired) points.push_back(point);
  }
  for (auto& point : points) {
    if (!point) continue;
    road.Repair(*boat, *point);
    ASSERT_FALSE(HasFatalFailure());
  }
  EXPECT_TRUE(boat->CheckBoatFullyRepaired());
  for (int type = 0; type < Boat::kRepairTypes; ++type) EXPECT_EQ(boat->GetRepairCount(type), 0) << "kind " << type;
  road.Sail(*boat);
  ASSERT_FALSE(HasFatalFailure());

  // The dragon at the top of the flood, fought from the deck with the adamantite sword.
  hands.Hold("Adamantite Sword", kSwordSlot);
  play.beforeEachFrame = KeepWhole;
  road.FightDragon(*boat, kSwordSlot);
  ASSERT_FALSE(HasFatalFailure());
  play.beforeEachFrame = nullptr;
  EXPECT_TRUE(play.PlayUntil([&] { return play.Shows("胜利！"); }, kToTheEnd)) << "the end screen reads the win";
  EXPECT_EQ(PlayerDataManager::GetGameWinTimes(kSurvival, kEasy), 1) << "the win is counted in the profile";

  // Back in the menu, a new run's lobby now keeps Normal.
  play.Play(kReadTheEnd);
  play.Click("返回菜单");
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  play.Play(1);
  play.Click("新游戏");
  ASSERT_TRUE(play.Shows("开始游戏"));
  play.Play(1);
  play.Click(kSurvivalText);
  ASSERT_TRUE(LobbySettings::Instance);
  ASSERT_EQ(LobbySettings::Instance->GameMode(), GameSettings::GameMode::Survival);
  ChooseDifficulty(play, kNormalText);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(LobbySettings::Instance->Difficulty(), GameSettings::Difficulty::Normal)
      << "Normal is unlocked; Survival wins on Easy: " << PlayerDataManager::GetGameWinTimes(kSurvival, kEasy);
}

}  // namespace
}  // namespace borl
