// The test pieces with a rule that can go wrong: the bar pair's shares, the steady turn, the trader tables, the
// title's letters and trees, the rising island and the ground probe.
#include <cmath>
#include <memory>

#include <glm/glm.hpp>

#include "combat/hit/Hitable.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "support/EngineTest.h"
#include "ui/debug/PunchHole.h"
#include "ui/debug/TestAchievements.h"
#include "ui/debug/TestMoveText.h"
#include "ui/debug/TestRotate.h"
#include "ui/debug/TestScroll.h"
#include "ui/debug/TestShieldHp.h"
#include "world/map/TerrainData.h"

namespace borl {
namespace {

using TestComponents = test::EngineTest;

// A bar's x scale is its value over the sum of both maximums, so the two bars share one length:
// 100 / (100 + 100) = 0.5 for the health and 50 / 200 = 0.25 for the shield. With one maximum at 0
// the other bar has the whole length, as 30 / 60 shows. With both at 0 the sum is 0 too, and the
// scales must be 0 and not the NaN of 0 / 0.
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
    // The same piece serves all the cases, so the bars also have to follow fields that change
    // after the start.
    Step();
    EXPECT_FLOAT_EQ(hpBar.transform().LocalScale().x, c.hpFill) << c.hp << "/" << c.maxHp;
    EXPECT_FLOAT_EQ(shieldBar.transform().LocalScale().x, c.shieldFill) << c.shield << "/" << c.maxShield;
  }
}

TEST_F(TestComponents, TheTurnIsTwentyDegreesASecondAboutTheRightAxis) {
  auto& object = engine::Object::Create("Turning");
  object.Add<TestRotate>();
  // The reference directions are taken after one step, which keeps the first frame out of the
  // measured second.
  Step();
  const glm::vec3 right = object.transform().Right();
  const glm::vec3 up = object.transform().Rotation() * glm::vec3(0, 1, 0);
  Advance(1);
  const glm::vec3 upAfter = object.transform().Rotation() * glm::vec3(0, 1, 0);
  // The up direction is perpendicular to the turning axis, so the angle between its two readings
  // is the whole turn. Rounding can lift the dot product of two unit vectors just past 1, where
  // acos gives NaN, hence the clamp.
  EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(up, upAfter), -1.0f, 1.0f))), 20, 0.5);
  // An unchanged right axis shows that the turn is about this axis and no other; the angle alone
  // would not tell.
  EXPECT_NEAR(glm::dot(right, object.transform().Right()), 1, 1e-4);
}

// The rows are joined trader by trader: 5 and 7 from the first, then 9 from the second. The
// amounts 1, 2, 3 count on across the traders, so the loop can compare them with i + 1. The tables
// are filled before the step in which the piece joins them.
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

TEST_F(TestComponents, TheLettersRiseToTheFirstOnesHeightAndTreesGrowOnlyOnLevelGroundFor51Bursts) {
  // Level ground to the west of the piece, ground leaning 20 degrees to the east.
  auto& level = engine::Object::Create("Level");
  // A box 2 high centred at y = -1 has its top at y = 0, and 50 wide around x = -25 it ends at x =
  // 0. That edge is what the position check on the trees relies on.
  level.transform().SetPosition(glm::vec3(-25, -1, 0));
  level.Add<engine::BoxCollider>().SetSize(glm::vec3(50, 2, 100));
  auto& slope = engine::Object::Create("Slope");
  slope.transform().SetPosition(glm::vec3(25, -1, 0));
  slope.transform().SetRotation(engine::Euler(0, 0, 20));
  slope.Add<engine::BoxCollider>().SetSize(glm::vec3(50, 2, 100));

  auto& title = engine::Object::Create("Title");
  // Three different heights, so that a common final height of 1 can come from the first letter
  // alone.
  for (float height : {1.0f, 2.0f, 3.0f})
    title.AddChild("Letter").transform().SetLocalPosition(glm::vec3(0, height, 0));
  auto& piece = title.Add<TestMoveText>();
  piece.drawArea = 20;
  // Makes a prefab function with or without the "Count" tag, which later decides the scale
  // expected of a tree. The flag is captured by value because the returned function outlives this
  // call.
  auto tree = [](bool counted) {
    return [counted](engine::Object& root) {
      root.SetName("Tree");
      if (counted) root.SetTag("Count");
      root.Add<HitableResource>();
    };
  };
  piece.trees = {tree(false), tree(true)};
  Step();
  // The first step has already sunk the letters far below their places; the rise starts from
  // there.
  for (size_t i = 0; i < 3; ++i) EXPECT_LT(title.Child(i).transform().LocalPosition().y, -40);

  // Planted trees are found among the scene's roots by the name their prefab gives them, so this
  // name must not be used for anything else in the scene.
  auto planted = [this] {
    std::vector<engine::Object*> found;
    for (size_t i = 0; i < runtime().RootCount(); ++i) {
      if (runtime().RootAt(i).Name() == "Tree") found.push_back(&runtime().RootAt(i));
    }
    return found;
  };
  Advance(4);  // the letters have all risen; no tree yet
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(title.Child(i).transform().LocalPosition().y, 1, 0.01f);
  EXPECT_TRUE(planted().empty());

  Advance(3);  // past the 51 bursts
  EXPECT_EQ(piece.bursts, TestMoveText::kBursts);
  const auto trees = planted();
  // About half of the 5,100 tries fall on the level half.
  EXPECT_GT(trees.size(), 1500u);
  // 5,100 tries are 51 bursts of 100, and half of them is 2,550. The wide bounds on both sides
  // allow for chance in where the tries fall.
  EXPECT_LT(trees.size(), 3600u);
  for (engine::Object* grown : trees) {
    EXPECT_LT(grown->transform().Position().x, 0.001f);
    const float scale = grown->CompareTag("Count") ? TestMoveText::kCountedTreeScale : TestMoveText::kTreeScale;
    EXPECT_FLOAT_EQ(grown->Get<HitableResource>()->defaultScale.x, scale);
  }
  Advance(1);
  EXPECT_EQ(planted().size(), trees.size());  // no burst after the last
}

