// The test pieces with a rule that can go wrong: the bar pair's shares and the steady turn.
#include <cmath>

#include <glm/glm.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/debug/TestAchievements.h"
#include "ui/debug/TestRotate.h"
#include "ui/debug/TestShieldHp.h"

namespace borl {
namespace {

using TestComponents = test::EngineTest;

TEST_F(TestComponents, TheBarsShareTheLengthByTheirMaximumsAndAZeroMaximumIsEmpty) {
  struct Case {
    int32_t hp, maxHp, shield, maxShield;
    float hpFill, shieldFill;
  };
  const Case cases[] = {
      {100, 100, 50, 100, 0.5f, 0.25f},
      {30, 60, 0, 0, 0.5f, 0},
      {0, 0, 20, 40, 0, 0.5f},
      {0, 0, 0, 0, 0, 0},
  };
  auto& object = engine::Object::Create("Bars");
  auto& bars = object.Add<TestShieldHp>();
  auto& hpBar = engine::Object::Create("Hp");
  auto& shieldBar = engine::Object::Create("Shield");
  bars.hpBar = &hpBar;
  bars.shieldBar = &shieldBar;
  for (const auto& c : cases) {
    bars.hp = c.hp;
    bars.maxHp = c.maxHp;
    bars.shield = c.shield;
    bars.maxShield = c.maxShield;
    Step();
    EXPECT_FLOAT_EQ(hpBar.transform().LocalScale().x, c.hpFill) << c.hp << "/" << c.maxHp;
    EXPECT_FLOAT_EQ(shieldBar.transform().LocalScale().x, c.shieldFill) << c.shield << "/" << c.maxShield;
  }
}

TEST_F(TestComponents, TheTurnIsTwentyDegreesASecondAboutTheRightAxis) {
  auto& object = engine::Object::Create("Turning");
  object.Add<TestRotate>();
  Step();
  const glm::vec3 right = object.transform().Right();
  const glm::vec3 up = object.transform().Rotation() * glm::vec3(0, 1, 0);
  Advance(1);
  const glm::vec3 upAfter = object.transform().Rotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(up, upAfter), -1.0f, 1.0f))), 20, 0.5);
  EXPECT_NEAR(glm::dot(right, object.transform().Right()), 1, 1e-4);
}

TEST_F(TestComponents, TheWildcardTableHoldsEveryTradersRowsInTheirOrder) {
  auto& piece = engine::Object::Create("Achievements").Add<TestAchievements>();
  piece.traders.resize(2);
  piece.traders[0].trades = {{nullptr, 5, 1}, {nullptr, 7, 2}};
  piece.traders[1].trades = {{nullptr, 9, 3}};
  Step();
  ASSERT_EQ(piece.wildcard.trades.size(), 3u);
  const int32_t prices[] = {5, 7, 9};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(piece.wildcard.trades[i].price, prices[i]);
    EXPECT_EQ(piece.wildcard.trades[i].amount, static_cast<int32_t>(i) + 1);
  }
  // Copies: a later change to a trader's table leaves the wildcard as it was.
  piece.traders[0].trades[0].price = 99;
  EXPECT_EQ(piece.wildcard.trades[0].price, 5);
}

}  // namespace
}  // namespace borl
