// A run left and continued in the real game, three times over, each time in a new game on the same data folder
// as a player who quits and starts the game again: what the player carried and changed on the island comes
// back, and what was added after a continue survives the next one. The store's commit at the end of a frame
// is what a killed process leaves: a copy of the files taken before that commit holds the last whole save.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "combat/hit/Hitable.h"
#include "core/boat/Boat.h"
#include "core/boat/RepairInteract.h"
#include "core/match/DayCycle.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/system/KeyValueStore.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemManager.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "online/room/ServerGameConfig.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kToTheMenu = 20;
constexpr float kToTheMatch = 20;
constexpr float kRestore = 10;
constexpr int kSurvivalAutosave = 100;

/// What the test made in the world: builds by key, and the felled tree.
struct Island {
  std::map<int32_t, BuildData> builds;
  int32_t felledTree = -1;
  int32_t chestId = -1;
  int32_t repairId = -1;
  int32_t standingRepairs = 0;
  Boat::BoatStatus boatStatus = Boat::BoatStatus::Hidden;
};

/// The boat's repair points that still wait for their repair.
std::vector<RepairInteract*> StandingRepairs() {
  std::vector<RepairInteract*> standing;
  for (const auto& ref : Boat::Instance->repairs) {
    RepairInteract* point = ref.TryGet();
    if (point != nullptr && !point->repaired && !point->isDestroy) standing.push_back(point);
  }
  return standing;
}

const InventoryItem& Item(const char* name) {
  const InventoryItem* item = ItemManager::Instance->GetItemByName(name);
  EXPECT_NE(item, nullptr) << name;
  return *item;
}

PlayerDataManager& Runs() {
  return *PlayerDataManager::ins;
}

bool MatchPlays() {
  return GameManager::instance && GameManager::state == GameManager::GameState::Playing;
}

/// From the start of the game through the main menu's Survival button into a match whose restore has ended.
void StartSurvival(Playthrough& play, MatchHands& hands) {
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  play.Play(1);
  play.Click("生存");
  // A new run on a fresh profile first offers the start bonuses; their screen starts the run.
  if (play.Shows("开局奖励")) play.Click("开始游戏");
  ASSERT_TRUE(play.PlayUntil(MatchPlays, kToTheMatch)) << "the match never began to play";
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(play.PlayUntil([] { return !Runs().IsRestoring(); }, kRestore)) << "the restore never ended";
  hands.SendHostileMobsAway();
}

/// Leaves the match by the pause panel's leave button, which saves the run.
void LeaveByThePausePanel(Playthrough& play) {
  play.Tap(engine::KeyCode::Escape);
  ASSERT_TRUE(play.Shows("离开"));
  play.Click("离开");
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  play.Play(0.5f);
}

/// Asks the host, as a player's hands do, for a build of `item` a few steps from the player.
void Build(Playthrough& play, const char* item, glm::vec3 offset, int32_t yaw) {
  glm::vec3 spot = MatchHands::Body().transform().Position() + offset;
  spot.y = MatchHands::GroundHeight(spot.x, spot.z).value_or(spot.y - 2);
  ClientSend::RequestBuild(Item(item).id, spot, yaw);
  play.Play(0.2f);
}

/// Every build of the island as the saved form records it.
std::map<int32_t, BuildData> BuildsNow() {
  PlayerData data;
  BuildManager::Instance->SaveBuilds(data);
  std::map<int32_t, BuildData> builds;
  for (const BuildData& b : *data.buildList) builds[b.key] = b;
  return builds;
}

void ExpectSameBuilds(const std::map<int32_t, BuildData>& expected) {
  std::map<int32_t, BuildData> now = BuildsNow();
  ASSERT_EQ(now.size(), expected.size());
  for (const auto& [key, was] : expected) {
    ASSERT_EQ(now.count(key), 1u) << "build " << key << " is gone";
    const BuildData& is = now[key];
    EXPECT_EQ(is.itemID, was.itemID) << key;
    EXPECT_EQ(is.ownerId, was.ownerId) << key;
    EXPECT_NEAR(is.yRotation, was.yRotation, 0.01f) << key;
    EXPECT_LT(glm::distance(is.position, was.position), 0.01f) << key;
  }
}

