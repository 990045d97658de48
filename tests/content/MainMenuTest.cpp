// The main menu played through its visible texts: the version line, the local mode buttons, the new run's
// lobby with its rows and seed, the back key, and the lobby's players.
#include <gtest/gtest.h>

#include <thread>

#include "MenuSceneFixture.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/config/DevConfig.h"
#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "core/match/NetworkController.h"
#include "core/save/PlayerDataManager.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/system/Clipboard.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/XmlRecord.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "net/client/LocalClient.h"
#include "net/client/ThreadManagerClient.h"
#include "net/lan/NetworkManager.h"
#include "net/lan/ThreadManagerServer.h"
#include "net/lobby/SteamLobby.h"
#include "net/lobby/SteamManager.h"
#include "net/server/Server.h"
#include "online/room/ServerGameConfig.h"
#include "platform/sdk/SDK.h"
#include "ui/hub/UIManager.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/lobby/LobbyVisuals.h"
#include "ui/menu/MenuCamera.h"
#include "ui/menu/MenuUI.h"

namespace borl::test {
namespace {

using engine::ui::Driver;

GameFriend Friend(uint64_t id, std::string name, int32_t pet = 0) {
  GameFriend member(id);
  member.Name = std::move(name);
  member.PetId = pet;
  return member;
}

// Members get consecutive ids from the owner's upwards, so the owner is also the first member:
// LobbyOf(0, 4) holds the ids 0 to 3, named 玩家0 to 玩家3. The owner record has a name of its own,
// different from that of the member with the same id.
GameLobby LobbyOf(uint64_t owner, int members) {
  GameLobby lobby;
  lobby.Id = 4242;
  lobby.Owner = Friend(owner, "岛主");
  for (int i = 0; i < members; ++i)
    lobby.AddMembers(Friend(owner + static_cast<uint64_t>(i), "玩家" + std::to_string(i)));
  return lobby;
}

class MainMenuTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
  }
  // This and the two below read the singleton on each call, because several tests load the menu
  // again and a kept reference would point into the old scene.
  LobbySettings& settings() { return *LobbySettings::Instance; }
  LobbyVisuals& visuals() { return *LobbyVisuals::Instance; }
  MenuUI& menu() { return *MenuUI::ins; }
  /// The names of a row's options in the order they show.
  static std::vector<std::string> Shown(UiSettings& row) {
    std::vector<std::string> out;
    engine::Object& o = row.GetObject();
    for (size_t i = 0; i < o.ChildCount(); ++i) {
      auto* text = o.Child(i).GetInChildren<engine::ui::Text>();
      // A child counts as an option when it is active, has a text and is itself a button. That
      // leaves out hidden options, such as versus, and parts of the row that cannot be pressed.
      if (o.Child(i).ActiveSelf() && text && o.Child(i).Get<engine::ui::Button>()) out.push_back(text->text);
    }
    return out;
  }
  int SeatedCount() {
    int seated = 0;
    for (auto& stand : visuals().lobbyPlayers) seated += stand->ActiveSelf() ? 1 : 0;
    return seated;
  }
};

TEST_F(MainMenuTest, TheMenuShowsItsButtonsAndTheVersionOfTheBuild) {
  for (const char* label : {"生存", "创造", "新游戏", "隐私", "退出"}) EXPECT_TRUE(Shows(label)) << label;
  EXPECT_TRUE(Shows(fmt::format("V{}.{}", DevConfig::ClientVersion, DevConfig::DownloadSources)));
  EXPECT_FALSE(Shows("开始游戏"));  // the lobby is hidden
  EXPECT_TRUE(menu().IsBare());
}

TEST_F(MainMenuTest, TheOwnCardIsAButtonThatTintsItsPanel) {
  engine::Object* card = runtime().Find("MyCard");
  // Asserted, as are the button and its graphic below, because the following lines dereference
  // them.
  ASSERT_NE(card, nullptr);
  auto* button = card->Get<engine::ui::Button>();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->targetGraphic);
  EXPECT_EQ(button->targetGraphic->GetObject().Name(), "Surface");
}

