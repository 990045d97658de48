/*
 * Checks how PlayerDataManager keeps local runs in the key-value store and brings them back. A
 * slot has separate entries for the XML record, its label and its death count, and the tests write
 * or read these directly to see what Load, Save and DeleteRecord do with them. Load leaves two
 * copies: loadData stays as it was saved, while curData is the record the new session goes on
 * filling. Other tests cover the ad and play-time locks, which combine the configuration with
 * stored counters, and the player's own lobby.
 */
#include "core/save/PlayerDataManager.h"

#include <gtest/gtest.h>

#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "engine/scene/Calendar.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/XmlRecord.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/server/Server.h"
#include "online/room/ServerGameConfig.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using Mode = GameSettings::GameMode;

// The configuration, the lobby and the seated players are static and outlive a test, so TearDown
// puts them back. GameManager::gameSettings is not among them: a test that changes it resets it at
// its own end.
class PlayerDataManagerTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ConfigDyncmicClient::ins = ConfigDyncmicClient{};
    ServerGameConfig::ins().mRemoteMode = false;  // a local run
    runs = &engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  }
  void TearDown() override {
    ConfigDyncmicClient::ins = ConfigDyncmicClient{};
    LocalClient::serverOwner = false;
    ServerGameConfig::ins() = ServerGameConfig{};
    SteamLobby::ownAccountId = 0;
    Server::clients.clear();
    EngineTest::TearDown();
  }
  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }
  // Writes a slot's record and label straight to the store, so that loading and deleting are
  // tested without going through Save.
  void SaveRun(int slot, const PlayerData& data) {
    Store().SetString(PlayerDataManager::SaveKey(slot), engine::WriteXml(data));
    Store().SetString(PlayerDataManager::SaveTimeKey(slot), "label");
  }

  PlayerDataManager* runs = nullptr;
};

TEST_F(PlayerDataManagerTest, LoadingAMissingOrDamagedSlotStartsAFreshRunInSlotZero) {
  // Values unlike those of a new PlayerData, so that the comparison below can tell a reset from a
  // record left as it was.
  runs->curData.Deaths = 3;
  runs->curData.hp = 12;
  Store().SetString(PlayerDataManager::SaveKey(2), "<PlayerData><seed>x</seed>");
  Store().SetInt(PlayerDataManager::DeathsKey(2), 4);
  // Slots 0 and 7 have nothing stored; slot 2 has a text whose seed is no number and whose root
  // element is never closed. The three must end the same way.
  for (int slot : {0, 7, 2}) {
    // Cleared before each pass, so that the true expected below has to come from this Load.
    runs->canSaveGame = false;
    runs->Load(slot);
    EXPECT_EQ(runs->curLoadIndex, 0) << slot;
    EXPECT_FALSE(runs->IsLoadGame()) << slot;
    EXPECT_FALSE(runs->loadData) << slot;
    EXPECT_EQ(runs->curData, PlayerData{}) << slot;
    EXPECT_TRUE(runs->canSaveGame) << slot;
  }
  // With no run loaded there is nothing to make settings from, and the call throws instead of
  // handing back defaults.
  EXPECT_THROW(runs->MakeSettings(), std::logic_error);
  // The damaged text is kept aside, and the slot no longer shows on the save screen.
  EXPECT_EQ(Store().GetString(PlayerDataManager::DamagedKey(2)), "<PlayerData><seed>x</seed>");
  EXPECT_FALSE(Store().Has(PlayerDataManager::SaveKey(2)));
  EXPECT_FALSE(Store().Has(PlayerDataManager::SaveTimeKey(2)));
  EXPECT_FALSE(Store().Has(PlayerDataManager::DeathsKey(2))) << "the new run does not inherit its deaths";
}

