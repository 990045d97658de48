// Culling around the camera: the chunk grid of generated objects with its thinning by distance, and the grass
// block that follows the camera cell by cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/CurrentSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Mesh.h"
#include "support/EngineTest.h"
#include "world/culling/DrawChunks.h"
#include "world/culling/DrawGrass.h"
#include "world/map/MapGenerator.h"
#include "world/resources/ResourceGenerator.h"
#include "world/terrain/TextureData.h"

namespace borl {
namespace {

// The culler gets its lists by hand instead of from a generator run. Chunks 0, 2, 3 and 15 lie in
// the first row, where centres are 180 apart, so from the centre of chunk 0 they are 0, 360, 540
// and 2700 away. Each holds 12 hidden trees, and tests call UpdateChunks() directly and count what
// became active.
class DrawChunksTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& source = engine::Object::Create("Scatter");
    source.SetActive(false);
    auto& gen = source.Add<ResourceGenerator>();
    viewer = &engine::Object::Create("Camera");
    culler = engine::Object::Instantiate([&](engine::Object& o) {
               o.Add<DrawChunks>().resourceGen = gen;
             }).Get<DrawChunks>();
    culler->player = *viewer;
    // One list for each cell of the 16 by 16 grid.
    culler->chunks.resize(256);
    for (int chunk : {0, 2, 3, 15}) {
      for (int n = 0; n < 12; ++n) {
        auto& tree = engine::Object::Create("tree");
        tree.SetActive(false);
        culler->chunks[static_cast<size_t>(chunk)].emplace_back(tree);
      }
    }
    viewer->transform().SetPosition(culler->chunkCenters[0]);
  }
  int Shown(int chunk) const {
    int n = 0;
    for (const auto& o : culler->chunks[static_cast<size_t>(chunk)]) n += o->ActiveSelf() ? 1 : 0;
    return n;
  }
  engine::Object* viewer = nullptr;
  DrawChunks* culler = nullptr;
};

TEST_F(DrawChunksTest, TheGridOfTheIslandMapsCellsToChunks) {
  EXPECT_EQ(culler->chunkLength, 16);
  EXPECT_EQ(culler->chunkSize, 15);
  EXPECT_EQ(culler->topLeftX, -120.0f);
  EXPECT_EQ(culler->topLeftZ, 120.0f);
  EXPECT_EQ(culler->minRenderDistance, 240.0f);
  // The first chunk's middle is cell -120 + 7.5 = -112.5, and at 12 units to a cell that is -1350.
  EXPECT_EQ(culler->chunkCenters[0], glm::vec3(-1350, 0, 1350));
  // A chunk covers 15 cells, so (15, 15) is column 1 of row 1: 1 * 16 + 1 = 17. Cell 240 lies one
  // past the last chunk, and the two axes treat it differently: in x it falls back to the last
  // column, giving 15 for (240, 0), while in y the whole index is held at the last chunk, giving
  // 255 for (0, 240) and not 240.
  struct Case {
    int x, y, chunk;
  } cases[] = {{14, 0, 0}, {15, 15, 17}, {240, 239, 255}, {0, 240, 255}, {240, 0, 15}};
  for (const Case& c : cases) EXPECT_EQ(culler->FindChunk(c.x, c.y), c.chunk) << c.x << ", " << c.y;
}

