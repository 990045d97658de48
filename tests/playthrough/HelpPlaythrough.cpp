// The help pages in a running match: the pause panel's help button opens them on the keys the player has now,
// the tabs turn the pages, and the close button or the back key leaves the player on the pause panel; and the
// main menu's
// leaderboard and feedback screens open and close without a server.
#include <gtest/gtest.h>

#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;

constexpr float kToTheMenu = 20;
constexpr float kToTheMatch = 20;
constexpr float kRestore = 10;
constexpr float kZoom = 0.3f;

bool MatchPlays() {
  return GameManager::instance && GameManager::state == GameManager::GameState::Playing;
}

TEST(Playthrough, TheMenuScreensAndTheHelpPagesOpenAndCloseWithoutAServer) {
  Playthrough play;
  MatchHands hands(play);
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  play.Play(1);
  play.Click("排行");
  play.Play(kZoom);
  EXPECT_TRUE(play.Shows("榜外")) << "without a server the player is not on the list";
  play.Click("Close");
  play.Click("反馈");
  play.Play(kZoom);
  EXPECT_TRUE(play.Shows("意见反馈"));
  play.Click("Close");
  EXPECT_FALSE(play.Shows("意见反馈"));

  play.Click("生存");
  if (play.Shows("开局奖励")) play.Click("开始游戏");
  ASSERT_TRUE(play.PlayUntil(MatchPlays, kToTheMatch)) << "the match never began to play";
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(play.PlayUntil([] { return !PlayerDataManager::ins->IsRestoring(); }, kRestore));
  hands.SendHostileMobsAway();

  play.Tap(engine::KeyCode::Escape);
  play.Click("帮助");
  play.Play(kZoom);
  EXPECT_TRUE(play.Shows("键盘和鼠标"));
  EXPECT_TRUE(play.Shows("W A S D")) << "the movement keys by their names";
  play.Click("离岛");
  EXPECT_TRUE(play.Shows("修好船"));
  EXPECT_FALSE(play.Shows("键盘和鼠标"));
  play.Click("Close");
  EXPECT_FALSE(play.Shows("修好船"));
  EXPECT_TRUE(play.Shows("离开")) << "the pause panel is still open under the closed help";

  // The back key closes the help first, then the pause panel.
  play.Click("帮助");
  play.Play(kZoom);
  play.Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(play.Shows("键盘和鼠标"));
  EXPECT_TRUE(play.Shows("离开"));
  play.Tap(engine::KeyCode::Escape);
  EXPECT_FALSE(play.Shows("离开"));
}

}  // namespace
}  // namespace borl
