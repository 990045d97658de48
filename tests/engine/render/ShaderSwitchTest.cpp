// Programs built for a material's own switches, and the renderer's list of mesh renderers: both are there so
// that a forest costs less, and either could quietly draw the wrong thing.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/RenderTest.h"
#include "engine/render/RendererState.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderPrelude.h"
#include "engine/render/Texture.h"

namespace borl::test {
namespace {

class ShaderSwitchTest : public RenderTest {};

// A single pixel gives the same colour wherever it is sampled, so the tests need not care about
// texture coordinates.
std::shared_ptr<engine::render::Texture> Plain(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  const uint8_t px[4] = {r, g, b, a};
  return engine::render::Texture::FromPixels(1, 1, px);
}

TEST(ShaderSwitchMask, ReadsTheMaterialThenTheDefaultsAndTheWhiteStandInIsOff) {
  const engine::ShaderSource* lit = engine::ShaderLibrary::Find("Lit");
  ASSERT_NE(lit, nullptr);
  ASSERT_EQ(lit->switches.size(), 3u);  // main texture, cutout, flat shading
  engine::ShaderValues values;
  // Bits follow the order of the switches: bit 0 is the main texture, bit 1 the cutout and bit 2
  // flat shading. The empty values here and the null pointer at the end both fall back to the
  // shader's defaults.
  EXPECT_EQ(engine::render::ShaderSwitchMask(*lit, &values), 0b100u) << "the defaults: flat, untextured, no cutout";
  values.SetTexture("_MainTex", engine::render::WhiteTexture());
  values.SetFloat("_FlatShading", 0);
  EXPECT_EQ(engine::render::ShaderSwitchMask(*lit, &values), 0u);
  values.SetTexture("_MainTex", Plain(9, 9, 9, 255));
  values.SetFloat("_AlphaCutoff", 0.5f);
  // The texture and the cutoff set bits 0 and 1. Bit 2 stays clear because flat shading was set to
  // 0 above.
  EXPECT_EQ(engine::render::ShaderSwitchMask(*lit, &values), 0b011u);
  EXPECT_EQ(engine::render::ShaderSwitchMask(*lit, nullptr), 0b100u);
}

TEST_F(ShaderSwitchTest, AMaterialThatGainsATextureOrACutoffDrawsWithThemNextFrame) {
  AddCamera();
  auto material = engine::Material::Create("Unlit");
  material->SetFloat("_Fog", 0);
  AddRenderer(engine::render::Shapes::Box(), material, {0, 0, 3});
  Draw();
  EXPECT_GT(Centre()[1], 240) << "white without a texture";

  material->SetMainTexture(Plain(255, 0, 0, 255));
  Draw();
  EXPECT_GT(Centre()[0], 240);
  EXPECT_LT(Centre()[1], 15) << "the texture is sampled once the material has one";

  material->SetMainTexture(Plain(255, 0, 0, 40));
  // The alpha of 40 is about 0.16 of full, well below the cutoff of 0.5, so the whole face
  // disappears.
  material->SetFloat("_AlphaCutoff", 0.5f);
  Draw();
  EXPECT_LT(Centre()[0], 15) << "pixels below the cutoff are discarded, leaving the black background";

  material->SetFloat("_AlphaCutoff", 0);
  Draw();
  EXPECT_GT(Centre()[0], 20) << "without a cutoff nothing is discarded";
}

TEST_F(ShaderSwitchTest, TerrainLayersOfPureTintAndPicturedLayersBothDraw) {
  AddCamera();
  auto terrain = engine::Material::Create("Terrain");
  terrain->SetInt("layerCount", 1);
  // The tint is blue and the picture is green, so comparing these two channels tells which one the
  // layer shows, whatever the lighting does to the brightness.
  terrain->SetColorArray("baseColours", {{0, 0, 1, 1}});
  terrain->SetFloatArray("baseStartHeights", {0});
  terrain->SetFloatArray("baseBlends", {0});
  terrain->SetFloatArray("baseColourStrength", {0});
  terrain->SetFloatArray("baseTextureScales", {1});
  auto array = std::make_shared<engine::render::Texture>(1, 1, 1);
  array->array = true;
  array->Pixels() = {0, 255, 0, 255};
  terrain->SetTexture("baseTextures", array);
  // The box's middle lies halfway up the height range, well inside the one layer.
  terrain->SetFloat("minHeight", -10);
  terrain->SetFloat("maxHeight", 10);
  AddRenderer(engine::render::Shapes::Box(), terrain, {0, 0, 3});
  Draw();
  auto pictured = Centre();
  EXPECT_GT(pictured[1], pictured[2]) << "a layer of no tint shows its picture";

  terrain->SetFloat("_LayerTextures", 0);
  Draw();
  auto tinted = Centre();
  EXPECT_GT(tinted[2], tinted[1]) << "with pictures switched off the layer is its tint";
}

TEST_F(ShaderSwitchTest, RenderersThatComeAndGoInAnyOrderAreEachDrawnWhileEnabled) {
  AddCamera({0, 0, 0});
  auto box = engine::render::Shapes::Box(glm::vec3(0.05f));
  auto white = Unlit({1, 1, 1, 1});
  std::vector<engine::MeshRenderer*> all;
  for (int i = 0; i < 40; ++i) {
    // Eight columns from x = -0.35 to 0.35 keep the small boxes in view, so whether one is visible
    // depends on its active state alone. Five boxes share each position.
    all.push_back(&AddRenderer(box, white, {static_cast<float>(i % 8) * 0.1f - 0.35f, 0, 5}));
  }
  // A fixed seed repeats the same sequence on each run, so a failure in a given round can be
  // reproduced.
  std::mt19937 random(7);
  std::vector<bool> shown(all.size(), true);
  for (int round = 0; round < 6; ++round) {
    for (size_t i = 0; i < all.size(); ++i) {
      if (random() % 3 == 0) {
        // The states carry over from round to round, so renderers leave and rejoin the list in a
        // shifting order, with about a third of them switched each time.
        shown[i] = !shown[i];
        all[i]->GetObject().SetActive(shown[i]);
      }
    }
    // Enabling one twice, or disabling one that is off, changes nothing.
    all[3]->GetObject().SetActive(shown[3]);
    Draw();
    int expected = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      expected += shown[i] ? 1 : 0;
      EXPECT_EQ(all[i]->WasVisible(), shown[i]) << "renderer " << i << " in round " << round;
    }
    // The total catches what the loop above cannot: a renderer listed twice would still report
    // itself visible but would add an extra instance.
    EXPECT_EQ(renderer().Stats().instances, expected);
  }
}

}  // namespace
}  // namespace borl::test