TEST_F(MainMenuTest, TheVersionLineCarriesTheChannelCode) {
  int channel = DevConfig::DownloadSources;
  DevConfig::DownloadSources = 5;
  // The menu is loaded again so that it builds its version line from the changed code.
  runtime().LoadScene("Menu");
  Step(3);
  EXPECT_TRUE(Shows("V" + DevConfig::ClientVersion + ".5"));
  // The channel is static, so it is put back for the other tests. The check above is an EXPECT,
  // which lets this line run even when it fails.
  DevConfig::DownloadSources = channel;
}

TEST_F(MainMenuTest, AModeButtonStartsALocalRunInItsMode) {
  // A leftover from an online run, planted so that the empty value below proves that the button
  // clears it.
  ServerGameConfig::ins().mEvent = "Net_";
  Press("生存");
  EXPECT_FALSE(ServerGameConfig::ins().mRemoteMode);
  EXPECT_EQ(ServerGameConfig::ins().mEvent, "");
  EXPECT_EQ(settings().GameMode(), GameSettings::GameMode::Survival);
  EXPECT_TRUE(NetworkController::Instance->loading);  // the run's match begins to load behind the cover
  EXPECT_EQ(GameManager::gameSettings.gameMode, GameSettings::GameMode::Survival);

  LoadMenu();  // back in the menu
  Press("创造");
  EXPECT_EQ(settings().GameMode(), GameSettings::GameMode::Creative);
  EXPECT_EQ(GameManager::gameSettings.gameMode, GameSettings::GameMode::Creative);
  // Slot 200 lies apart from slot 100, where the saved survival run of a later test is stored.
  EXPECT_EQ(MenuUI::SaveSlotOf(1), 200);
}

TEST_F(MainMenuTest, NewGameOpensTheLobbyWithItsRowsAndTurnsTheCamera) {
  ServerGameConfig::ins().mEvent = "Net_";
  Press("新游戏");
  EXPECT_FALSE(ServerGameConfig::ins().mRemoteMode);
  EXPECT_EQ(ServerGameConfig::ins().mEvent, "");
  EXPECT_TRUE(Shows("开始游戏"));
  EXPECT_FALSE(Shows("生存存"));
  EXPECT_FALSE(menu().mainUi->ActiveSelf());
  EXPECT_FALSE(menu().IsBare());
  // Compares the camera's goal, which changes at once. The movement towards it takes time and has
  // its own test.
  EXPECT_EQ(menu().menuCam->desiredPos, menu().menuCam->lobbyPos);

  // The mode row lists creative, then survival; versus stays hidden; it starts on creative.
  EXPECT_EQ(Shown(*settings().gamemodeSetting), (std::vector<std::string>{"创造", "生存"}));
  EXPECT_EQ(settings().GameMode(), GameSettings::GameMode::Creative);
  EXPECT_TRUE(Shows("在世界内自由探索！"));
  EXPECT_EQ(Shown(*settings().friendlyFireSetting), (std::vector<std::string>{"关闭", "开启"}));
  EXPECT_EQ(settings().FriendlyFire(), GameSettings::FriendlyFire::Off);
}

TEST_F(MainMenuTest, TheLobbyRowsSetTheRunAndTheSeedIsTyped) {
  // Has to be set before the lobby opens and the mode is chosen; without it the save row stays
  // hidden even in survival, as the next test shows.
  ConfigDyncmicClient::ins.openSaveGame = true;
  Press("新游戏");
  Press("生存");
  EXPECT_EQ(settings().GameMode(), GameSettings::GameMode::Survival);
  EXPECT_TRUE(Shows("击退每晚袭来的敌人！"));
  EXPECT_TRUE(settings().saveModeSetting->GetObject().ActiveSelf());  // saves are kept in survival
  Press("无存档");
  // The row has two states here: 1 after the choice of no save, and 0 as the default that a change
  // of mode restores.
  EXPECT_EQ(settings().saveModeSetting->setting, 1);
  Press("开启");
  EXPECT_EQ(settings().FriendlyFire(), GameSettings::FriendlyFire::On);

  Press("创造");  // a new mode puts the save mode back
  EXPECT_EQ(settings().saveModeSetting->setting, 0);
  EXPECT_FALSE(settings().saveModeSetting->GetObject().ActiveSelf());

  // The placeholder is the visible text of the seed field, so pressing it gives the field the
  // focus that the typed characters need.
  Press("留空则随机");
  Driver::Type("20250411");
  Step();
  EXPECT_EQ(settings().SeedText(), "20250411");
}