/// The standing tree nearest to the player.
int32_t NearestTreeId() {
  int32_t best = -1;
  float bestDistance = 1e9f;
  glm::vec3 me = MatchHands::Body().transform().Position();
  for (auto& [id, ref] : ResourceManager::Instance->list) {
    engine::Object* object = ref.TryGet();
    auto* tree = object != nullptr ? object->Get<HitableTree>() : nullptr;
    if (tree == nullptr || tree->entityName != "Tree") continue;
    float d = glm::distance(me, object->transform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = id;
    }
  }
  return best;
}

InventoryCell& ArmorCell(size_t i) {
  return *InventoryUI::Instance->armorCells.at(i);
}

TEST(Playthrough, SaveAndContinue) {
  test::TempDir folder;
  Island island;
  PlayerData left;  // the record the first game left in the autosave slot
  int wood = 0;     // wood in the bag when the first game was left

  // --- the first game: a new run, changed and left ---
  {
    Playthrough play(PlaythroughOptions{.dataDir = folder.path()});
    MatchHands hands(play);
    StartSurvival(play, hands);
    ASSERT_FALSE(Runs().IsLoadGame());
    EXPECT_EQ(MatchHands::BagCount("Boat Map"), 1) << "a new run brings the boat's map";

    InventoryUI& bag = *InventoryUI::Instance;
    InventoryCell* cell = MatchHands::EmptyBagCell();
    ASSERT_NE(cell, nullptr);
    bag.AddItemToInventory(cell->cellId, InventoryItem::Of(Item("Wood"), 37));
    bag.AddItemToInventory(ArmorCell(0).cellId, InventoryItem::Of(Item("Steel Helmet"), 1));
    PowerupInventory::Instance->AddPowerup(0, 3);
    wood = MatchHands::BagCount("Wood");
    ASSERT_GE(wood, 37);

    Build(play, "Wood Floor", {6, 0, 0}, 45);
    Build(play, "Wood Doorway", {0, 0, 8}, 90);
    Build(play, "Chest", {-5, 0, 0}, 0);
    island.builds = BuildsNow();
    ASSERT_EQ(island.builds.size(), 3u) << "three builds stand";
    for (const auto& [key, b] : island.builds) {
      if (b.itemID == Item("Chest").id) island.chestId = key;
    }
    ASSERT_GE(island.chestId, 0);
    ClientSend::ChestUpdate(island.chestId, 2, Item("Rock").id, 9);
    play.Play(0.2f);

    island.felledTree = NearestTreeId();
    ASSERT_GE(island.felledTree, 0);
    ResourceManager::Instance->RemoveItem(island.felledTree, false);  // what a felled tree does on the host
    play.Play(0.2f);

    // A repair of the boat, as every peer carries it out once the host has accepted it.
    ASSERT_TRUE(Boat::Instance);
    ASSERT_FALSE(StandingRepairs().empty());
    island.repairId = StandingRepairs().front()->GetId();
    Boat::Instance->Repair(island.repairId);
    play.Play(0.2f);
    island.standingRepairs = static_cast<int32_t>(StandingRepairs().size());
    island.boatStatus = Boat::Instance->status;
    EXPECT_NE(island.boatStatus, Boat::BoatStatus::Hidden) << "the boat's map in the bag marks the boat";

    play.Play(5);  // the clock moves on
    LeaveByThePausePanel(play);

    auto& store = play.runtime().Service<engine::KeyValueStore>();
    ASSERT_TRUE(store.Has(PlayerDataManager::SaveKey(kSurvivalAutosave))) << "leaving saves the run";
    EXPECT_NE(store.GetString(PlayerDataManager::SaveTimeKey(kSurvivalAutosave)).find("生存模式"), std::string::npos);
    auto read =
        PlayerDataManager::Deserialize<PlayerData>(store.GetString(PlayerDataManager::SaveKey(kSurvivalAutosave)));
    ASSERT_TRUE(read);
    left = *read;
  }
  ASSERT_TRUE(left.deadList);
  EXPECT_NE(std::find(left.deadList->begin(), left.deadList->end(), island.felledTree), left.deadList->end());
  EXPECT_GT(left.totalTime, 0);
  ASSERT_TRUE(left.boatRepairList);
  EXPECT_NE(std::find(left.boatRepairList->begin(), left.boatRepairList->end(), island.repairId),
            left.boatRepairList->end());
  EXPECT_EQ(left.boatState, static_cast<int32_t>(island.boatStatus));

  // --- the second game: the run continues where it was left ---
  {
    Playthrough play(PlaythroughOptions{.dataDir = folder.path()});
    MatchHands hands(play);
    StartSurvival(play, hands);
    ASSERT_TRUE(Runs().IsLoadGame());
    EXPECT_EQ(Runs().curLoadIndex, kSurvivalAutosave);
    EXPECT_EQ(GameManager::GetSeed(), left.seed);

    EXPECT_EQ(MatchHands::BagCount("Wood"), wood);
    EXPECT_EQ(MatchHands::BagCount("Boat Map"), 1) << "the map comes back from the bag, not a second time";
    ASSERT_TRUE(ArmorCell(0).currentItem);
    EXPECT_EQ(ArmorCell(0).currentItem->name, "Steel Helmet");
    EXPECT_EQ(PowerupInventory::Instance->GetPowerups().at(0), 3);
    ExpectSameBuilds(island.builds);
    Chest* chest = ChestManager::Instance->FindChest(island.chestId);
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(chest->cells.at(2));
    EXPECT_EQ(chest->cells[2]->name, "Rock");
    EXPECT_EQ(chest->cells[2]->amount, 9);
    EXPECT_FALSE(ResourceManager::Instance->list.contains(island.felledTree)) << "the felled tree stays felled";
    EXPECT_NEAR(DayCycle::GetTotalTime(), left.totalTime, 0.01f);
    EXPECT_EQ(static_cast<int32_t>(StandingRepairs().size()), island.standingRepairs) << "the repair holds";
    EXPECT_EQ(Boat::Instance->status, island.boatStatus);
    EXPECT_EQ(Runs().curData.boatRepairList, (std::vector<int32_t>{island.repairId})) << "and is saved again";
    glm::vec3 me = MatchHands::Body().transform().Position();
    EXPECT_LT(glm::distance(glm::vec2(me.x, me.z), glm::vec2(left.position.x, left.position.z)), 1.0f)
        << "the player stands where it left";

    // New builds take ids that no restored build, leaf or felled object holds.
    Build(play, "Wood Wall", {0, 0, -7}, 180);
    std::map<int32_t, BuildData> now = BuildsNow();
    ASSERT_EQ(now.size(), island.builds.size() + 1) << "the new build has an id of its own";
    island.builds = now;

    // A save pending at the end of this frame is not yet on disk: a process killed now leaves the last one.
    auto& store = play.runtime().Service<engine::KeyValueStore>();
    store.Save();
    const std::string committed = store.GetString(PlayerDataManager::SaveKey(kSurvivalAutosave));
    Runs().Save(kSurvivalAutosave);
    ASSERT_TRUE(store.HasPendingChanges());
    test::TempDir killed;
    for (const auto& entry : std::filesystem::directory_iterator(store.File().parent_path())) {
      if (entry.path().filename().string().starts_with(engine::KeyValueStore::kFileName)) {
        std::filesystem::copy_file(entry.path(), killed.path() / entry.path().filename());
      }
    }
    {
      engine::KeyValueStore after(killed.path() / engine::KeyValueStore::kFileName);
      EXPECT_EQ(after.GetString(PlayerDataManager::SaveKey(kSurvivalAutosave)), committed);
      EXPECT_TRUE(PlayerDataManager::Deserialize<PlayerData>(committed));
    }
    LeaveByThePausePanel(play);
  }

  // --- the third game: the old and the new builds are all back ---
  {
    Playthrough play(PlaythroughOptions{.dataDir = folder.path()});
    MatchHands hands(play);
    StartSurvival(play, hands);
    ASSERT_TRUE(Runs().IsLoadGame());
    ExpectSameBuilds(island.builds);
    EXPECT_EQ(MatchHands::BagCount("Wood"), wood);
    EXPECT_FALSE(ResourceManager::Instance->list.contains(island.felledTree));
    EXPECT_EQ(PowerupInventory::Instance->GetPowerups().at(0), 3);
    EXPECT_EQ(static_cast<int32_t>(StandingRepairs().size()), island.standingRepairs);
  }
}

