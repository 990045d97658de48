/*
 * Checks how obstacles cut a navigation mesh that is already built over hilly ground. A test
 * places an object with an obstacle, lets frames run through Settle until the carving has caught
 * up, then probes points with Walkable. The expected results follow from the obstacle's outline
 * grown by the agent's radius. Where an obstacle goes away or moves, the ground it covered must be
 * walkable again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/navigation/GroundFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::NavMeshObstacle;
using engine::NavObstacleShape;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using namespace borl::test;

class NavMeshObstacles : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::NavMeshGeometry geometry;
    AddGround(geometry, Vec2(-64), Vec2(64), 2.0f, Hill);
    Nav().Build(geometry, SmallSettings());
  }

  // Yaw is in degrees about the y axis. The returned reference belongs to the new object, so it
  // must not be used once that object is destroyed.
  static NavMeshObstacle& Box(Vec3 at, Vec3 size, float yaw = 0) {
    Object& object = Object::Create("crate");
    object.transform().SetPositionAndRotation(at, engine::Euler(0, yaw, 0));
    auto& obstacle = object.Add<NavMeshObstacle>();
    obstacle.size = size;
    return obstacle;
  }

  /// Frames until every change is carved; obstacles are carved by the frame, not at once.
  void Settle() {
    // Runs no frame at all if the mesh already counts as up to date. The cap of 100 frames turns
    // carving that does not finish into a failure instead of a hang.
    for (int i = 0; i < 100 && !Nav().ObstaclesUpToDate(); ++i) Step();
    ASSERT_TRUE(Nav().ObstaclesUpToDate());
  }

  // The y of p is ignored and replaced by the hill's height at that x and z. With a reach of 0.2,
  // a point slightly outside the mesh's edge still counts as walkable.
  static bool Walkable(Vec3 p) { return Nav().SamplePosition(Vec3(p.x, Hill(p.x, p.z), p.z), 0.2f).hit; }
};

TEST_F(NavMeshObstacles, CarveWhileEnabledAndLeaveTheMeshAsBuiltWhenGone) {
  const std::vector<Vec3> built = Nav().Triangles();
  struct Case {
    const char* what;
    std::function<void(NavMeshObstacle&)> undo;
  };
  const Case cases[] = {
      {"disabled", [](NavMeshObstacle& o) { o.SetEnabled(false); }},
      {"object hidden", [](NavMeshObstacle& o) { o.GetObject().SetActive(false); }},
      {"destroyed", [](NavMeshObstacle& o) { o.GetObject().Destroy(); }},
      {"carving switched off", [](NavMeshObstacle& o) { o.carve = false; }},
  };
  for (const Case& c : cases) {
    // On the top of the hill, across a tile corner, so that four tiles are cut.
    NavMeshObstacle& obstacle = Box(Vec3(1, 5, 2), Vec3(6, 4, 6));
    EXPECT_TRUE(Walkable(Vec3(1, 0, 2))) << c.what;  // not yet: carving waits for the frame
    Settle();
    EXPECT_FALSE(Walkable(Vec3(1, 0, 2))) << c.what;
    EXPECT_FALSE(Walkable(Vec3(4.3f, 0, 2))) << c.what;  // within the agent's radius of the side
    // The box spans x from -2 to 4, so this point is 2.8 clear of its side.
    EXPECT_TRUE(Walkable(Vec3(6.8f, 0, 2))) << c.what;
    EXPECT_NE(Nav().Triangles(), built) << c.what;
    // The undo may destroy the object, which would leave the obstacle reference dangling, so the
    // object is tracked through a Ref that can be tested afterwards.
    engine::Ref<Object> object = &obstacle.GetObject();
    c.undo(obstacle);
    // Settle alone could return without a frame if the change has not been noticed yet, so one is
    // run first.
    Step();
    Settle();
    EXPECT_TRUE(Walkable(Vec3(1, 0, 2))) << c.what;
    EXPECT_EQ(Nav().Triangles(), built) << c.what;
    if (object) object->DestroyImmediate();
  }
}

TEST_F(NavMeshObstacles, FollowTheObjectWhenItMovesOrTurns) {
  NavMeshObstacle& obstacle = Box(Vec3(30, 1, 30), Vec3(12, 2, 1));
  Settle();
  EXPECT_FALSE(Walkable(Vec3(35, 0, 30)));
  // Turned a quarter about up, the long side runs along z.
  obstacle.transform().SetRotation(engine::Euler(0, 90, 0));
  Settle();
  EXPECT_TRUE(Walkable(Vec3(35, 0, 30)));
  EXPECT_FALSE(Walkable(Vec3(30, 0, 35)));
  // Turned 30 degrees, the long side points at (cos 30, 0, -sin 30).
  obstacle.transform().SetRotation(engine::Euler(0, 30, 0));
  Settle();
  // This probe is about (34.3, 27.5), on the long axis; its mirror image at z = 32.5 lies over 4
  // away from that axis and stays free.
  EXPECT_FALSE(Walkable(Vec3(30, 0, 30) + 5.0f * Vec3(0.866f, 0, -0.5f)));
  EXPECT_TRUE(Walkable(Vec3(30, 0, 30) + 5.0f * Vec3(0.866f, 0, 0.5f)));
  obstacle.transform().SetPosition(Vec3(-30, 1, -30));
  Settle();
  EXPECT_TRUE(Walkable(Vec3(30, 0, 30)));
  EXPECT_FALSE(Walkable(Vec3(-30, 0, -30)));
}

TEST_F(NavMeshObstacles, CylinderCarvesItsRadiusGrownByTheAgents) {
  Object& object = Object::Create("pillar");
  object.transform().SetPosition(Vec3(-30, 1, 30));
  auto& pillar = object.Add<NavMeshObstacle>();
  pillar.shape = NavObstacleShape::Cylinder;
  pillar.radius = 2.0f;
  Settle();
  EXPECT_FALSE(Walkable(Vec3(-30, 0, 30)));
  // Outside the pillar's own radius of 2, but inside it once the agent's radius is added.
  EXPECT_FALSE(Walkable(Vec3(-30 + 2.3f, 0, 30)));
  EXPECT_TRUE(Walkable(Vec3(-30 + 4.5f, 0, 30)));
}

TEST_F(NavMeshObstacles, LargeBoxIsCarvedAcrossEveryTileItCovers) {
  // 80 by 80 spans a grid of at least three by three tiles of 32.
  Box(Vec3(0, 3, 0), Vec3(80, 8, 80));
  Settle();
  for (float x = -38; x <= 38; x += 8) {
    for (float z = -38; z <= 38; z += 19) EXPECT_FALSE(Walkable(Vec3(x, 0, z))) << x << "," << z;
  }
  EXPECT_TRUE(Walkable(Vec3(45, 0, 0)));
}

TEST_F(NavMeshObstacles, EnabledBeforeTheBuildIsCarvedByIt) {
  Box(Vec3(-30, 1, -30), Vec3(4, 2, 4));
  engine::NavMeshGeometry geometry;
  AddGround(geometry, Vec2(-64), Vec2(64), 2.0f, Hill);
  Nav().Build(geometry, SmallSettings());
  // No frame has run since the box was made, so the build itself must have carved it.
  EXPECT_TRUE(Nav().ObstaclesUpToDate());
  EXPECT_FALSE(Walkable(Vec3(-30, 0, -30)));
}

TEST_F(NavMeshObstacles, ToggledOffAndOnInOneFrameStaysCarved) {
  NavMeshObstacle& obstacle = Box(Vec3(30, 1, -30), Vec3(4, 2, 4));
  Settle();
  obstacle.SetEnabled(false);
  obstacle.SetEnabled(true);
  Settle();
  EXPECT_FALSE(Walkable(Vec3(30, 0, -30)));
}

}  // namespace