TEST_F(MainMenuTest, WithoutSavesTheSaveRowStaysHidden) {
  // Relies on openSaveGame being off from the start, which is why nothing is set here.
  Press("新游戏");
  Press("生存");
  EXPECT_FALSE(settings().saveModeSetting->GetObject().ActiveSelf());
}

TEST_F(MainMenuTest, TheLobbysStartBeginsARunWithTheRowsAndTheSeed) {
  Press("新游戏");
  Press("生存");
  Press("开启");
  Press("留空则随机");
  // A seed that is not a number, to show that the lobby hands over the text exactly as typed.
  Driver::Type("岛");
  Step();
  Press("开始游戏");
  SteamLobby& lobby = *SteamLobby::Instance;
  // The choices below were copied from the rows when the start was pressed, so they are read from
  // the lobby object and not from the rows.
  EXPECT_TRUE(lobby.started);
  EXPECT_EQ(lobby.choices.gameMode, GameSettings::GameMode::Survival);
  EXPECT_EQ(lobby.choices.friendlyFire, GameSettings::FriendlyFire::On);
  // No difficulty was pressed, so the row still has its first value.
  EXPECT_EQ(lobby.choices.difficulty, GameSettings::Difficulty::Easy);
  EXPECT_EQ(lobby.choices.seedText, "岛");
}

TEST_F(MainMenuTest, WithTheStartBonusOnItsScreenFinishesTheStart) {
  ConfigDyncmicClient::ins.openInitGameAd = true;
  // Both values are set before the start is pressed, because that press decides between the bonus
  // screen and an immediate start.
  ConfigDyncmicClient::ins.initGameAdTimes = std::vector<int>{0, 1, 2, 3};
  Press("新游戏");
  Press("开始游戏");
  EXPECT_TRUE(Shows("开局奖励"));
  // The first press must stop at the bonus screen; a start already made here would mean the screen
  // was skipped over.
  EXPECT_FALSE(SteamLobby::Instance->started);
  Press("开始游戏");  // the bonus screen's, drawn over the lobby's
  EXPECT_TRUE(SteamLobby::Instance->started);
  EXPECT_TRUE(NetworkController::Instance->loading);
}

TEST_F(MainMenuTest, TheBackKeyAsksToQuitOnlyOnTheBareMenu) {
  SDK::Instance();  // without a phone, asking to quit quits
  Step();
  Press("新游戏");
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(runtime().QuitRequested());  // the lobby took it

  // A fresh menu without the lobby, so that the question shown next is the one thing left to take
  // the key.
  runtime().LoadScene("Menu");
  Step(3);
  UIManager::Instance()->ShowToast(ToastType::Tips3, "确定？");
  Step();
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(runtime().QuitRequested());  // the question took it
  // Gives the closed question time to disappear, since the menu does not count as bare while it is
  // still up.
  Advance(0.5f);
  EXPECT_TRUE(menu().IsBare());

  // The third press is the same as the two before it; what differs is that nothing lies over the
  // menu now.
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_TRUE(runtime().QuitRequested());
}

TEST_F(MainMenuTest, TheBackKeyDoesNotQuitWhileAMatchLoadsBehindTheCover) {
  SDK::Instance();
  Step();
  Press("生存");
  // These two asserts pin down the situation under test: the load has begun and the menu is still
  // the current scene. Without them the key might go unanswered simply because the menu was gone.
  ASSERT_TRUE(NetworkController::Instance->loading);
  ASSERT_EQ(runtime().SceneName(), "Menu");  // the cover is still fading in over the menu
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(runtime().QuitRequested());
}