// A run saved by hand into the first manual slot from the pause panel, then continued from the main menu's
// continue button in a new game, where it plays as the local match it was.
TEST(Playthrough, SavedIntoASlotFromThePausePanelAndContinuedFromTheMenu) {
  constexpr int kFirstManualSlot = 2;
  test::TempDir folder;
  int wood = 0;
  {
    Playthrough play(PlaythroughOptions{.dataDir = folder.path()});
    MatchHands hands(play);
    StartSurvival(play, hands);
    InventoryCell* cell = MatchHands::EmptyBagCell();
    ASSERT_NE(cell, nullptr);
    InventoryUI::Instance->AddItemToInventory(cell->cellId, InventoryItem::Of(Item("Wood"), 23));
    wood = MatchHands::BagCount("Wood");

    play.Tap(engine::KeyCode::Escape);
    play.Click("保存");
    ASSERT_TRUE(play.Shows("存档一\n暂无存档")) << "the save screen lists the empty slot";
    play.Play(0.3f);  // the panel zooms in
    play.Click("确定");
    auto& store = play.runtime().Service<engine::KeyValueStore>();
    ASSERT_TRUE(store.Has(PlayerDataManager::SaveKey(kFirstManualSlot))) << "saving starts on the first manual slot";
    EXPECT_FALSE(play.Shows("存档一\n暂无存档")) << "its label now names the save";
    play.Click("关闭");
    play.Play(0.3f);
    // More wood after the save, which the manual slot does not hold.
    InventoryUI::Instance->AddItemToInventory(cell->cellId, InventoryItem::Of(Item("Wood"), 5));
    ASSERT_TRUE(play.Shows("离开")) << "the pause panel is still open under the closed save screen";
    play.Click("离开");
    ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
    play.DismissSignIn();
  }
  {
    Playthrough play(PlaythroughOptions{.dataDir = folder.path()});
    MatchHands hands(play);
    ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
    play.DismissSignIn();
    play.Play(1);
    // A new process starts in the online mode, which only the local starts switch off.
    ServerGameConfig::ins().mRemoteMode = true;
    play.Click("继续");
    play.Play(0.3f);
    play.Click("Slot2");
    play.Click("确定");
    ASSERT_TRUE(play.PlayUntil(MatchPlays, kToTheMatch)) << "the slot's run never began to play";
    ASSERT_TRUE(hands.EnterMatch());
    ASSERT_TRUE(play.PlayUntil([] { return !Runs().IsRestoring(); }, kRestore));
    EXPECT_EQ(Runs().curLoadIndex, kFirstManualSlot);
    EXPECT_FALSE(GameManager::RemoteMatch()) << "a run of a manual slot is a local match";
    EXPECT_EQ(MatchHands::BagCount("Wood"), wood) << "the bag as it was saved";
  }
}

