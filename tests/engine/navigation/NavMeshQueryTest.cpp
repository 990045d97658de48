#include <gtest/gtest.h>

#include "engine/navigation/GroundFixture.h"
#include "engine/navigation/NavMesh.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::NavPathStatus;
using engine::Vec2;
using engine::Vec3;
using namespace borl::test;

class NavMeshQuery : public EngineTest {
 protected:
  /// Two plateaus with a gap between them (x from -6 to 6), and a wall standing on the left one. The mesh stops
  /// short of a drop by a cell plus the agent's radius, at x = -8 and 8.
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMeshGeometry geometry;
    AddGround(geometry, Vec2(-40, -20), Vec2(-6, 20), 2.0f, Flat);
    AddGround(geometry, Vec2(6, -20), Vec2(40, 20), 2.0f, Flat);
    geometry.AddBox(kWall, Vec3(1, 2, 8));
    Nav().Build(geometry, SmallSettings());
  }
  static constexpr Vec3 kWall{-20, 1, 0};
  static constexpr float kEdge = 8.0f;
};

TEST_F(NavMeshQuery, PathGoesRoundAWallAndEndsAtTheGoal) {
  Vec3 from(-30, 0, 0);
  Vec3 to(-10, 0, 0);
  engine::NavMeshPath path = Nav().CalculatePath(from, to);
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_LT(FlatDistance(path.corners.front(), from), 1e-3f);
  EXPECT_LT(FlatDistance(path.corners.back(), to), 1e-3f);
  // Round the wall's end: past z = 8 plus the agent's radius.
  float widest = 0;
  for (Vec3 c : path.corners) widest = std::max(widest, std::abs(c.z));
  EXPECT_GE(widest, 8.4f);
  EXPECT_GT(path.Length(), glm::distance(from, to) + 5.0f);
}

TEST_F(NavMeshQuery, UnreachableGoalGivesAPartialPathToTheNearestReachablePoint) {
  engine::NavMeshPath path = Nav().CalculatePath(Vec3(-30, 0, 10), Vec3(30, 0, 10));
  ASSERT_EQ(path.status, NavPathStatus::Partial);
  Vec3 end = path.corners.back();
  EXPECT_NEAR(end.x, -kEdge, 0.5f);
  EXPECT_NEAR(end.z, 10.0f, 0.5f);
}

TEST_F(NavMeshQuery, PathFromOffTheMeshIsInvalid) {
  engine::NavMeshPath path = Nav().CalculatePath(Vec3(0, 0, 30), Vec3(30, 0, 0));
  EXPECT_EQ(path.status, NavPathStatus::Invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshQuery, RayStopsAtAWallAndRunsFreeOtherwise) {
  engine::NavMeshHit blocked = Nav().Raycast(Vec3(-30, 0, 0), Vec3(-10, 0, 0));
  ASSERT_TRUE(blocked.hit);
  // The wall's near face is at x = -21, and the mesh keeps the agent's radius from it.
  EXPECT_NEAR(blocked.position.x, -21.5f, 0.6f);
  EXPECT_LT(blocked.normal.x, -0.9f);
  EXPECT_NEAR(blocked.distance, 8.5f, 0.6f);

  engine::NavMeshHit free = Nav().Raycast(Vec3(-30, 0, 12), Vec3(-10, 0, 12));
  EXPECT_FALSE(free.hit);
  EXPECT_LT(FlatDistance(free.position, Vec3(-10, 0, 12)), 1e-3f);
}

TEST_F(NavMeshQuery, SamplePositionReachesOnlyAsFarAsAsked) {
  EXPECT_FALSE(Nav().SamplePosition(Vec3(0, 0, 0), kEdge - 0.5f).hit);
  engine::NavMeshHit hit = Nav().SamplePosition(Vec3(0, 0, 0), kEdge + 0.5f);
  ASSERT_TRUE(hit.hit);
  EXPECT_NEAR(std::abs(hit.position.x), kEdge, 0.5f);
  EXPECT_NEAR(hit.distance, std::abs(hit.position.x), 1e-3f);
}

}  // namespace
