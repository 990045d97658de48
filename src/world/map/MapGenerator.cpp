#include "world/map/MapGenerator.h"

#include <stdexcept>

#include "engine/math/Scalar.h"
#include "world/map/FalloffGenerator.h"
#include "world/map/Noise.h"

namespace borl {
namespace {

bool SameSettings(const NoiseData& a, const NoiseData& b) {
  return a.noiseScale == b.noiseScale && a.octaves == b.octaves && a.persistance == b.persistance &&
         a.lacunarity == b.lacunarity && a.blend == b.blend && a.blendStrength == b.blendStrength &&
         a.offset == b.offset;
}

}  // namespace

void MapGenerator::OnCreate() {
  Instance = this;
}

void MapGenerator::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

const TerrainData& MapGenerator::Terrain() const {
  if (!terrainData) throw std::logic_error("the map generator has no terrain settings");
  return *terrainData;
}

const HeightMap& MapGenerator::FalloffMap() {
  if (!falloffMap) falloffMap = FalloffGenerator::GenerateFalloffMap(mapChunkSize);
  return *falloffMap;
}

HeightMap MapGenerator::GeneratePerlinNoiseMap(int32_t mapSeed) {
  if (!noiseData) throw std::logic_error("the map generator has no noise settings");
  return GeneratePerlinNoiseMap(*noiseData, mapSeed, Terrain().useFalloff);
}

HeightMap MapGenerator::GeneratePerlinNoiseMap(const NoiseData& noise, int32_t mapSeed, bool useFalloffMap) {
  const TerrainData& terrain = Terrain();
  // The falloff applies only where both switches are set: the argument asks for it, the terrain allows it.
  bool falloff = useFalloffMap && terrain.useFalloff;
  for (const Computed& c : computed_) {
    if (c.seed == mapSeed && c.falloff == falloff && SameSettings(c.settings, noise)) {
      if (useFalloffMap) FalloffMap();
      Noise::ReportSeed(mapSeed);
      return c.map;
    }
  }
  HeightMap map =
      Noise::GenerateNoiseMap(mapChunkSize, mapChunkSize, mapSeed, noise.noiseScale, noise.octaves, noise.persistance,
                              noise.lacunarity, noise.blend, noise.blendStrength, noise.offset);
  if (useFalloffMap) {
    const HeightMap& mask = FalloffMap();
    if (falloff) {
      for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) map(x, y) = engine::Clamp(map(x, y) - mask(x, y), 0.0f, 1.0f);
      }
    }
  }
  computed_.push_back({noise, mapSeed, falloff, map});
  return map;
}

}  // namespace borl
