/*
 * Checks the values GameSettings derives from difficulty and mode, and the version text and team
 * ids of DevConfig. Each test builds its own settings or calls static functions, so order does not
 * matter.
 */
#include "core/match/GameSettings.h"

#include "core/config/DevConfig.h"

#include <gtest/gtest.h>

namespace borl {
namespace {

TEST(GameSettings, DerivedValuesByDifficulty) {
  struct Case {
    int difficulty, dayLength, bossDay;
    float divisor;
  };
  // Difficulties 7 and -1 lie outside the three known ones and must fall to 5, 5 and 5.0, not
  // fail.
  for (const Case& c :
       {Case{0, 56, 6, 8.0f}, Case{1, 54, 4, 6.0f}, Case{2, 52, 3, 5.0f}, Case{7, 5, 5, 5.0f}, Case{-1, 5, 5, 5.0f}}) {
    GameSettings s(1, 0, 0, c.difficulty, 3, 0);
    EXPECT_EQ(s.DayLength(), c.dayLength) << c.difficulty;
    EXPECT_EQ(s.BossDay(), c.bossDay) << c.difficulty;
    EXPECT_EQ(s.GetChestPriceMultiplier(), c.divisor) << c.difficulty;
  }
}

TEST(GameSettings, EventLabelsNameTheModeAndDifficulty) {
  EXPECT_EQ(GameSettings(1, 0, 0, 1, 3, 0).EventLabel("Start_"), "Start_Survival_Normal");
  EXPECT_EQ(GameSettings(1, 2, 0, 2, 3, 0).EventLabel("Start_"), "Start_Creative_Gamer");
  EXPECT_EQ(GameSettings(1, 1, 1, 0, 3, 1).EventLabel("Leave_"), "Leave_Versus_Easy");
  // A start packet may carry values that are not members; the label still says what came.
  EXPECT_EQ(GameSettings(1, 5, 0, -1, 3, 0).EventLabel("Start_"), "Start_5_-1");
}

}  // namespace
}  // namespace borl

namespace borl {
namespace {

TEST(DevConfig, VersionTextCarriesTheChannelAndTeamIdsStayInRange) {
  EXPECT_EQ(DevConfig::VersionText(), "V2.08.0.17");
  // One call shows little of a range, so 200 results are held to 2 through 11, both ends included.
  for (int i = 0; i < 200; ++i) {
    int team = DevConfig::GetTeamId();
    EXPECT_GE(team, 2);
    EXPECT_LE(team, 11);
  }
}

}  // namespace
}  // namespace borl