// The three readings lie at 3.9 s, 4.5 s and 9.5 s: before the rise, during it and after its end.
TEST_F(TestComponents, TheIslandRisesFromFourSecondsOnUntilItIsPast300) {
  auto terrain = std::make_shared<TerrainData>();
  terrain->heightMultiplier = 280;
  engine::Object::Create("Scroll").Add<TestScroll>().terrainData = terrain;
  Advance(3.9f);
  EXPECT_FLOAT_EQ(terrain->heightMultiplier, 280);
  Advance(0.6f);
  EXPECT_GT(terrain->heightMultiplier, 280);
  EXPECT_LT(terrain->heightMultiplier, 300);
  Advance(5);
  EXPECT_GT(terrain->heightMultiplier, TestScroll::kHighest);
  // The rise ends once the height is past the limit, so the last step may overshoot, but by no
  // more than one frame's rise. The extra 1 percent is for rounding.
  EXPECT_LT(terrain->heightMultiplier, TestScroll::kHighest + TestScroll::kRisePerSecond * kFrame * 1.01f);
}

// The camera looks straight down from (0, 10, 0), so the middle of its picture meets the ground at
// the origin. The click must give the triangle's corners in world space, with the collider's
// position and scale applied.
TEST_F(TestComponents, AClickFindsTheCornersOfTheGroundTriangleUnderThePointer) {
  engine::Input::Get().SetScreenSize(glm::vec2(1280, 720));
  auto& eye = engine::Object::Create("Eye");
  eye.transform().SetPositionAndRotation(glm::vec3(0, 10, 0),
                                         engine::LookRotation(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)));
  eye.Add<engine::Camera>();
  // Two triangles of a quad moved and stretched; the pointer lies over the second.
  auto& ground = engine::Object::Create("Ground");
  // Moves the quad's diagonal off the pointer. It runs from (-15, -10) to (5, 10) in x and z and
  // passes x = 0 at z = 5, so the origin lies clearly on the side of the second triangle. Without
  // the shift the origin would be on the edge that both triangles share.
  ground.transform().SetPosition(glm::vec3(-5, 0, 0));
  ground.transform().SetLocalScale(glm::vec3(10, 1, 10));
  ground.Add<engine::MeshCollider>().SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
  auto& probe = engine::Object::Create("Probe").Add<PunchHole>();
  Step();

  engine::Input::Get().InjectMouseMove(engine::Camera::Main()->PixelSize() * 0.5f);
  // The button is held for one whole step so that the probe sees the press in its update, and
  // released afterwards.
  engine::Input::Get().InjectMouseButton(0, true);
  Step();
  engine::Input::Get().InjectMouseButton(0, false);
  ASSERT_TRUE(probe.lastTriangle);
  // Corners 0, 2 and 3 after scale and move: (-1, -1) becomes (-10 - 5, -10) = (-15, -10), (1, 1)
  // becomes (5, 10) and (1, -1) becomes (5, -10).
  const glm::vec3 expected[] = {{-15, 0, -10}, {5, 0, 10}, {5, 0, -10}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(glm::distance((*probe.lastTriangle)[i], expected[i]), 0, 1e-3f) << i;
  }
}

}  // namespace
}  // namespace borl