// A record replayed into a running match by hand: what the restore itself guarantees, whatever the record.
TEST(Playthrough, ARestoreKeepsIdsApartAndRemovesOnlyTheIslandsOwnObjects) {
  Playthrough play;
  MatchHands hands(play);
  StartSurvival(play, hands);

  ASSERT_GE(ResourceManager::generatedIds, 0) << "the island marks where its ids end";
  // A build placed now takes an id after the island's: a dead id that names it is not the island's.
  Build(play, "Wood Floor", {6, 0, 0}, 0);
  ASSERT_FALSE(ResourceManager::Instance->builds.empty());
  const int32_t later = ResourceManager::Instance->builds.rbegin()->first;
  ASSERT_GE(later, ResourceManager::generatedIds);
  const int32_t tree = NearestTreeId();
  const int32_t bagWood = MatchHands::BagCount("Wood");

  PlayerData record;
  record.hp = 0;
  record.hunger = 40;
  record.Deaths = 3;
  const int32_t savedKey = ResourceManager::globalId + 40;
  record.buildList = std::vector<BuildData>{{0, Item("Wood Doorway").id, savedKey, 90, {0, 0, 0}}};
  glm::vec3 spot = MatchHands::Body().transform().Position() + glm::vec3(0, 0, 9);
  spot.y = MatchHands::GroundHeight(spot.x, spot.z).value_or(spot.y - 2);
  (*record.buildList)[0].position = spot;
  record.deadList = std::vector<int32_t>{tree, later};
  record.bagList.reset();  // absent: the bag stays as it is
  auto& store = play.runtime().Service<engine::KeyValueStore>();
  store.SetInt(PlayerDataManager::DeathsKey(2), 1);  // a manual slot counts no deaths of its own
  Runs().loadData = record;
  Runs().curLoadIndex = 2;

  GameManager::instance->StartRoutine(Runs().ReadPlayerData(std::nullopt));
  EXPECT_TRUE(Runs().IsRestoring());
  EXPECT_FALSE(Runs().CanSaveGame()) << "no save of a half-restored world";
  Runs().Save(3);
  EXPECT_FALSE(store.Has(PlayerDataManager::SaveKey(3))) << "not even one asked for on the save screen";
  EXPECT_GE(ResourceManager::globalId, savedKey + 1 + BuildDoor::kMostLeaves) << "reserved before the first build";
  ASSERT_TRUE(play.PlayUntil([] { return !Runs().IsRestoring(); }, kRestore));
  EXPECT_TRUE(Runs().CanSaveGame());

  EXPECT_EQ(PlayerStatus::Instance->hp, 1) << "never restored dead";
  EXPECT_NEAR(PlayerStatus::Instance->hunger, 40, 0.5f);
  EXPECT_EQ(MatchHands::BagCount("Wood"), bagWood);
  EXPECT_FALSE(ResourceManager::Instance->list.contains(tree));
  EXPECT_TRUE(ResourceManager::Instance->builds.contains(later)) << "a later id is not removed";
  EXPECT_TRUE(ResourceManager::Instance->builds.contains(savedKey));
  EXPECT_TRUE(ResourceManager::Instance->list.contains(savedKey + 1)) << "the door leaf follows its build";
  EXPECT_EQ(Runs().curData.deadList, (std::vector<int32_t>{tree})) << "collected anew, the island's ids only";
  EXPECT_EQ(Runs().curData.Deaths, 3) << "the deaths go on from the record's";

  // The next build draws a fresh id.
  const size_t before = ResourceManager::Instance->builds.size();
  Build(play, "Wood Floor", {-6, 0, 0}, 0);
  EXPECT_EQ(ResourceManager::Instance->builds.size(), before + 1);
}

