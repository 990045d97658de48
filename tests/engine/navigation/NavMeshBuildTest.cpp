#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/navigation/GroundFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::NavMeshGeometry;
using engine::NavMeshSettings;
using engine::Vec2;
using engine::Vec3;
using namespace borl::test;

class NavMeshBuild : public EngineTest {
 protected:
  static NavMeshGeometry HillGround() {
    NavMeshGeometry geometry;
    AddGround(geometry, Vec2(-64), Vec2(64), 2.0f, Hill);
    geometry.AddBox(Vec3(30, 1, -30), Vec3(3, 1, 3));
    geometry.AddBox(Vec3(-25, 1, 20), Vec3(6, 1, 1), engine::Euler(0, 30, 0));
    return geometry;
  }
};

TEST_F(NavMeshBuild, CoversTheGroundAndFollowsTheHill) {
  Nav().Build(HillGround(), SmallSettings());
  EXPECT_TRUE(Nav().IsBuilt());
  EXPECT_EQ(Nav().TileCount(), 16);
  EXPECT_GT(Nav().PolygonCount(), 16);
  // Points on the slopes and the top come back at the ground's height, not at the flat polygons' height.
  for (Vec3 p : {Vec3(0, 0, 0), Vec3(8, 0, 3), Vec3(-12, 0, -5), Vec3(40, 0, 40)}) {
    engine::NavMeshHit hit = Nav().SamplePosition(Vec3(p.x, Hill(p.x, p.z) + 1.0f, p.z), 2.0f);
    ASSERT_TRUE(hit.hit) << p.x << "," << p.z;
    EXPECT_NEAR(hit.position.x, p.x, 1e-3f);
    EXPECT_NEAR(hit.position.z, p.z, 1e-3f);
    EXPECT_NEAR(hit.position.y, Hill(p.x, p.z), 0.1f) << p.x << "," << p.z;
  }
}

TEST_F(NavMeshBuild, SolidBoxesAndTheEdgeAreKeptClearOfByTheAgentRadius) {
  Nav().Build(HillGround(), SmallSettings());
  // Inside a box there is no ground; the nearest mesh lies beyond its side.
  EXPECT_FALSE(Nav().SamplePosition(Vec3(30, 0, -30), 2.5f).hit);
  engine::NavMeshHit beside = Nav().SamplePosition(Vec3(30, 0, -30), 6.0f);
  ASSERT_TRUE(beside.hit);
  EXPECT_GE(glm::max(std::abs(beside.position.x - 30), std::abs(beside.position.z + 30)), 3.4f);
  // The rotated box blocks along its turned length.
  Vec3 alongTurned = Vec3(-25, 0, 20) + engine::Euler(0, 30, 0) * Vec3(4.5f, 0, 0);
  EXPECT_FALSE(Nav().SamplePosition(alongTurned, 0.3f).hit);
  // Beyond the ground there is nothing.
  EXPECT_FALSE(Nav().SamplePosition(Vec3(100, 0, 0), 5.0f).hit);
}

TEST_F(NavMeshBuild, ManyThreadsGiveTheSamePolygonsAsOne) {
  NavMeshGeometry geometry = HillGround();
  NavMeshSettings settings = SmallSettings();
  settings.threads = 1;
  Nav().Build(geometry, settings);
  std::vector<Vec3> single = Nav().Triangles();
  settings.threads = 8;
  Nav().Build(geometry, settings);
  std::vector<Vec3> many = Nav().Triangles();
  ASSERT_FALSE(single.empty());
  EXPECT_EQ(single, many);
}

// Two tiles of 64 cells side by side. The western one holds a comb: a strip of ground, then 32 teeth one cell
// wide between solid posts, then another strip. Each strip borders every tooth, more regions than the polygon
// builder keeps for one region; the eastern tile is plain ground.
NavMeshGeometry CombGround() {
  NavMeshGeometry geometry;
  AddGround(geometry, Vec2(0, 0), Vec2(128, 64), 4.0f, Flat);
  constexpr int kTeeth = 32;
  for (int k = 0; k < kTeeth; ++k) {
    geometry.AddBox(Vec3(2.0f * static_cast<float>(k) + 1.5f, 1, 20), Vec3(0.45f, 1, 10));
  }
  return geometry;
}