TEST_F(PlayerDataManagerTest, ASavedRunIsStoredWithItsLabelAndReadBackWhole) {
  // A fixed time and a zero offset make the label predictable. The calendar is shared, so the
  // system clock is put back as soon as the save is done.
  engine::Calendar::SetUtcOffset(0);
  engine::Calendar::Set(engine::Calendar::FromLocal({2024, 3, 5, 14, 7, 9}));
  GameManager::gameSettings =
      GameSettings(41, Mode::Creative, GameSettings::FriendlyFire::Off, GameSettings::Difficulty::Normal,
                   GameSettings::GameLength::Short, GameSettings::Multiplayer::Off);
  runs->curData.deadList = std::vector<int32_t>{8};
  runs->curData.Deaths = 2;
  runs->Save(1);
  engine::Calendar::UseSystem();
  // Month, day and minutes are padded to two digits, so 3, 5 and 7 read 03, 05 and 07. The mode
  // and difficulty come from the game settings: Creative, then Normal.
  EXPECT_EQ(Store().GetString(PlayerDataManager::SaveTimeKey(1)), "2024年03月05日  14:07:09 创造模式 正常难度");
  auto read = PlayerDataManager::Deserialize<PlayerData>(Store().GetString(PlayerDataManager::SaveKey(1)));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->seed, 41);
  EXPECT_EQ(read->gameMode, Mode::Creative);
  EXPECT_EQ(read->deadList, (std::vector<int32_t>{8}));
  EXPECT_EQ(read->Deaths, 2);
  // The test never set a seed in curData, yet the stored 41 matches it: Save puts the match
  // settings into curData as well as into the text.
  EXPECT_EQ(*read, runs->curData);

  // A second save replaces both entries.
  runs->curData.Deaths = 5;
  runs->Save(1);
  EXPECT_EQ(PlayerDataManager::Deserialize<PlayerData>(Store().GetString(PlayerDataManager::SaveKey(1)))->Deaths, 5);
  GameManager::gameSettings = GameSettings();
}

TEST_F(PlayerDataManagerTest, AStarterPackIsUnlockedByItsAdsAndAPackTheConfigurationLacksIsNotOffered) {
  auto& config = ConfigDyncmicClient::ins;
  GameManager::gameSettings.gameMode = Mode::Survival;
  for (int pack : {1, 2, 3}) EXPECT_FALSE(PlayerDataManager::UnLock(pack)) << "no list: " << pack;
  // The pack number is the index: pack 1 needs 0 ads, pack 2 needs 2, and index 3 is past the end.
  config.initGameAdTimes = std::vector<int>{0, 0, 2};  // short: no entry for pack 3
  EXPECT_TRUE(PlayerDataManager::UnLock(1));           // asks for no ad
  EXPECT_FALSE(PlayerDataManager::UnLock(2));
  // The key ends in the mode and the pack. Two ads reach the 2 asked for pack 2; further down, 50
  // ads do nothing for pack 3, which has no entry to reach.
  Store().SetInt("initGameAdTimes0_2", 2);
  EXPECT_TRUE(PlayerDataManager::UnLock(2));
  Store().SetInt("initGameAdTimes0_3", 50);
  EXPECT_FALSE(PlayerDataManager::UnLock(3));
  GameManager::gameSettings.gameMode = Mode::Creative;  // the ads count per mode
  EXPECT_FALSE(PlayerDataManager::UnLock(2));
  GameManager::gameSettings = GameSettings();
}

TEST_F(PlayerDataManagerTest, LoadingASavedRunKeepsItAndEmptiesWhatTheRestoreFillsAgain) {
  PlayerData saved;
  saved.seed = 77;
  saved.hp = 40;
  saved.Deaths = 2;
  saved.deadList = std::vector<int32_t>{4, 5};
  saved.boatRepairList = std::vector<int32_t>{9};
  SaveRun(100, saved);
  runs->Load(100);

  EXPECT_EQ(runs->curLoadIndex, 100);
  EXPECT_TRUE(runs->IsLoadGame());
  ASSERT_TRUE(runs->loadData);
  EXPECT_EQ(*runs->loadData, saved);
  EXPECT_EQ(runs->curData.hp, 40);
  // The saved 2 deaths stay in loadData only; curData counts from 0 again, and its two lists start
  // empty.
  EXPECT_EQ(runs->curData.Deaths, 0);
  EXPECT_EQ(runs->curData.deadList, std::vector<int32_t>{});
  EXPECT_EQ(runs->curData.boatRepairList, std::vector<int32_t>{});
  runs->AddDeadList(8);
  EXPECT_EQ(runs->loadData->deadList, (std::vector<int32_t>{4, 5}));  // an independent copy
  EXPECT_EQ(runs->GetPlayerPosition(0, glm::vec3(1)), saved.position);
}

TEST_F(PlayerDataManagerTest, AContinuedRunPlaysAloneAndVersusAlwaysWithFriendlyFire) {
  PlayerData saved;
  saved.seed = -5;
  saved.gameMode = Mode::Versus;
  // Saved as Off on purpose: MakeSettings must return On for Versus whatever the record says,
  // while seed and difficulty pass through unchanged.
  saved.friendlyFire = GameSettings::FriendlyFire::Off;
  saved.difficulty = GameSettings::Difficulty::Gamer;
  SaveRun(200, saved);
  runs->Load(200);
  GameSettings settings = runs->MakeSettings();
  EXPECT_EQ(settings.Seed, -5);
  EXPECT_EQ(settings.gameMode, Mode::Versus);
  EXPECT_EQ(settings.friendlyFire, GameSettings::FriendlyFire::On);
  EXPECT_EQ(settings.difficulty, GameSettings::Difficulty::Gamer);
  EXPECT_EQ(settings.multiplayer, GameSettings::Multiplayer::Off);
}

