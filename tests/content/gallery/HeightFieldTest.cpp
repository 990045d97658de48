// Ground from a height function: tiles that cover the field and follow the function, coarser levels for
// distance that the main camera picks, and skirts only where levels can meet.
#include <gtest/gtest.h>

#include <vector>

#include "content/gallery/HeightField.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace {

using borl::content::GroundLayer;
using borl::content::GroundTile;
using borl::content::HeightField;

float Slope(float x, float z) {
  return 0.5f * x - 0.25f * z;
}

const GroundLayer kLayers[] = {{"sand", 0, 1}, {"grass", 5, 2}};

class HeightFieldTest : public borl::test::EngineTest {
 protected:
  std::vector<GroundTile*> Build(const HeightField& field, int tileCells, float detail) {
    auto& ground = engine::Object::Create("Ground");
    borl::content::BuildGround(ground, field, tileCells, borl::content::GroundMaterial(kLayers, -10, 10), detail);
    return ground.GetAllInChildren<GroundTile>();
  }
};

TEST_F(HeightFieldTest, TilesCoverTheFieldAndFollowTheHeights) {
  HeightField field{Slope, {-5, -5}, 10, 1};
  auto tiles = Build(field, 4, 0);
  ASSERT_EQ(tiles.size(), 9u) << "3 by 3, the last row and column 2 cells wide";
  glm::vec3 lo(1e9f), hi(-1e9f);
  size_t triangles = 0;
  for (GroundTile* tile : tiles) {
    ASSERT_EQ(tile->levels.size(), 1u) << "no coarser levels without a detail distance";
    const auto& mesh = *tile->renderer->mesh;
    for (const glm::vec3& p : mesh.positions) EXPECT_FLOAT_EQ(p.y, Slope(p.x, p.z));
    lo = glm::min(lo, mesh.boundsMin);
    hi = glm::max(hi, mesh.boundsMax);
    triangles += mesh.TriangleCount();
  }
  EXPECT_EQ(triangles, 10u * 10u * 2u) << "no skirts and no cell twice";
  EXPECT_EQ(glm::vec2(lo.x, lo.z), glm::vec2(-5, -5));
  EXPECT_EQ(glm::vec2(hi.x, hi.z), glm::vec2(5, 5));
}

TEST_F(HeightFieldTest, TheMainCameraPicksCoarserLevelsFartherAway) {
  HeightField field{Slope, {0, 0}, 8, 10};
  auto tiles = Build(field, 8, 100);
  ASSERT_EQ(tiles.size(), 1u);
  GroundTile& tile = *tiles[0];
  ASSERT_EQ(tile.levels.size(), 4u) << "8, 4, 2 and 1 cells a side";
  EXPECT_LT(tile.levels[1]->TriangleCount(), tile.levels[0]->TriangleCount() / 2);
  EXPECT_GT(tile.levels[1]->TriangleCount(), 4u * 4u * 2u) << "with a skirt";

  auto& camera = engine::Object::Create("Camera").Add<engine::Camera>();
  const glm::vec3 middle(40, Slope(40, 40), 40);
  struct Case {
    float distance;
    size_t level;
  };
  for (Case c : {Case{50, 0}, Case{150, 1}, Case{350, 2}, Case{700, 3}, Case{5000, 3}, Case{20, 0}}) {
    camera.transform().SetPosition(middle + glm::vec3(0, c.distance, 0));
    Step();
    EXPECT_EQ(tile.renderer->mesh, tile.levels[c.level]) << "at " << c.distance;
  }
}

}  // namespace