NavMeshSettings CombSettings(int threads) {
  NavMeshSettings settings = SmallSettings();
  settings.tileSize = 64;
  settings.agentRadius = 0;  // the teeth stay one cell wide
  settings.threads = threads;
  return settings;
}

TEST_F(NavMeshBuild, ATileWithTooManyBorderingRegionsIsLeftOutAndTheRestIsBuiltAlikeEveryTime) {
  const NavMeshGeometry geometry = CombGround();
  Nav().Build(geometry, CombSettings(1));
  const std::vector<Vec3> first = Nav().Triangles();
  const int polygons = Nav().PolygonCount();
  // The comb's tile is logged and left empty; the plain tile beside it is walkable.
  EXPECT_TRUE(Logged("navigation tile (0, 0) layer 0")) << "the comb's tile was built";
  EXPECT_EQ(Nav().TileCount(), 1);
  EXPECT_FALSE(Nav().SamplePosition(Vec3(32, 0, 45), 1.0f).hit);
  EXPECT_TRUE(Nav().SamplePosition(Vec3(96, 0, 32), 1.0f).hit);
  // The same ground gives the same mesh on any number of threads, build after build.
  for (int threads : {8, 3, 1, 8}) {
    Nav().Build(geometry, CombSettings(threads));
    EXPECT_EQ(Nav().PolygonCount(), polygons) << threads << " threads";
    EXPECT_EQ(Nav().Triangles(), first) << threads << " threads";
  }
  // Carving next to the left-out tile rebuilds only the tile that is there.
  engine::Object& crate = engine::Object::Create("crate");
  crate.transform().SetPosition(Vec3(66, 1, 32));
  crate.Add<engine::NavMeshObstacle>().size = Vec3(4, 2, 4);
  Nav().UpdateObstaclesNow();
  EXPECT_FALSE(Nav().SamplePosition(Vec3(32, 0, 45), 1.0f).hit);
  EXPECT_FALSE(Nav().SamplePosition(Vec3(66, 0, 32), 0.5f).hit);
  EXPECT_TRUE(Nav().SamplePosition(Vec3(96, 0, 32), 1.0f).hit);
}

TEST_F(NavMeshBuild, TerrainMeshIsPlacedByItsTransform) {
  engine::render::Mesh mesh;
  mesh.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
  mesh.indices = {0, 1, 2, 0, 2, 3};
  NavMeshGeometry geometry;
  geometry.AddMesh(mesh, glm::translate(glm::mat4(1.0f), glm::vec3(-32, 5, -32)) *
                             glm::scale(glm::mat4(1.0f), glm::vec3(64, 1, 64)));
  Nav().Build(geometry, SmallSettings());
  engine::NavMeshHit hit = Nav().SamplePosition(Vec3(10, 5.5f, 10), 1.0f);
  ASSERT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.y, 5.0f, 0.3f);
}