// A save that cannot be read is never lost, nor a reason not to play: it is kept aside, the player is told in
// the match, and a new run starts.
TEST(Playthrough, ADamagedSaveIsKeptAsideAndANewRunStarts) {
  Playthrough play;
  MatchHands hands(play);
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  auto& store = play.runtime().Service<engine::KeyValueStore>();
  const std::string damaged = "<PlayerData><seed>12</seed><hp>4";
  store.SetString(PlayerDataManager::SaveKey(kSurvivalAutosave), damaged);
  store.SetString(PlayerDataManager::SaveTimeKey(kSurvivalAutosave), "2024年03月05日  14:07:09 生存模式 正常难度");
  play.Play(1);
  play.Click("生存");
  // A new run on a fresh profile first offers the start bonuses; their screen starts the run.
  if (play.Shows("开局奖励")) play.Click("开始游戏");
  ASSERT_TRUE(play.PlayUntil(MatchPlays, kToTheMatch)) << "the new run never began to play";
  EXPECT_FALSE(Runs().IsLoadGame());
  EXPECT_TRUE(play.PlayUntil([&] { return play.Shows("存档已损坏，已另行保存，将开始新游戏"); }, kRestore))
      << "the player is told in the match";
  EXPECT_EQ(store.GetString(PlayerDataManager::DamagedKey(kSurvivalAutosave)), damaged);
  EXPECT_FALSE(store.Has(PlayerDataManager::SaveTimeKey(kSurvivalAutosave)));
  ASSERT_TRUE(hands.EnterMatch());
  EXPECT_EQ(MatchHands::BagCount("Boat Map"), 1) << "a new run's bag";
}

}  // namespace
}  // namespace borl