TEST_F(MainMenuTest, ADifficultyStaysLockedUntilTheOneBelowIsWonInThatMode) {
  Press("新游戏");
  // Difficulty is locked per mode. A refused press leaves the value as it was and shows which
  // difficulty has to be won first.
  Press("正常");
  EXPECT_EQ(settings().Difficulty(), GameSettings::Difficulty::Easy);
  EXPECT_TRUE(Shows("完成简单难度解锁"));

  // A win on easy in creative (mode 2) opens normal there, but not hard.
  runtime().Service<engine::KeyValueStore>().SetInt("GameWin_2_0", 1);
  // The stored key reads GameWin, then the mode, then the difficulty won, so 2_0 is easy in
  // creative. Hard asks for a win on normal, and none is stored, so it is still refused.
  Press("困难");
  EXPECT_EQ(settings().Difficulty(), GameSettings::Difficulty::Easy);
  EXPECT_TRUE(Shows("完成正常难度解锁"));
  Press("正常");
  EXPECT_EQ(settings().Difficulty(), GameSettings::Difficulty::Normal);
  EXPECT_FALSE(Shows("难度解锁"));
  Press("生存");  // no win in survival yet
  Press("正常");
  // Normal was chosen in creative a moment ago, so the change to survival must have put the
  // difficulty back to easy, and the creative win does not open normal here.
  EXPECT_EQ(settings().Difficulty(), GameSettings::Difficulty::Easy);
  // A win on easy in survival opens normal there.
  runtime().Service<engine::KeyValueStore>().SetInt("GameWin_0_0", 1);
  // With 0_0 stored the same press is now accepted, without leaving or reopening the lobby.
  Press("正常");
  EXPECT_EQ(settings().Difficulty(), GameSettings::Difficulty::Normal);
}

TEST_F(MainMenuTest, TheBackKeyLeavesTheLobbyAndClosesAToastFirst) {
  Press("新游戏");
  int cancelled = 0;
  // The last argument is the cancel callback. Counting its calls shows that the back key closes
  // the toast as a refusal, and does so once.
  UIManager::Instance()->ShowToast(ToastType::Tips3, "确定离开？", -1, nullptr, [&] { ++cancelled; });
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(menu().startBtn->ActiveSelf());  // the lobby was not left by the same press
  // The toast has to be gone before the second press, or it could take that one as well.
  Advance(0.5f);

  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(menu().startBtn->ActiveSelf());  // leaving the lobby hides its start
}

TEST_F(MainMenuTest, AnOpenLobbySeatsItsMembersAndAReopenedOneStartsFromFreePlaces) {
  Press("新游戏");
  visuals().OpenLobby(LobbyOf(0, 4));
  // The new game had already seated the player's own lobby, so four and not five shows that
  // opening a lobby first frees the places.
  EXPECT_EQ(SeatedCount(), 4);
  EXPECT_TRUE(Shows("玩家3"));
  EXPECT_TRUE(Shows("4242"));
  EXPECT_TRUE(visuals().kickButtons[0]->ActiveSelf());  // this peer owns the lobby

  visuals().OpenLobby(LobbyOf(0, 2));
  // Going from four members to two leaves no stand of the earlier lobby behind.
  EXPECT_EQ(SeatedCount(), 2);
  EXPECT_FALSE(Shows("玩家3"));

  // Member 1 sat in place 1, so this opens a gap after member 0. The newcomer with id 9 fills that
  // gap, as the lookup below shows.
  visuals().DespawnLobbyPlayer(Friend(1, "玩家1"));
  EXPECT_EQ(SeatedCount(), 1);
  // An id without a place must not free someone else's, or the next newcomer would land elsewhere.
  visuals().DespawnLobbyPlayer(Friend(77, "路人"));  // no place: nothing
  visuals().SpawnLobbyPlayer(Friend(9, "阿木"));
  EXPECT_EQ(visuals().steamToLobbyId.at(9), 1);  // the first free place
  visuals().ChangePlayerPet(Friend(9, "阿木", 3));
  EXPECT_TRUE(Logged("ChangePlayerPet friend.Id:9 PetId:3"));

  visuals().CopyLobbyId();
  EXPECT_EQ(runtime().Service<engine::Clipboard>().Get(), "4242");
}