TEST_F(DrawChunksTest, NearChunksShowEverythingFartherOnesAThinningShareAndBeyondNothing) {
  culler->UpdateChunks();
  EXPECT_EQ(Shown(0), 12);  // below the first step
  EXPECT_EQ(Shown(2), 3);   // 360 away: objects 0, 4 and 8
  EXPECT_TRUE(culler->chunks[2][4]->ActiveSelf());
  EXPECT_EQ(Shown(3), 0);  // 540 away, past the draw distance
  // 12 from chunk 0 and 3 from chunk 2.
  EXPECT_EQ(culler->drawnTrees, 15);

  culler->drawDistance = 4000;
  culler->UpdateChunks();
  // Of 12 objects only number 0 is a multiple of 100.
  EXPECT_EQ(Shown(15), 1);  // 2700 away, past every step: every hundredth
  EXPECT_EQ(culler->FindLOD(2700), 100);

  // Moving off: everything that was shown goes, and the count with it.
  culler->drawDistance = 480;
  // This is the opposite corner of the grid, more than 480 from all four filled chunks. Chunk 3
  // was shown as well at a draw distance of 4000; it is not in the sum below, but the count of 0
  // covers it.
  viewer->transform().SetPosition({1350, 0, -1350});
  culler->UpdateChunks();
  EXPECT_EQ(Shown(0) + Shown(2) + Shown(15), 0);
  EXPECT_EQ(culler->drawnTrees, 0);
}

TEST_F(DrawChunksTest, APassWithoutMovementTouchesNothing) {
  culler->UpdateChunks();
  // An object switched by someone else stays as it is when nothing about its chunk changed.
  culler->chunks[0][1]->SetActive(false);
  culler->UpdateChunks();
  EXPECT_FALSE(culler->chunks[0][1]->ActiveSelf());
  // The count still reads 15 although 14 are active: it follows the culler's own switching and is
  // not taken afresh from the objects.
  EXPECT_EQ(culler->drawnTrees, 15);
}

TEST_F(DrawChunksTest, NothingIsShownBeforeTheListsArrive) {
  // With no lists at all, the frames below must not reach into the empty vector.
  culler->chunks.clear();
  Step(3, 0.5f);
  EXPECT_EQ(culler->drawnTrees, 0);
}

class DrawGrassTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& map = engine::Object::Create("Map").Add<MapGenerator>();
    map.terrainData = std::make_shared<TerrainData>();
    map.terrainData->heightMultiplier = 100;
    map.textureData = std::make_shared<TextureData>();
    map.textureData->layers = {{}, {}, {}};
    // Layer starts are shares of the height multiplier: 0.05 and 0.1 of 100 are 5 and 10. The
    // beach at 6 therefore falls in the sand layer and the ground at 20 in the grass layer.
    map.textureData->layers[1] = {nullptr, glm::vec4(1), 1, 0.05f, 0, 1, TextureData::TerrainType::Sand};
    map.textureData->layers[2] = {nullptr, glm::vec4(1), 1, 0.1f, 0, 1, TextureData::TerrainType::Grass};
    // Grass ground (height 20) in the east, a beach (height 6) in the west.
    for (float x : {1000.0f, -1000.0f}) {
      auto& ground = engine::Object::Create("Ground");
      ground.SetTag("Terrain");
      // The box is 1 high and centred on its position, so its top is half a unit above: 19.5 gives
      // 20 and 5.5 gives 6.
      ground.transform().SetPosition({x, x > 0 ? 19.5f : 5.5f, 0});
      ground.Add<engine::BoxCollider>().SetSize({2000, 1, 2000});
    }
    camera = &engine::Object::Create("Camera");
    auto& holder = engine::Object::Create("Grass");
    auto& renderer = holder.Add<engine::GrassRenderer>();
    grass = engine::Object::Instantiate([&](engine::Object& o) {
              auto& g = o.Add<DrawGrass>();
              g.filter = renderer;
              g.grassObject = holder;
              g.target = *camera;
              g.rangeG = 0.2f;
            }).Get<DrawGrass>();
  }
  // Counts rebuilds by their log line, compared as a whole, so a change to that text in DrawGrass
  // must be made here too.
  int Builds() const {
    int n = 0;
    for (const auto& line : LogLines()) n += line == "setting grass mesh" ? 1 : 0;
    return n;
  }
  engine::Object* camera = nullptr;
  DrawGrass* grass = nullptr;
};

