// The real game into a match: from the first frame to the first frame of play.
#include <gtest/gtest.h>

#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "core/match/NetworkController.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;

// Game seconds within which a match is in play once its scene is up: the island's steps, the spawn delay
// and the cover's fade.
constexpr float kIntoTheMatch = 10;

bool Playing() {
  return GameManager::state == GameManager::GameState::Playing;
}

// Game seconds within which the start-up road reaches the menu.
constexpr float kToTheMenu = 20;

TEST(Playthrough, LaunchToMatch) {
  Playthrough play;
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.Play(1);
  // TODO(MainMenu): open the lobby, type a seed, press start, and play until the match with that seed plays;
  // leave it, and start a second one. The menu scene has no main menu or lobby to press yet, nor the objects
  // that carry a match from the lobby into the match scene.
  EXPECT_EQ(GameManager::state, GameManager::GameState::Loading);
  EXPECT_FALSE(GameManager::instance);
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
