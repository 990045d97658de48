// Ground from a height function: tiles that cover the field and follow the function, in the world's units,
// drawn coarser far from the main camera only when asked.
#include <gtest/gtest.h>

#include "content/gallery/HeightField.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"
#include "world/terrain/TerrainTiles.h"

namespace {

using borl::content::GroundLayer;
using borl::content::HeightField;

float Slope(float x, float z) {
  return 0.5f * x - 0.25f * z;
}

const GroundLayer kLayers[] = {{"sand", 0, 1}, {"grass", 5, 2}};

class HeightFieldTest : public borl::test::EngineTest {
 protected:
  borl::TerrainTiles& Build(const HeightField& field, int tileCells, bool levels) {
    return borl::content::BuildGround(engine::Object::Create("Parent"), field, tileCells,
                                      borl::content::GroundMaterial(kLayers, -10, 10), levels);
  }
};

TEST_F(HeightFieldTest, TilesCoverTheFieldAndFollowTheHeights) {
  HeightField field{Slope, {-50, 20}, 10, 4};
  auto& tiles = Build(field, 5, false);
  ASSERT_EQ(tiles.TileCount(), 4u);
  glm::vec3 lo(1e9f), hi(-1e9f);
  int onTheGround = 0;
  for (auto* renderer : tiles.GetObject().GetAllInChildren<engine::MeshRenderer>()) {
    const auto& world = renderer->transform().LocalToWorld();
    for (const glm::vec3& local : renderer->mesh->positions) {
      glm::vec3 p(world * glm::vec4(local, 1));
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
      if (std::abs(p.y - Slope(p.x, p.z)) < 1e-3f) ++onTheGround;  // the rest hang below as skirts
    }
  }
  EXPECT_EQ(onTheGround, 4 * 6 * 6);
  EXPECT_NEAR(lo.x, -50, 1e-3f);
  EXPECT_NEAR(lo.z, 20, 1e-3f);
  EXPECT_NEAR(hi.x, -10, 1e-3f);
  EXPECT_NEAR(hi.z, 60, 1e-3f);
}

TEST_F(HeightFieldTest, FarTilesDrawCoarserOnlyWithLevelsOfDetail) {
  auto& camera = engine::Object::Create("Camera");
  camera.SetTag("MainCamera");
  camera.Add<engine::Camera>();
  camera.transform().SetPosition({0, 10, 0});
  HeightField field{Slope, {0, 0}, 120, 12};  // 1,440 units across
  auto& plain = Build(field, 30, false);
  auto& detailed = Build(field, 30, true);
  Step();
  ASSERT_EQ(detailed.TileCount(), 16u);
  // Tiles go in rows from the high-z edge, as the island's do.
  EXPECT_EQ(detailed.LevelOf(12), 0) << "the tile under the camera";
  EXPECT_GT(detailed.LevelOf(3), 0) << "the far corner";
  for (size_t i = 0; i < plain.TileCount(); ++i) EXPECT_EQ(plain.LevelOf(i), 0);
}

}  // namespace
