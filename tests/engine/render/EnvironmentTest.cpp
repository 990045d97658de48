// The look of the world: light from the sun, moon and points, the graded sky by time of day, water lighter
// at the shore, blob shadows, grass.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Decal.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/RenderTest.h"
#include "engine/render/Texture.h"

namespace borl::test {
namespace {

using engine::Vec3;

int Brightness(const std::array<int, 4>& p) {
  return p[0] + p[1] + p[2];
}

class EnvironmentTest : public RenderTest {
 protected:
  engine::Light& AddLight(engine::LightType type, Vec3 euler, float intensity = 1.0f) {
    auto& light = engine::Object::Create("Light").Add<engine::Light>();
    light.type = type;
    light.transform().SetEulerAngles(euler);
    light.intensity = intensity;
    return light;
  }
  std::array<int, 4> At(engine::Camera& camera, Vec3 world) {
    Vec3 p = camera.WorldToScreenPoint(world);
    return Pixel(int(p.x), int(p.y));
  }
  static std::shared_ptr<engine::Material> Flat() {
    auto m = engine::Material::Create("Lit");
    m->SetFloat("_FaceVariation", 0);
    return m;
  }
};

TEST_F(EnvironmentTest, SunAndMoonLightTheFacesTurnedToThemAndPointLightsReachTheirRange) {
  auto& camera = AddCamera({0, 4, -4}, {0, -1, 1});
  renderer().environment.ambientSky = renderer().environment.ambientGround = Vec3(0.1f);
  auto& sun = AddLight(engine::LightType::Sun, {90, 0, 0});  // straight down
  auto& box = AddRenderer(engine::render::Shapes::Box({2, 2, 2}), Flat(), {0, 0, 0});
  Draw();
  int top = Brightness(At(camera, {0, 1, 0}));
  int side = Brightness(At(camera, {0, 0, -1}));
  EXPECT_GT(top, side + 150) << "the face under the sun is brighter";

  sun.intensity = 0;
  auto& moon = AddLight(engine::LightType::Moon, {0, 0, 0}, 0.8f);  // shining along +z onto the -z face
  Draw();
  EXPECT_GT(Brightness(At(camera, {0, 0, -1})), Brightness(At(camera, {0, 1, 0})) + 100);
  moon.intensity = 0;

  Draw();
  int dark = Brightness(At(camera, {0, 0, -1}));
  auto& lamp = engine::Object::Create("Lamp").Add<engine::Light>();
  lamp.transform().SetPosition({0, 0, -2.5f});
  lamp.range = 3;
  lamp.intensity = 2;
  Draw();
  EXPECT_GT(Brightness(At(camera, {0, 0, -1})), dark + 150);
  lamp.range = 1;  // no longer reaches the face
  Draw();
  EXPECT_NEAR(Brightness(At(camera, {0, 0, -1})), dark, 3);
  (void)box;
}

TEST_F(EnvironmentTest, TheSkyIsBlueByDayDarkByNightAndShowsTheSun) {
  auto& camera = AddCamera({0, 0, 0}, {0, 0.3f, 1});
  camera.clear = engine::CameraClear::Sky;
  auto& sun = AddLight(engine::LightType::Sun, {20, 0, 0});  // shining down along +z: the sun is behind
  Draw();
  auto day = Pixel(kWidth / 2, kHeight - 5);
  EXPECT_GT(day[2], day[0] + 40) << "a blue sky above";
  EXPECT_GT(day[2], 150);

  sun.transform().SetEulerAngles({-60, 0, 0});  // shining up: the sun is below the horizon
  Draw();
  auto night = Pixel(kWidth / 2, kHeight - 5);
  EXPECT_LT(Brightness(night), Brightness(day) / 3);

  // Facing the sun low over the horizon shows its disc.
  sun.transform().SetEulerAngles({10, 180, 0});  // shining along -z from a sun in front, slightly above
  Draw();
  Vec3 disc = camera.WorldToScreenPoint(-sun.transform().Forward() * 500.0f);
  auto p = Pixel(int(disc.x), int(disc.y));
  EXPECT_GT(Brightness(p), 700);
}

TEST_F(EnvironmentTest, WaterIsLighterWhereTheGroundBelowIsNear) {
  auto& camera = AddCamera({0, 10, -2}, {0, -1, 0.2f});
  AddLight(engine::LightType::Sun, {60, 0, 0});
  // Ground sloping from just under the surface on the left to deep on the right.
  auto& ground = AddRenderer(engine::render::Shapes::Plane(20, 8), Flat(), {0, -3.5f, 0});
  ground.transform().SetEulerAngles({0, 0, -20});
  auto water = engine::Material::Create("Water");
  water->SetFloat("_WaveHeight", 0);
  water->SetFloat("_FoamWidth", 0.01f);
  AddRenderer(engine::render::Shapes::Plane(40, 4), water, {0, 0, 0});
  Draw();
  int shallow = Brightness(At(camera, {-5, 0, 0}));  // ground about 1.7 below
  int deep = Brightness(At(camera, {5, 0, 0}));      // ground about 5.3 below
  EXPECT_GT(shallow, deep + 60);
}

TEST_F(EnvironmentTest, TheMoonLaysAPathOfLightOnTheWaterTowardsIt) {
  // Looking 20 degrees down at calm water, with the moon 20 degrees up ahead: its glint lies where the view
  // meets the water.
  auto& camera = AddCamera({0, 3, 0}, {0, -std::tan(glm::radians(20.0f)), 1});
  camera.clear = engine::CameraClear::Sky;
  AddLight(engine::LightType::Sun, {-60, 0, 0}, 0.0f);  // set, below the horizon
  auto& moon = AddLight(engine::LightType::Moon, {20, 180, 0}, 0.0f);
  auto water = engine::Material::Create("Water");
  water->SetFloat("_WaveHeight", 0);
  water->SetFloat("_FacetTilt", 0);
  AddRenderer(engine::render::Shapes::Plane(200, 8), water, {0, 0, 0});
  const Vec3 glint{0, 0, 3 / std::tan(glm::radians(20.0f))};
  const Vec3 aside{6, 0, 3 / std::tan(glm::radians(20.0f))};
  Draw();
  int dark = Brightness(At(camera, glint));
  moon.intensity = 0.4f;
  Draw();
  EXPECT_GT(Brightness(At(camera, glint)), dark + 150) << "the moon's path";
  EXPECT_LT(Brightness(At(camera, aside)), Brightness(At(camera, glint)) - 100) << "only towards the moon";
}

TEST_F(EnvironmentTest, ABlobShadowDarkensTheGroundUnderItOnly) {
  auto& camera = AddCamera({0, 6, -6}, {0, -1, 1});
  AddLight(engine::LightType::Sun, {90, 0, 0}, 0.3f);
  AddRenderer(engine::render::Shapes::Plane(40, 2), Flat(), {0, 0, 0});
  auto& blob = engine::Object::Create("Blob").Add<engine::Decal>();
  blob.MakeBlobShadow(3.0f, 0.6f);
  Draw();
  int under = Brightness(At(camera, {0, 0, 0}));
  int beside = Brightness(At(camera, {3, 0, 0}));
  EXPECT_LT(under, beside - 150);
  blob.drawDistance = 5;  // the camera is about 8.5 away
  Draw();
  EXPECT_NEAR(Brightness(At(camera, {0, 0, 0})), beside, 6);
  blob.drawDistance = 70;
  blob.GetObject().SetActive(false);
  Draw();
  EXPECT_NEAR(Brightness(At(camera, {0, 0, 0})), beside, 6);
}

TEST_F(EnvironmentTest, TerrainLayersFollowHeightAndCanComeFromATextureArray) {
  auto& camera = AddCamera({0, 5, -10}, {0, 0, 1});
  renderer().environment.ambientSky = renderer().environment.ambientGround = Vec3(1);
  auto terrain = engine::Material::Create("Terrain");
  terrain->SetInt("layerCount", 3);
  terrain->SetColorArray("baseColours", {{0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}});
  terrain->SetFloatArray("baseStartHeights", {0.0f, 0.3f, 0.6f});
  terrain->SetFloatArray("baseBlends", {0.0f, 0.0f, 0.0f});
  terrain->SetFloatArray("baseColourStrength", {1, 1, 0});
  terrain->SetFloatArray("baseTextureScales", {1, 1, 1});
  terrain->SetFloat("minHeight", 0);
  terrain->SetFloat("maxHeight", 10);
  terrain->SetFloat("_FaceVariation", 0);
  // Layer 2 takes its colour from slice 2 of the array: red.
  auto slices = std::make_shared<engine::render::Texture>(1, 1, 3);
  const uint8_t red[4] = {255, 0, 0, 255};
  slices->Write(0, 0, 1, 1, red, 2);
  terrain->SetTexture("baseTextures", slices);
  // A wall from height -4 to 10 in front of the camera: each layer's share of the range shows in its band.
  AddRenderer(engine::render::Shapes::Quad(14), terrain, {0, 3, 10});
  Draw();
  auto low = At(camera, {0, 1.5f, 10});
  auto middle = At(camera, {0, 4.5f, 10});
  auto high = At(camera, {0, 8.0f, 10});
  EXPECT_GT(low[2], 200);
  EXPECT_LT(low[0], 30);
  EXPECT_GT(middle[0], 200);
  EXPECT_GT(middle[1], 200);
  EXPECT_GT(high[0], 200) << "the layer's picture";
  EXPECT_LT(high[1], 30);
}

TEST_F(EnvironmentTest, GrassDrawsATuftPerPointInChunksWithinView) {
  auto& camera = AddCamera({0, 1, -3}, {0, -0.2f, 1});
  AddLight(engine::LightType::Sun, {60, 0, 0});
  auto points = std::make_shared<engine::render::Mesh>();
  auto add = [&](Vec3 p) {
    points->positions.push_back(p);
    points->normals.push_back({0, 1, 0});
    points->colors.push_back({1, 1, 1, 1});
    points->uvs.push_back({1.0f, 1.5f});
  };
  for (int i = 0; i < 50; ++i) add({float(i % 10) * 0.3f + 0.1f, 0, float(i / 10) * 0.3f + 1});  // in view
  for (int i = 0; i < 50; ++i) add({float(i % 10) * 0.3f, 0, -30.0f - float(i / 10)});           // behind
  auto& grass = engine::Object::Create("Grass").Add<engine::GrassRenderer>();
  grass.points = points;
  grass.chunkSize = 10;
  Draw();
  EXPECT_EQ(renderer().Stats().drawCalls, 1) << "the chunk behind the camera is skipped";
  auto tuft = At(camera, {1.5f, 0.5f, 1.6f});
  EXPECT_GT(tuft[1], tuft[0] + 30) << "green blades";
  grass.drawDistance = 1;
  Draw();
  EXPECT_EQ(renderer().Stats().drawCalls, 0) << "beyond the draw distance";
}

}  // namespace
}  // namespace borl::test