TEST_F(NavMeshBuild, RefusesSettingsItCannotBuildWith) {
  NavMeshGeometry geometry = HillGround();
  struct Case {
    const char* what;
    void (*spoil)(NavMeshSettings&);
  };
  const Case cases[] = {
      {"zero cell size", [](NavMeshSettings& s) { s.cellSize = 0; }},
      {"tile too large", [](NavMeshSettings& s) { s.tileSize = 300; }},
      {"tile too small", [](NavMeshSettings& s) { s.tileSize = 4; }},
      {"vertical slope", [](NavMeshSettings& s) { s.maxSlope = 90; }},
      {"agent too short for the cells", [](NavMeshSettings& s) { s.agentHeight = 0.4f; }},
      {"too many obstacles", [](NavMeshSettings& s) { s.maxObstacles = 70000; }},
      {"no agents", [](NavMeshSettings& s) { s.maxAgents = 0; }},
      {"flat search box", [](NavMeshSettings& s) { s.searchExtents.y = 0; }},
  };
  for (const Case& c : cases) {
    NavMeshSettings settings = SmallSettings();
    c.spoil(settings);
    EXPECT_THROW(Nav().Build(geometry, settings), std::invalid_argument) << c.what;
    EXPECT_FALSE(Nav().IsBuilt()) << c.what;
  }
  EXPECT_THROW(Nav().Build(NavMeshGeometry(), SmallSettings()), std::invalid_argument);
  const Vec3 v[] = {Vec3(0), Vec3(1)};
  const uint32_t badIndex[] = {0, 1, 2};
  EXPECT_THROW(NavMeshGeometry().AddTriangles(v, badIndex), std::out_of_range);
}

TEST_F(NavMeshBuild, BuildBesideTheFramesMatchesTheBuildInOneGo) {
  NavMeshGeometry geometry = HillGround();
  Nav().Build(geometry, SmallSettings());
  const std::vector<Vec3> direct = Nav().Triangles();
  Nav().Clear();

  // An agent and an obstacle that appear while the mesh is being built are placed and carved when it lands.
  engine::Object& mob = engine::Object::Create("mob");
  mob.transform().SetPosition(Vec3(-40, 3, 40));
  auto& agent = mob.Add<engine::NavMeshAgent>();
  auto build = Nav().BuildAsync(geometry, SmallSettings());
  engine::Object& crate = engine::Object::Create("crate");
  crate.transform().SetPosition(Vec3(40, 1, -40));
  crate.Add<engine::NavMeshObstacle>().size = Vec3(4, 2, 4);
  EXPECT_FALSE(Nav().IsBuilt());
  float last = 0;
  bool steady = true;
  for (int i = 0; i < 5000 && !build->IsDone(); ++i) {
    Step();
    steady = steady && build->Progress() >= last;
    last = build->Progress();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(build->IsDone());
  EXPECT_FALSE(build->Failed()) << build->Error();
  EXPECT_TRUE(steady);
  EXPECT_EQ(build->Progress(), 1.0f);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_NEAR(mob.transform().Position().y, 0.0f, 1e-3f);
  EXPECT_FALSE(Nav().SamplePosition(Vec3(40, 0, -40), 0.5f).hit);
  crate.DestroyImmediate();
  Nav().UpdateObstaclesNow();
  EXPECT_EQ(Nav().Triangles(), direct);
}

TEST_F(NavMeshBuild, BuildBesideTheFramesCanBeCancelledOrRefused) {
  auto build = Nav().BuildAsync(HillGround(), SmallSettings());
  Nav().Clear();
  EXPECT_TRUE(build->IsDone());
  EXPECT_TRUE(build->Failed());
  EXPECT_FALSE(Nav().IsBuilt());
  Step();
  EXPECT_FALSE(Nav().IsBuilt());

  NavMeshSettings bad = SmallSettings();
  bad.tileSize = 1;
  EXPECT_THROW(Nav().BuildAsync(HillGround(), bad), std::invalid_argument);
  // A second build replaces the first.
  auto first = Nav().BuildAsync(HillGround(), SmallSettings());
  auto second = Nav().BuildAsync(HillGround(), SmallSettings());
  EXPECT_TRUE(first->Failed());
  for (int i = 0; i < 5000 && !second->IsDone(); ++i) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(second->IsDone() && !second->Failed());
  EXPECT_TRUE(Nav().IsBuilt());
}

TEST_F(NavMeshBuild, SceneUnloadDiscardsTheMesh) {
  runtime().RegisterScene("empty", [] {});
  Nav().Build(HillGround(), SmallSettings());
  runtime().LoadScene("empty");
  Step();
  EXPECT_FALSE(Nav().IsBuilt());
  EXPECT_FALSE(Nav().SamplePosition(Vec3(0), 5.0f).hit);
}

}  // namespace
