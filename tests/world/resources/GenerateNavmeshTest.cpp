// The island's navigation mesh: built from the terrain, walkable above the sea floor line only.
#include "world/resources/GenerateNavmesh.h"

#include <gtest/gtest.h>

#include "engine/math/Curve.h"
#include "engine/navigation/NavMesh.h"
#include "support/EngineTest.h"
#include "world/terrain/MapDisplay.h"
#include "world/terrain/MeshGenerator.h"

namespace borl {
namespace {

class GenerateNavmeshTest : public test::EngineTest {};

TEST_F(GenerateNavmeshTest, TheDryTerrainIsWalkedAndTheSeaFloorIsNot) {
  // A slope from a sea floor of -10 in the west to a hill of 10 in the east, 61 cells of 2 units.
  HeightMap ramp(61, 61);
  for (int y = 0; y < 61; ++y) {
    for (int x = 0; x < 61; ++x) ramp(x, y) = static_cast<float>(x) / 60.0f;
  }
  auto& terrain = engine::Object::Create("Terrain");
  terrain.transform().SetLocalScale({2, 1, 2});
  terrain.transform().SetPosition({0, -10, 0});
  auto& display = terrain.Add<MapDisplay>();
  display.DrawMesh(MeshGenerator::GenerateTerrainMesh(ramp, 20, engine::Curve::Linear(0, 0, 1, 1), 0));

  auto& nav = engine::Object::Create("Navigation").Add<GenerateNavmesh>();
  nav.surface.ground = display;
  nav.surface.lowestWalkable = 0;
  nav.surface.settings.agentClimb = 2;
  nav.surface.settings.threads = 2;
  nav.GenerateNavMesh();

  auto& mesh = runtime().Service<engine::NavMesh>();
  ASSERT_TRUE(mesh.IsBuilt());
  EXPECT_TRUE(mesh.SamplePosition({40, 6.7f, 0}, 3).hit);
  EXPECT_FALSE(mesh.SamplePosition({-40, -6.7f, 0}, 3).hit);
}

TEST_F(GenerateNavmeshTest, AnUndrawnTerrainIsRefused) {
  auto& display = engine::Object::Create("Terrain").Add<MapDisplay>();
  auto& nav = engine::Object::Create("Navigation").Add<GenerateNavmesh>();
  nav.surface.ground = display;
  EXPECT_THROW(nav.GenerateNavMesh(), std::logic_error);
}

}  // namespace
}  // namespace borl