TEST_F(DrawGrassTest, CellCentresSnapDownwardOnBothSidesOfZero) {
  // Cells are 20 wide, and a border belongs to the cell farther from zero: -20 gives -30, not -10.
  // Zero itself counts as positive and gives 10. The height of 7 is dropped.
  struct Case {
    float x, centre;
  } cases[] = {{5, 10}, {-5, -10}, {-20, -30}, {0, 10}, {39.9f, 30}};
  for (const Case& c : cases) {
    EXPECT_EQ(grass->posToGridPos({c.x, 7, c.x}), glm::vec3(c.centre, 0, c.centre)) << c.x;
  }
}

TEST_F(DrawGrassTest, TheBlockIsRebuiltOnlyWhenTheCameraChangesCell) {
  // The camera's cell is centred on (210, 10), and a block of 5 by 5 cells around it spans x 160
  // to 260, entirely on the eastern grass.
  camera->transform().SetPosition({205, 40, 5});
  Step();
  ASSERT_EQ(Builds(), 1);
  // 16 cells of 100 rays and 9 of 25, all on grass.
  EXPECT_EQ(grass->i, 16 * 100 + 9 * 25);
  ASSERT_TRUE(grass->mesh);
  EXPECT_EQ(grass->mesh->VertexCount(), static_cast<size_t>(grass->i));
  EXPECT_EQ(grass->filter->points, grass->mesh);
  for (const auto& p : grass->mesh->positions) EXPECT_NEAR(p.y, 20.0f, 1e-3f);
  for (const auto& c : grass->mesh->colors) {
    EXPECT_GE(c.g, grass->AdjustedColor.g);
    // 0.2 is the rangeG set in the fixture.
    EXPECT_LE(c.g, grass->AdjustedColor.g + 0.2f);
  }
  // x 215 is still in the cell from 200 to 220 and z 15 in the one from 0 to 20, so nothing is
  // rebuilt; x 225 below crosses into the next cell.
  camera->transform().SetPosition({215, 40, 15});
  Advance(1.0f);
  EXPECT_EQ(Builds(), 1);
  camera->transform().SetPosition({225, 40, 15});
  Advance(1.0f);
  EXPECT_EQ(Builds(), 2);
}

TEST_F(DrawGrassTest, SwitchingTheSettingOffTakesTheGrassAway) {
  // The references are taken beforehand because the component goes away with its object, after
  // which the grass pointer must not be used.
  engine::Ref<engine::Object> holder(grass->grassObject.Get());
  engine::Ref<engine::Object> painter(grass->GetObject());
  CurrentSettings::grass = false;
  Advance(1.0f);
  // The setting is static, so it is switched back on before the checks and does not leak into
  // other tests.
  CurrentSettings::grass = true;
  EXPECT_FALSE(holder);
  EXPECT_FALSE(painter);

  // Off when the match starts: nothing is left of it.
  CurrentSettings::grass = false;
  auto& other = engine::Object::Create("Other grass");
  auto* late =
      engine::Object::Instantiate([&](engine::Object& o) { o.Add<DrawGrass>().grassObject = other; }).Get<DrawGrass>();
  // Taken before the first frame, which already removes the object and leaves the late pointer
  // dangling.
  engine::Ref<engine::Object> lateObject(late->GetObject());
  Step();
  CurrentSettings::grass = true;
  EXPECT_FALSE(lateObject);
  EXPECT_FALSE(runtime().Find("Other grass"));
}

TEST_F(DrawGrassTest, NoBladeGrowsOnSandOrGroundThatIsNotTerrain) {
  camera->transform().SetPosition({-500, 40, 0});
  Step();
  EXPECT_EQ(grass->i, 0);
  // The move to another cell makes the block be built anew, this time over ground high enough for
  // grass but without the Terrain tag.
  camera->transform().SetPosition({500, 40, 0});
  for (int n = 0; n < static_cast<int>(runtime().RootCount()); ++n) {
    if (runtime().RootAt(static_cast<size_t>(n)).Name() == "Ground")
      runtime().RootAt(static_cast<size_t>(n)).SetTag("Untagged");
  }
  Advance(1.0f);
  EXPECT_EQ(grass->i, 0);
}

}  // namespace
}  // namespace borl