TEST_F(MainMenuTest, ALobbyFullerThanItsPlacesSeatsTheFirstAndLeavesTheCamera) {
  size_t places = visuals().lobbyPlayers.size();
  // Two members more than there are places. The surplus is left out, but the lobby itself is still
  // recorded for the match.
  visuals().OpenLobby(LobbyOf(100, static_cast<int>(places) + 2));
  EXPECT_EQ(SeatedCount(), static_cast<int>(places));
  // The value -1 means that no place is free; a spawn in that state seats nobody.
  EXPECT_EQ(visuals().GetNextId(), -1);
  EXPECT_EQ(NetworkController::Instance->lobby.Id, 4242u);  // the match loads this lobby
  EXPECT_EQ(LocalClient::serverHost, 100u);                 // whose owner hosts it
  // The new game button was not pressed in this test, so the camera still looks at the menu, and
  // opening an overfull lobby must not turn it.
  EXPECT_EQ(menu().menuCam->desiredPos, menu().menuCam->startPos);
  visuals().SpawnLobbyPlayer(Friend(999, "迟到的人"));
  // Uses count, because at() would throw for an id that has no entry.
  EXPECT_EQ(visuals().steamToLobbyId.count(999), 0u);
}

TEST_F(MainMenuTest, OnlyTheLobbysOwnerSeesTheKickButtons) {
  // The owner's id is 55 and this peer's is not, unlike the lobbies owned by id 0 in the test
  // above.
  visuals().OpenLobby(LobbyOf(55, 2));  // someone else's lobby
  for (auto& kick : visuals().kickButtons) EXPECT_FALSE(kick->ActiveSelf());
}

TEST_F(MainMenuTest, ClosingTheLobbyBringsTheMenuBack) {
  Press("新游戏");
  visuals().OpenLobby(LobbyOf(0, 3));
  // The markers are switched on by hand, so that closing the lobby has something to hide.
  for (auto& marker : visuals().TypePet) marker->SetActive(true);
  visuals().CloseLobby();
  EXPECT_EQ(SeatedCount(), 0);
  for (auto& marker : visuals().TypePet) EXPECT_FALSE(marker->ActiveSelf());
  EXPECT_TRUE(Shows("新游戏"));
  EXPECT_FALSE(Shows("开始游戏"));
  EXPECT_EQ(menu().menuCam->desiredPos, menu().menuCam->startPos);
  EXPECT_TRUE(menu().IsBare());
}

TEST_F(MainMenuTest, NewGameSeatsThePlayersOwnLobbyWithAFreshRunAndBackLeavesIt) {
  auto& runs = *PlayerDataManager::ins;
  runs.roleData.Name = "阿岛";
  // An index left over from a loaded run. It has to come back as 0, so that the new game does not
  // continue that run.
  runs.curLoadIndex = 3;
  Press("新游戏");
  EXPECT_TRUE(LocalClient::serverOwner);
  EXPECT_EQ(SeatedCount(), 1);
  EXPECT_TRUE(Shows("阿岛"));
  EXPECT_EQ(runs.curLoadIndex, 0);
  EXPECT_TRUE(runs.canSaveGame);
  ASSERT_TRUE(Server::PlayerOf(0));
  // Opening the own lobby makes this peer the host and registers player 0, but the run waits for
  // the start button.
  EXPECT_FALSE(SteamLobby::Instance->started);

  Press("返回");
  EXPECT_TRUE(Logged("Error leaving current lobby"));  // no platform client, and the lobby closes all the same
  EXPECT_EQ(SeatedCount(), 0);
  EXPECT_TRUE(menu().IsBare());
  // Zero stands for being in no lobby.
  EXPECT_EQ(SteamManager::Instance->currentLobby, 0u);
}

TEST_F(MainMenuTest, LeavingTheLobbyDuringAMatchForgetsItButLeavesItsStandsToTheMatch) {
  Press("新游戏");
  ASSERT_EQ(SeatedCount(), 1);
  // Written by hand, since without a platform client no real lobby id arrives and the final check
  // for 0 would prove nothing.
  SteamManager::Instance->currentLobby = 4242;
  // The existence of a GameManager is what tells the lobby code that a match is running.
  engine::Object::Create("GameManager").Add<GameManager>();

  SteamManager::Instance->leaveLobby();
  // On the plain way back the stand is emptied, as the previous test shows. Here it stays, while
  // the lobby id is dropped in both cases.
  EXPECT_EQ(SeatedCount(), 1);
  EXPECT_EQ(SteamManager::Instance->currentLobby, 0u);
}

