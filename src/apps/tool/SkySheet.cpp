// The sky sheet: a small generated island in the sea, seen at several times of day and night. Each view is a
// snapshot with its own sun, moon, ambient light and fog, so the sky, the water and the island's light agree.
#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "apps/tool/ContactSheet.h"
#include "apps/tool/GallerySections.h"
#include "content/gallery/HeightField.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Object.h"

namespace borl::tool {

namespace {

using engine::Vec3;

constexpr int kCaption = 28;  // pixels
constexpr glm::ivec2 kTile{640, 360};
constexpr int kColumns = 3;

// The island: about 150 units across, its peak some 30 above the sea. Its shelf falls to the sea floor, and
// the floor on towards the edge of the ground, deep enough there that the water looks as deep as the open sea
// beyond it.
constexpr float kIslandRadius = 110.0f;
constexpr float kPeak = 32.0f;
constexpr float kShelf = -9.0f;
constexpr float kSeaFloor = -70.0f;
constexpr float kFieldSize = 520.0f;
// Past the ground, flat sea floor as far as the fog lets anyone see, a little below the ground's edge.
constexpr float kFloorSize = 4000.0f;
constexpr float kSpacing = 3.25f;  // 160 cells, eight tiles a side
constexpr int kTileCells = 20;
constexpr float kSeaSize = 6000.0f;
constexpr int kSeaCells = 150;
constexpr int kPines = 70;
constexpr int kRocks = 14;

float IslandHeight(float x, float z) {
  // Wider than deep, with a bay carved by the noise; the profile eases into a gentle beach near the water.
  float r = std::sqrt(x * x + z * z * 1.35f) / kIslandRadius;
  r += (engine::PerlinNoise(x / 70.0f + 3.1f, z / 70.0f - 1.7f) - 0.5f) * 0.35f;
  float t = std::clamp(r, 0.0f, 1.0f);
  float profile = 1.0f - t * t * (3.0f - 2.0f * t);
  float hills = (engine::PerlinNoise(x / 32.0f, z / 32.0f) - 0.5f) * 14.0f +
                (engine::PerlinNoise(x / 11.0f + 7.0f, z / 11.0f) - 0.5f) * 3.0f;
  float land = kShelf + profile * profile * (kPeak - kShelf) + hills * profile;
  float beyond = std::clamp((r - 1.0f) / 1.2f, 0.0f, 1.0f);
  return land + (kSeaFloor - kShelf) * beyond * (2.0f - beyond);
}

const content::GroundLayer kGround[] = {
    {"sand", kShelf, 1.0f},
    {"grass", 3.2f, 1.4f},
    {"stone", 27.0f, 5.0f},
};

/// Places a model on the ground at (x, z), turned and scaled a little at random, with its blob shadow.
void Place(engine::Object& parent, const char* model, float x, float z, float yaw, float scale, float shadow) {
  auto& thing = parent.AddChild(model);
  thing.transform().SetLocalPosition(Vec3(x, IslandHeight(x, z) - 0.2f, z));
  thing.transform().SetLocalRotation(engine::Euler(0, yaw, 0));
  thing.transform().SetLocalScale(Vec3(scale));
  engine::assets::AssetLibrary::Get().GetModel(model)->Build(thing);
  thing.AddChild("Shadow").Add<engine::Decal>().MakeBlobShadow(shadow);
}

/// Scatters pines over the grass and rocks over the grass and the hilltops, never on steep ground.
void Scatter(engine::Object& island) {
  std::minstd_rand random(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto flat = [](float x, float z) {
    float dx = IslandHeight(x + 1, z) - IslandHeight(x - 1, z);
    float dz = IslandHeight(x, z + 1) - IslandHeight(x, z - 1);
    return std::sqrt(dx * dx + dz * dz) < 1.6f;
  };
  int pines = 0, rocks = 0;
  for (int tries = 0; tries < 20000 && (pines < kPines || rocks < kRocks); ++tries) {
    float x = (unit(random) - 0.5f) * kIslandRadius * 2;
    float z = (unit(random) - 0.5f) * kIslandRadius * 2;
    float h = IslandHeight(x, z);
    float yaw = unit(random) * 360.0f;
    float size = 0.8f + unit(random) * 0.5f;
    if (!flat(x, z)) continue;
    // Pines gather where the noise says forest, so they stand in groves with clearings between.
    bool grove = engine::PerlinNoise(x / 40.0f + 11.0f, z / 40.0f) > 0.48f;
    if (pines < kPines && grove && h > 4.5f && h < 22.0f) {
      Place(island, "pine", x, z, yaw, size, 4.0f * size);
      ++pines;
    } else if (rocks < kRocks && h > 2.0f && unit(random) < 0.08f) {
      Place(island, "rock", x, z, yaw, size * 0.9f, 3.6f * size);
      ++rocks;
    }
  }
}

void BuildIsland() {
  auto& island = engine::Object::Create("Island");
  content::HeightField field{IslandHeight, glm::vec2(-kFieldSize / 2), static_cast<int>(kFieldSize / kSpacing),
                             kSpacing};
  auto ground = content::GroundMaterial(kGround, kSeaFloor, kPeak);
  content::BuildGround(island, field, kTileCells, ground);
  content::HeightField floor{[](float, float) { return kSeaFloor - 0.5f; }, glm::vec2(-kFloorSize / 2), 8,
                             kFloorSize / 8};
  content::BuildGround(engine::Object::Create("Sea floor"), floor, floor.cells, ground);
  Scatter(island);

  auto& sea = engine::Object::Create("Sea").Add<engine::MeshRenderer>();
  sea.mesh = engine::render::Shapes::Plane(kSeaSize, kSeaCells);
  auto water = engine::Material::Create("Water");
  // Long, low swells: the plane's vertices are far apart, and the facets carry the small waves.
  water->SetFloat("_WaveHeight", 0.12f);
  water->SetFloat("_WaveLength", 90.0f);
  // The beach is gentle, so a band of foam a unit deep would reach far up it.
  water->SetFloat("_FoamWidth", 0.45f);
  sea.SetMaterial(water);
}

/// A light in the sky: where it stands, in degrees (azimuth from +z towards +x), and how bright it is.
struct SkyLight {
  float elevation, azimuth;
  Vec3 color;
  float intensity;
};

/// How the world is lit at one moment of the day, and where the camera stands to see it.
struct Moment {
  const char* caption;
  SkyLight sun, moon;
  Vec3 ambientSky, ambientGround, fog;
  Vec3 eye, target;  // the same point: standing on the beach
};

const Vec3 kMoonlight{0.6f, 0.7f, 1.0f};
const Vec3 kNightSky{0.06f, 0.08f, 0.15f}, kNightGround{0.03f, 0.03f, 0.05f}, kNightFog{0.03f, 0.05f, 0.1f};

// clang-format off
const Moment kMoments[] = {
    // caption                     sun: elevation, azimuth, colour, intensity        moon
    {"morning, low sun",          {9, 18, {1.0f, 0.78f, 0.55f}, 0.9f},              {-40, 200, kMoonlight, 0},
     {0.34f, 0.38f, 0.48f}, {0.2f, 0.18f, 0.16f}, {0.72f, 0.74f, 0.8f},  {-25, 7, -150}, {0, 10, 0}},
    {"noon",                      {68, 200, {1.0f, 0.97f, 0.9f}, 0.95f},            {-60, 20, kMoonlight, 0},
     {0.38f, 0.44f, 0.56f}, {0.22f, 0.2f, 0.18f}, {0.62f, 0.78f, 0.9f},  {105, 40, -105}, {0, 2, 0}},
    {"afternoon, at the shore",   {38, 250, {1.0f, 0.94f, 0.84f}, 0.75f},           {-50, 70, kMoonlight, 0},
     {0.36f, 0.42f, 0.54f}, {0.22f, 0.2f, 0.18f}, {0.64f, 0.78f, 0.9f},  {0, 0, 0}, {0, 0, 0}},
    {"dusk",                      {1.5f, 290, {1.0f, 0.5f, 0.26f}, 0.75f},          {-20, 110, kMoonlight, 0.05f},
     {0.3f, 0.26f, 0.36f}, {0.16f, 0.13f, 0.14f}, {0.58f, 0.42f, 0.4f},  {125, 8, 30}, {0, 10, 0}},
    {"night, moon over the sea",  {-35, 300, {1, 1, 1}, 0},                         {24, 10, kMoonlight, 0.4f},
     kNightSky, kNightGround, kNightFog,                                  {-10, 9, -170}, {0, 28, 0}},
    {"night, stars",              {-40, 300, {1, 1, 1}, 0},                         {40, 150, kMoonlight, 0.4f},
     kNightSky, kNightGround, kNightFog,                                  {-85, 6, 147}, {-35, 48, 60}},
};
// clang-format on

Vec3 Towards(float elevation, float azimuth) {
  float e = glm::radians(elevation), a = glm::radians(azimuth);
  return {std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)};
}

/// Where the shore meets the sea along a direction from the island's middle.
Vec3 Shore(float azimuth) {
  Vec3 along = Towards(0, azimuth);
  float d = 0;
  while (d < kFieldSize / 2 && IslandHeight(along.x * d, along.z * d) > 0) d += 0.5f;
  return along * d;
}

}  // namespace

void DrawSkies(const std::filesystem::path& folder) {
  const int rows = (static_cast<int>(std::size(kMoments)) + kColumns - 1) / kColumns;
  ContactSheet sheet(kColumns, rows, kTile, kCaption);
  BuildIsland();
  auto& moon = engine::Object::Create("Moon").Add<engine::Light>();
  moon.type = engine::LightType::Moon;
  engine::Light& sun = sheet.Sun();
  auto& environment = engine::Renderer::Get().environment;
  environment.fogMode = engine::FogMode::Exponential;
  environment.fogDensity = 0.0022f;

  for (size_t i = 0; i < std::size(kMoments); ++i) {
    const Moment& m = kMoments[i];
    for (auto [light, sky] : {std::pair{&sun, m.sun}, std::pair{&moon, m.moon}}) {
      light->transform().SetRotation(engine::LookRotation(-Towards(sky.elevation, sky.azimuth)));
      light->color = sky.color;
      light->intensity = sky.intensity;
    }
    environment.ambientSky = m.ambientSky;
    environment.ambientGround = m.ambientGround;
    environment.fogColor = m.fog;

    Vec3 eye = m.eye, target = m.target;
    if (eye == target) {
      // Standing in the shallows, looking along the beach: the island on one side, the open sea on the other.
      constexpr float kAzimuth = 120;
      Vec3 shore = Shore(kAzimuth);
      Vec3 out = Towards(0, kAzimuth);
      Vec3 along = glm::cross(engine::kUp, out);
      eye = shore - along * 24.0f + out * 5.0f + Vec3(0, 3.5f, 0);
      target = shore + along * 20.0f - out * 4.0f + Vec3(0, 2.5f, 0);
    }
    auto& camera = engine::Object::Create("Camera").Add<engine::Camera>();
    camera.clear = engine::CameraClear::Sky;
    camera.farClip = 4000;
    camera.nearClip = 0.5f;
    camera.transform().SetPositionAndRotation(eye, engine::LookRotation(target - eye));
    sheet.Snapshot(static_cast<int>(i) % kColumns, static_cast<int>(i) / kColumns, camera, m.caption);
  }
  sheet.Save(folder / "skies.png");
}

}  // namespace borl::tool
