// A versus match played alone from the main menu: the versus button, the start screen, the island inside its
// shrinking sphere; a walk out past the border burns and reddens the screen, the way back in clears it, and
// the match goes on although nobody else is there to beat.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/match/GameManager.h"
#include "core/versus/ZoneController.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/effects/PPController.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;

constexpr float kToTheMenu = 20;
/// A few damage checks of the zone.
constexpr float kSomeTicks = 2.2f;

bool Fringing() {
  return PPController::Instance->Profile().chromaticAberration.enabled;
}

bool MatchPlays() {
  return GameManager::instance && GameManager::state == GameManager::GameState::Playing;
}

TEST(Playthrough, AVersusMatchAloneFromTheMenuBurnsOutsideItsZone) {
  Playthrough play;
  MatchHands hands(play);
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  play.Play(1);
  play.Click("竞争");
  // Versus has no start bonuses, but the screen that offers them still starts the run.
  if (play.Shows("开局奖励")) play.Click("开始游戏");
  ASSERT_TRUE(play.PlayUntil(MatchPlays, MatchHands::kIntoTheMatch)) << "the match never began to play";
  ASSERT_TRUE(hands.EnterMatch());
  hands.SendHostileMobsAway();
  EXPECT_EQ(GameManager::gameSettings.gameMode, GameSettings::GameMode::Versus);

  ASSERT_TRUE(ZoneController::Instance) << "the zone stands around the island";
  ZoneController& zone = *ZoneController::Instance;
  float spawnDistance = glm::length(MatchHands::Body().transform().Position());
  EXPECT_LT(spawnDistance, zone.Radius()) << "the players begin inside the zone";

  // Alone, nobody else is left to lose: the match plays on.
  play.Play(3);
  EXPECT_FALSE(GameManager::instance->IsOver()) << "a lone player has not won a contest";

  // Out past the border, on the shore's far side.
  glm::vec3 at = MatchHands::Body().transform().Position();
  glm::vec3 out = glm::normalize(glm::vec3(at.x, 0, at.z) + glm::vec3(0.01f, 0, 0)) * (zone.Radius() + 20);
  out.y = MatchHands::GroundHeight(out.x, out.z).value_or(0) + 2;
  float before = PlayerStatus::Instance->hp;
  hands.Teleport(out);
  play.Play(kSomeTicks);
  EXPECT_TRUE(zone.inZone) << "the player is out in the burning zone";
  EXPECT_LT(PlayerStatus::Instance->hp, before) << "outside, the player burns";
  ASSERT_TRUE(PPController::Instance);
  EXPECT_TRUE(Fringing()) << "the colours fringe";

  hands.Teleport(at);
  play.Play(kSomeTicks);
  EXPECT_FALSE(zone.inZone);
  EXPECT_FALSE(Fringing());
  float inside = PlayerStatus::Instance->hp;
  play.Play(kSomeTicks);
  EXPECT_GE(PlayerStatus::Instance->hp, inside) << "inside, nothing burns";
}

}  // namespace
}  // namespace borl