TEST_F(PlayerDataManagerTest, DeletingASlotRemovesItsLabelAndDeathsAndAMissingSlotIsLeftAlone) {
  SaveRun(3, PlayerData{});
  Store().SetInt(PlayerDataManager::DeathsKey(3), 4);
  // Slot 1 has a death count but no record. DeleteRecord must take it for a missing slot and leave
  // the count as it is.
  Store().SetInt(PlayerDataManager::DeathsKey(1), 2);
  runs->DeleteRecord(3);
  runs->DeleteRecord(1);
  EXPECT_FALSE(Store().Has(PlayerDataManager::SaveKey(3)));
  EXPECT_FALSE(Store().Has(PlayerDataManager::SaveTimeKey(3)));
  EXPECT_FALSE(Store().Has(PlayerDataManager::DeathsKey(3)));
  EXPECT_EQ(Store().GetInt(PlayerDataManager::DeathsKey(1)), 2);
}

TEST_F(PlayerDataManagerTest, AModeIsLockedUntilItsAdsOrTheMinutesOfCreativePlayReachTheirThresholds) {
  auto& config = ConfigDyncmicClient::ins;
  EXPECT_FALSE(PlayerDataManager::IsLockedMode(0));  // the configuration locks nothing
  // The three lists are indexed by mode. Mode 1 opens after 2 ads or 10 minutes, whichever comes
  // first.
  config.EnableLockMode = std::vector<bool>{true, true, true};
  config.lockModeAdTimes = std::vector<int>{0, 2, 2};
  config.lockModeAdMinutes = std::vector<int>{0, 10, 10};
  EXPECT_FALSE(PlayerDataManager::IsLockedMode(0));  // both thresholds 0
  // Mode 2 has the same thresholds as mode 1 and nothing stored towards them, so only its
  // exemption keeps it open.
  EXPECT_FALSE(PlayerDataManager::IsLockedMode(2));  // creative never is
  EXPECT_FALSE(PlayerDataManager::IsLockedMode(5));  // a mode the lists do not reach

  EXPECT_TRUE(PlayerDataManager::IsLockedMode(1));
  // Play time is stored in seconds and cut to whole minutes: 599.9 / 60 gives 9, still under 10,
  // and 600 gives exactly 10. The 900 under the online key would be 15 minutes if it counted.
  Store().SetFloat("GameTime_2_0", 599.9f);  // 9 whole minutes
  EXPECT_TRUE(PlayerDataManager::IsLockedMode(1));
  Store().SetFloat("Net_GameTime_2_0", 900);  // online play does not count
  EXPECT_TRUE(PlayerDataManager::IsLockedMode(1));
  Store().SetFloat("GameTime_2_0", 600);
  EXPECT_FALSE(PlayerDataManager::IsLockedMode(1));

  // Takes the play time away again, so that the two ads alone have to open the mode.
  Store().SetFloat("GameTime_2_0", 0);
  Store().SetInt("lockModeAdTimes_1", 2);
  EXPECT_FALSE(PlayerDataManager::IsLockedMode(1));
}

TEST_F(PlayerDataManagerTest, TheOwnLobbyHasOneMemberWhoHostsAndEveryOpeningSeatsItAnew) {
  // The seating component has to exist before StartLobby, which resets its started flag.
  auto& seating = engine::Object::Create("SteamLobby").Add<SteamLobby>();
  runs->roleData.AccountID = 0;  // offline
  runs->roleData.Name = "Ada";
  runs->StartLobby();
  EXPECT_TRUE(LocalClient::serverOwner);
  EXPECT_EQ(SteamLobby::ownAccountId, 0u);
  EXPECT_EQ(runs->currentLobby.MemberCount(), 1);
  EXPECT_EQ(runs->currentLobby.Owner.Name, "Ada");
  ASSERT_TRUE(Server::PlayerOf(0));
  EXPECT_EQ(Server::PlayerOf(0)->username, "Ada");
  EXPECT_FALSE(seating.started);

  // A second member and a raised started flag are the leftovers the next StartLobby must clear;
  // afterwards only the player's own id is still mapped to a seat.
  seating.AddPlayerToLobby(GameFriend(9));
  seating.started = true;
  runs->StartLobby();
  EXPECT_FALSE(Server::PlayerOf(1));  // nobody of the last lobby stays seated
  EXPECT_EQ(SteamLobby::steamIdToClientId.size(), 1u);
  EXPECT_FALSE(seating.started);
}

}  // namespace
}  // namespace borl
