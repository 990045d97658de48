/*
 * Supplies the values from which BuildIsland sets up the noise, relief, ground layers, tints and
 * sea. Each call that returns data builds it anew, so users that must see each other's changes
 * need the same pointer, as the atmosphere and the map generator do with the layers. Two
 * constants, the height multiplier and the sand's start, tie relief and water level together.
 */
#include "content/world/IslandSettings.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/math/Curve.h"
#include "world/map/NoiseData.h"
#include "world/map/TerrainData.h"
#include "world/terrain/TextureData.h"

namespace borl {
namespace {

constexpr float kHeightMultiplier = 120;
constexpr float kSandStart = 0.05f;  // of the height range: the sea at 6
// At 0.085 * 120 = 10.2, so sand covers the 4.2 units above the water.
constexpr float kGrassStart = 0.085f;

glm::vec4 Colour(const char* name) {
  return engine::assets::AssetLibrary::Get().GetPalette().Color(name);
}

}  // namespace

std::shared_ptr<NoiseData> IslandSettings::Noise() {
  auto noise = std::make_shared<NoiseData>();
  noise->noiseScale = 62;
  noise->octaves = 4;
  noise->persistance = 0.46f;
  noise->lacunarity = 2.1f;
  noise->blend = 0.55f;
  noise->blendStrength = 0.35f;
  return noise;
}

// The curve takes map height 0.15 to 0.05, equal to kSandStart, which puts the coast there; moving
// either alone shifts the shore against the scatter's height bands.
std::shared_ptr<TerrainData> IslandSettings::Terrain() {
  auto terrain = std::make_shared<TerrainData>();
  terrain->uniformScale = 1;
  terrain->useFalloff = true;
  terrain->heightMultiplier = kHeightMultiplier;
  // Flat sea floor, then about h - 0.1 up the beaches and lowlands, rising faster into the hills.
  terrain->heightCurve = engine::Curve({{0.0f, 0.0f, 0.0f, 0.0f},
                                        {0.1f, 0.004f, 0.4f, 0.4f},
                                        {0.15f, 0.05f, 1.0f, 1.0f},
                                        {0.4f, 0.28f, 0.95f, 0.95f},
                                        {0.7f, 0.62f, 1.4f, 1.4f},
                                        {1.0f, 1.0f, 1.1f, 1.1f}});
  return terrain;
}

std::shared_ptr<TextureData> IslandSettings::Layers() {
  using Type = TextureData::TerrainType;
  auto data = std::make_shared<TextureData>();
  data->layers = {
      {nullptr, Colour("seabed"), 1, 0.0f, 0.02f, 10, Type::Water},
      {nullptr, Colour("sand"), 1, kSandStart, 0.012f, 10, Type::Sand},
      {nullptr, Colour("grass"), 1, kGrassStart, 0.02f, 10, Type::Grass},
  };
  return data;
}

std::vector<glm::vec4> IslandSettings::GroundColours() {
  return {Colour("grass_fresh"), Colour("grass"), Colour("grass_warm")};
}

std::vector<glm::vec4> IslandSettings::GrassColours() {
  return {Colour("grass_blade_fresh"), Colour("grass_blade"), Colour("grass_blade_warm")};
}

std::vector<glm::vec4> IslandSettings::FogColours() {
  return {Colour("fog_cool"), Colour("fog"), Colour("fog_warm")};
}

// Follows both constants, whereas the lowest walkable height in Island.cpp is a separate fixed 3.
float IslandSettings::SeaLevel() {
  return kSandStart * kHeightMultiplier;
}

}  // namespace borl
