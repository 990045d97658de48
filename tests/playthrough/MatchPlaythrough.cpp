// The real game into a match: from the first frame to the first frame of play.
#include <gtest/gtest.h>

#include <string>

#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "core/match/NetworkController.h"
#include "core/save/PlayerDataManager.h"
#include "net/client/LocalClient.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;

// Game seconds within which a match is in play once its scene is up: the island's steps, the spawn delay
// and the cover's fade.
constexpr float kIntoTheMatch = 10;
// Game seconds from the lobby's start button to play: the lobby's cover fades in, then the match scene.
constexpr float kToTheMatch = 2 + kIntoTheMatch;

// Game seconds within which the start-up road, or a match left, reaches the menu.
constexpr float kToTheMenu = 20;

bool Playing() {
  return GameManager::state == GameManager::GameState::Playing;
}

/// A match hub is up and its match plays; the state alone stays Playing in the menu after a match is left.
bool MatchPlays() {
  return GameManager::instance && Playing();
}

/// From the main menu through a new run's lobby, with `seed` typed into its seed field, into the match.
void StartNewRunWithSeed(Playthrough& play, const std::string& seed) {
  play.Click("新游戏");
  ASSERT_TRUE(play.Shows("开始游戏"));
  play.Click("留空则随机");  // the empty seed field, by the hint it shows
  play.Type(seed);
  ASSERT_TRUE(play.Shows(seed));
  play.Click("开始游戏");
  // The packaged configuration offers the start bonuses first; their screen starts the run.
  if (play.Shows("开局奖励")) play.Click("开始游戏");
  ASSERT_TRUE(play.PlayUntil(MatchPlays, kToTheMatch)) << "the match never began to play";
}

TEST(Playthrough, LaunchToMatch) {
  Playthrough play;
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  play.Play(1);

  StartNewRunWithSeed(play, "24601");
  EXPECT_EQ(play.runtime().SceneName(), NetworkController::kMatchScene);
  EXPECT_EQ(GameManager::GetSeed(), 24601);
  EXPECT_TRUE(LocalClient::serverOwner);  // a local run is hosted by its only player
  ASSERT_EQ(GameManager::players.count(LocalClient::myId), 1u);
  ASSERT_TRUE(PlayerDataManager::ins);
  EXPECT_FALSE(PlayerDataManager::ins->IsLoadGame());  // a fresh run record
  EXPECT_TRUE(PlayerDataManager::ins->canSaveGame);

  // Once the loading cover has faded, the pause panel's leave button leaves the match.
  play.Play(GameManager::kCoverFadeOut + 0.1f);
  play.Tap(engine::KeyCode::Escape);
  ASSERT_TRUE(play.Shows("离开"));
  play.Click("离开");
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  play.Play(1);
  EXPECT_FALSE(GameManager::instance);
  EXPECT_FALSE(LocalClient::serverOwner);
  ASSERT_TRUE(NetworkController::Instance);
  EXPECT_FALSE(NetworkController::Instance->loading);  // the menu takes start packets again
  EXPECT_TRUE(play.Shows("新游戏"));                   // the bare main menu, no lobby left open
  EXPECT_FALSE(play.Shows("开始游戏"));

  StartNewRunWithSeed(play, "-7");
  EXPECT_EQ(GameManager::GetSeed(), -7);
  EXPECT_EQ(GameManager::players.size(), 1u);
}

TEST(Playthrough, AMatchSceneOpenedOnItsOwnPlaysATestMatch) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  ASSERT_EQ(play.runtime().SceneName(), NetworkController::kMatchScene);
  ASSERT_TRUE(play.PlayUntil(Playing, kIntoTheMatch));

  EXPECT_EQ(GameManager::GetSeed(), GameManager::kTestSeed);
  ASSERT_EQ(GameManager::players.count(0), 1u);
  EXPECT_EQ(GameManager::players[0]->Name(), "LocalPlayer");
  EXPECT_FALSE(play.runtime().Find("LobbyCamera"));  // the island is seen through the player now
  play.Play(GameManager::kCoverFadeOut + 0.1f);
  EXPECT_EQ(LoadingScreen::Instance->Alpha(), 0);
}

}  // namespace
}  // namespace borl