TEST_F(MainMenuTest, AModeWithASavedRunContinuesItWithTheSavedSettings) {
  PlayerData saved;
  saved.seed = 5150;
  saved.gameMode = GameSettings::GameMode::Survival;
  saved.difficulty = GameSettings::Difficulty::Gamer;
  auto& store = runtime().Service<engine::KeyValueStore>();
  // The save is stored as XML under slot 100, together with its time label, before the button is
  // pressed, because the press looks for an existing run.
  store.SetString(PlayerDataManager::SaveKey(100), engine::WriteXml(saved));
  store.SetString(PlayerDataManager::SaveTimeKey(100), "label");
  Press("生存");
  EXPECT_TRUE(PlayerDataManager::ins->IsLoadGame());
  // The run starts straight from the mode button, without passing through the lobby's rows. The
  // settings below therefore come from the save.
  EXPECT_TRUE(SteamLobby::Instance->started);
  // The host's own start packet has set the match's settings.
  EXPECT_EQ(GameManager::gameSettings.Seed, 5150);
  EXPECT_EQ(GameManager::gameSettings.difficulty, GameSettings::Difficulty::Gamer);
  // The saved data did not set this, so a continued local run gets it from the start itself.
  EXPECT_EQ(GameManager::gameSettings.multiplayer, GameSettings::Multiplayer::Off);
  EXPECT_TRUE(NetworkController::Instance->loading);
}

TEST_F(MainMenuTest, TheCameraGlidesToTheLobbyView) {
  Press("新游戏");
  engine::Vec3 goal = menu().menuCam->lobbyPos->transform().Position();
  float before = glm::distance(menu().menuCam->transform().Position(), goal);
  // A single frame must bring the camera nearer without needing to arrive; the three seconds below
  // are for the arrival.
  Step();
  float after = glm::distance(menu().menuCam->transform().Position(), goal);
  EXPECT_LT(after, before);
  Advance(3);
  // Compared with a small tolerance, since a glide may end a fraction short of its goal.
  EXPECT_LT(glm::distance(menu().menuCam->transform().Position(), goal), 0.01f);
}

TEST_F(MainMenuTest, BackInTheMenuTheMatchLoadIsOverAndTheLobbyHasItsCover) {
  // Set by hand to stand for a match that was loaded before, so that the false below is the work
  // of the menu's start.
  NetworkController::Instance->loading = true;
  runtime().LoadScene("Menu");  // as after a match
  Step(3);
  EXPECT_FALSE(NetworkController::Instance->loading);
  // Asserted before the cover is read through the same pointer.
  ASSERT_TRUE(LoadingScreen::Instance);
  EXPECT_FALSE(LoadingScreen::Instance->loadingInGame);
  EXPECT_EQ(LoadingScreen::Instance->Alpha(), 0.0f);  // unseen until a match begins to load
}

TEST_F(MainMenuTest, TheLanQueuesAndManagerWaitForTheRunWithoutStartingAnything) {
  // The three objects exist as soon as the menu does, yet the server is not running and the client
  // is not connected.
  ASSERT_TRUE(NetworkManager::instance);
  ASSERT_TRUE(ThreadManagerClient::Instance);
  ASSERT_TRUE(ThreadManagerServer::Instance);
  EXPECT_FALSE(Server::IsRunning());
  EXPECT_FALSE(LocalClient::isConnected);

  // A socket thread's work reaches the game on the main thread, in the next frame, here as after a match.
  engine::Object* manager = &NetworkManager::instance->GetObject();
  runtime().LoadScene("Menu");
  Step(3);
  int ran = 0;
  // The join makes sure that the work is queued before the frame that should run it. The counter
  // needs no lock, because the inner function runs on the main thread during Step.
  std::thread([&ran] { ThreadManagerClient::ExecuteOnMainThread([&ran] { ++ran; }); }).join();
  // Read just before the frame, so that the later comparison shows that this one step moved the
  // clock.
  const float clock = NetworkManager::Clock;
  Step();
  EXPECT_EQ(ran, 1);
  EXPECT_GT(NetworkManager::Clock, clock);
  // The address was taken before the scene was loaded again, so equality means that the object
  // outlived the load.
  EXPECT_EQ(&NetworkManager::instance->GetObject(), manager);  // kept, and no second one made
  EXPECT_FALSE(Server::IsRunning());
}

TEST_F(MainMenuTest, QuitAsksTheRuntimeToStop) {
  Press("退出");
  EXPECT_TRUE(runtime().QuitRequested());
}

}  // namespace
}  // namespace borl::test
