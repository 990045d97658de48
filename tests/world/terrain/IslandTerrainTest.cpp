// The terrain from the height map: the mesh and its levels of detail, the tiles it is drawn in, the layers the
// terrain material receives, the biome rule and the colours that the seed gives the island.
#include <gtest/gtest.h>

#include <memory>

#include "engine/math/Curve.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"
#include "world/MatchSeed.h"
#include "world/map/MapGenerator.h"
#include "world/terrain/ColorAtmosphere.h"
#include "world/terrain/MapDisplay.h"
#include "world/terrain/MeshGenerator.h"
#include "world/terrain/TerrainTiles.h"
#include "world/terrain/TextureData.h"
#include "world/terrain/TextureGenerator.h"
#include "world/terrain/WorldUtility.h"

namespace borl {
namespace {

using Type = TextureData::TerrainType;

// Height grows with x alone, from 0 in the first column to 1 in the last, so a test can work out
// any expected height from the column: x = 2 of 241 gives 2/240. The size must be at least 2,
// because 1 would divide zero by zero.
HeightMap Ramp(int size) {
  HeightMap map(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) map(x, y) = static_cast<float>(x) / static_cast<float>(size - 1);
  }
  return map;
}

// The start heights 0, 0.05 and 0.08 are the source of the thresholds in the tests below. The
// first two layers are both sand, so the biome turns to grass only at the third. Each call builds
// a new object, so a test that changes tints or saved heights leaves the others alone.
std::shared_ptr<TextureData> Layers() {
  auto data = std::make_shared<TextureData>();
  data->layers = {{nullptr, {0, 0, 1, 1}, 1, 0.0f, 0.1f, 10, Type::Sand},
                  {nullptr, {1, 1, 0, 1}, 1, 0.05f, 0.1f, 10, Type::Sand},
                  {nullptr, {0, 1, 0, 1}, 0.5f, 0.08f, 0.1f, 20, Type::Grass}};
  return data;
}

TEST(IslandMeshTest, FullDetailHasAVertexPerCellCentredOnTheOrigin) {
  engine::Curve curve = engine::Curve::Linear(0, 0, 1, 1);
  MeshData full = MeshGenerator::GenerateTerrainMesh(Ramp(241), 100, curve, 0);
  EXPECT_EQ(full.vertices.size(), 241u * 241u);
  // 240 by 240 cells, two triangles a cell and three indices a triangle.
  EXPECT_EQ(full.triangles.size(), 240u * 240u * 2u * 3u);
  // The index doubles as the write position; its equality with the size shows that the array was
  // filled to the end, with no unused zero indices.
  EXPECT_EQ(full.triangleIndex, static_cast<int32_t>(full.triangles.size()));
  // Rows run from +z to -z and columns from -x to +x. The ramp makes the first height 0 and the
  // last 1 * 100.
  EXPECT_EQ(full.vertices.front(), glm::vec3(-120, 0, 120));
  EXPECT_EQ(full.vertices.back(), glm::vec3(120, 100, -120));
  // The divisor is the vertex count 241, not the cell count 240, so the last coordinate stays just
  // below 1.
  EXPECT_EQ(full.uvs.back(), glm::vec2(240.0f / 241.0f, 240.0f / 241.0f));
  auto mesh = full.CreateMesh();
  for (const auto& n : mesh->normals) EXPECT_GT(n.y, 0.0f);  // fronts face the sky

  // Level 1 takes every second sample: 240 / 2 + 1 = 121 vertices a side. The second vertex
  // therefore stands at -120 + 2 = -118 and carries the height of column 2.
  MeshData half = MeshGenerator::GenerateTerrainMesh(Ramp(241), 100, curve, 1);
  EXPECT_EQ(half.meshWidth, 121);
  EXPECT_EQ(half.vertices.size(), 121u * 121u);
  EXPECT_EQ(half.vertices[1].x, -118.0f);
  EXPECT_NEAR(half.vertices[1].y, 100.0f * 2.0f / 240.0f, 1e-4f);
  // A level whose step doesn't fit the map has to throw; 240 cells divide by neither 7 nor 14.
  EXPECT_THROW(MeshGenerator::GenerateTerrainMesh(Ramp(241), 100, curve, 7), std::invalid_argument);
}

class IslandTerrainTest : public test::EngineTest {
 protected:
  // Sets only what the height and colour rules need. Before calling GenerateMap, a test must still
  // supply the noise data, the height curve and the terrain material.
  MapGenerator& Generator(float heightMultiplier) {
    auto& generator = engine::Object::Create("Map").Add<MapGenerator>();
    generator.terrainData = std::make_shared<TerrainData>();
    generator.terrainData->heightMultiplier = heightMultiplier;
    generator.textureData = Layers();
    return generator;
  }
};

TEST_F(IslandTerrainTest, TheBiomeRuleComparesWithStartHeightsAndCallsAllBelowLayerOneWater) {
  // The returned reference isn't needed, but the generator has to exist: the biome rule is given
  // nothing but a height and takes the multiplier and layers from it.
  Generator(100);
  // With a multiplier of 100 the layers start at 0, 5 and 8. A height equal to a start already
  // belongs to that layer, 4.99 is water although layer 0 starts at 0, and 150 stays with the last
  // layer.
  struct Case {
    float height;
    Type type;
  } cases[] = {{-3, Type::Water},  {4.99f, Type::Water}, {5, Type::Sand},
               {7.9f, Type::Sand}, {8, Type::Grass},     {150, Type::Grass}};
  for (const Case& c : cases) EXPECT_EQ(WorldUtility::WorldHeightToBiome(c.height), c.type) << c.height;
}

TEST_F(IslandTerrainTest, TheColourRuleLiftsByATenthAndFallsBackToTheFirstLayer) {
  auto data = Layers();
  // Lifted by 0.1, the starts become 0.1, 0.15 and 0.18, and a height must lie above one to take
  // its colour. So 0.16 gets layer 1, though its unlifted height would already be past the 0.08 of
  // layer 2.
  EXPECT_EQ(TextureGenerator::GetColor(0.1f, *data), data->layers[0].tint);  // no start lies below 0
  EXPECT_EQ(TextureGenerator::GetColor(0.2f, *data), data->layers[2].tint);
  EXPECT_EQ(TextureGenerator::GetColor(0.16f, *data), data->layers[1].tint);
  auto picture = TextureGenerator::ColorTextureFromHeightMap(Ramp(241), *data);
  EXPECT_EQ(picture->Width(), 241);
  EXPECT_EQ(picture->filter, engine::render::TextureFilter::Nearest);
  EXPECT_THROW(TextureGenerator::ColorTextureFromHeightMap(Ramp(10), *data), std::invalid_argument);
}

TEST_F(IslandTerrainTest, TheMaterialReceivesEveryLayerAndTheHeightRange) {
  auto data = Layers();
  engine::Material material("Terrain");
  data->ApplyToMaterial(material);
  data->UpdateMeshHeights(material, -2, 150);
  EXPECT_EQ(material.values.GetInt("layerCount"), 3);
  // Colours fill a whole array element, while single numbers such as start heights and strengths
  // are read from x.
  EXPECT_EQ(material.values.Find("baseColours")->array.at(2), data->layers[2].tint);
  EXPECT_EQ(material.values.Find("baseStartHeights")->array.at(1).x, 0.05f);
  EXPECT_EQ(material.values.Find("baseColourStrength")->array.at(2).x, 0.5f);
  EXPECT_EQ(material.values.Find("baseTextureScales")->array.at(2).x, 20.0f);
  EXPECT_EQ(material.GetFloat("maxHeight"), 150.0f);
  EXPECT_EQ(data->savedMinHeight, -2.0f);
  auto array = material.GetTexture("baseTextures");
  ASSERT_TRUE(array);
  // There is a slice for each layer even though none of these layers has a picture, so slice
  // numbers match layer numbers.
  EXPECT_EQ(array->Layers(), 3);
  EXPECT_EQ(array->Width(), TextureData::textureSize);

  // Pictures keep 5, 6 and 5 bits of their channels.
  std::vector<uint8_t> px(4 * 4 * 4, 0);
  // In 5 bits 100 becomes step 12 of 31 and returns as 99; in 6 bits it becomes step 25 of 63 and
  // returns as 101. One flat grey keeps the result independent of scaling.
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 100;
  auto slice = TextureData::GenerateTextureArray({nullptr, engine::render::Texture::FromPixels(4, 4, px.data())});
  const auto& out = slice->Pixels();
  // Slices lie one after another with four bytes a pixel, so this is the first byte of the second
  // slice.
  size_t second = static_cast<size_t>(TextureData::textureSize) * TextureData::textureSize * 4;
  EXPECT_EQ(out[0], 0);  // an absent picture leaves its slice as made
  EXPECT_EQ(out[second], 99);
  EXPECT_EQ(out[second + 1], 101);
}

TEST_F(IslandTerrainTest, BlendsWeighTheLowerColourByTheFraction) {
  std::vector<glm::vec4> colors{glm::vec4(1, 0, 0, 1), glm::vec4(0, 1, 0, 1), glm::vec4(0, 0, 1, 1),
                                glm::vec4(1, 1, 1, 1), glm::vec4(0, 0, 0, 1)};
  EXPECT_EQ(ColorAtmosphere::FindRandomBlendColor(colors, 0), colors[0]);
  EXPECT_EQ(ColorAtmosphere::FindRandomBlendColor(colors, 1), colors[4]);
  // Five colours have four gaps: 0.3125 * 4 = 1.25, which is colour 1 with a fraction of 0.25.
  // That fraction weighs colour 1, and colour 2 gets the remaining 0.75. These values are exact in
  // binary, so plain equality holds.
  EXPECT_EQ(ColorAtmosphere::FindRandomBlendColor(colors, 0.3125f), colors[1] * 0.25f + colors[2] * 0.75f);
  EXPECT_THROW(ColorAtmosphere::FindRandomBlendColor({}, 0.5f), std::invalid_argument);
}

TEST_F(IslandTerrainTest, OneSeedTintsGroundGrassAndFogAlike) {
  // The seed is set before the component is created, and the colours are read straight afterwards
  // without a frame in between. Layers and grass material are new for each call because the
  // tinting writes into them; the fog is shared state, so the tuple keeps a copy.
  auto tint = [&](int32_t seed) {
    SetMatchSeed(seed);
    auto data = Layers();
    auto grass = engine::Material::Create("Grass");
    auto& atmosphere = engine::Object::Instantiate([&](engine::Object& o) {
      auto& a = o.Add<ColorAtmosphere>();
      a.textureData = data;
      a.grass = grass;
      a.colorRange = {glm::vec4(0.2f, 0.5f, 0.1f, 1), glm::vec4(0.5f, 0.6f, 0.1f, 1)};
      a.grassColorRange = {glm::vec4(0.1f, 0.4f, 0.1f, 1), glm::vec4(0.3f, 0.5f, 0.0f, 1)};
      a.fogColors = {glm::vec4(0.6f, 0.7f, 0.9f, 1), glm::vec4(0.9f, 0.7f, 0.6f, 1)};
    });
    (void)atmosphere;
    return std::tuple(data->layers[2].tint, grass->GetColor("_TopColor"), engine::Renderer::Get().environment.fogColor);
  };
  auto first = tint(99);
  EXPECT_EQ(first, tint(99));
  EXPECT_NE(first, tint(100));
  EXPECT_TRUE(Logged("grassindex: "));
}

TEST_F(IslandTerrainTest, TheMapIsDrawnAsTilesAndGivenToTheCollider) {
  auto& generator = Generator(60);
  generator.noiseData = std::make_shared<NoiseData>();
  generator.noiseData->noiseScale = 50;
  generator.noiseData->octaves = 3;
  generator.noiseData->persistance = 0.5f;
  generator.noiseData->lacunarity = 2;
  generator.terrainData->heightCurve = engine::Curve::Linear(0, 0, 1, 1);
  generator.terrainMaterial = engine::Material::Create("Terrain");

  auto& terrain = engine::Object::Create("Terrain");
  terrain.transform().SetLocalScale({12, 1, 12});
  auto& display = terrain.Add<MapDisplay>();
  auto& tiles = terrain.Add<TerrainTiles>();
  tiles.material = generator.terrainMaterial;
  // The display must know its tiles and collider before GenerateMap runs, since that call hands
  // the mesh on to both.
  display.meshFilter = tiles;
  display.meshCollider = terrain.Add<engine::MeshCollider>();
  generator.GenerateMap(3);

  ASSERT_TRUE(display.terrainMesh);
  EXPECT_EQ(display.meshCollider->Mesh(), display.terrainMesh);
  EXPECT_EQ(display.terrainMesh->VertexCount(), 241u * 241u);
  EXPECT_EQ(generator.terrainMaterial->GetFloat("maxHeight"), 60.0f * 2.5f);  // times the uniform scale
  EXPECT_EQ(generator.terrainMaterial->values.GetInt("layerCount"), 3);
  // 64 tiles form a grid of 8 by 8, so each covers 30 of the 240 cells on a side.
  ASSERT_EQ(tiles.TileCount(), 64u);

  // A viewer over the north-west corner: that tile in full, the far corner at the coarsest level.
  tiles.ChooseLevels({-1400, 50, 1400});
  EXPECT_EQ(tiles.LevelOf(0), 0);
  EXPECT_EQ(tiles.LevelOf(63), static_cast<int>(tiles.levels.size()) - 1);
  // Every level of a tile keeps its corners where the full mesh has them.
  auto* renderer = terrain.Child(0).Get<engine::MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->mesh->positions.front(), display.terrainMesh->positions.front());
  // Tiles must divide the mesh evenly: 240 cells leave a remainder of 2 when cut by 7.
  EXPECT_THROW(
      {
        tiles.tileCells = 7;
        tiles.SetMesh(display.terrainMesh, 241);
      },
      std::invalid_argument);
}

}  // namespace
}  // namespace borl
