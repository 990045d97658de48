/*
 * Produces the height map for a seed and shows it in the chosen draw mode. GenerateMap gets the
 * map from the noise, less the falloff mask where that applies, stores it and passes it to the
 * display as a texture or a mesh. Finished maps are kept by noise settings, seed and falloff, so a
 * repeated request costs a copy and not a new computation. The material receives its layers and
 * height range on creation and again with each generated map.
 */
#include "world/map/MapGenerator.h"

#include <stdexcept>

#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/scene/Runtime.h"
#include "world/map/FalloffGenerator.h"
#include "world/map/Noise.h"
#include "world/terrain/MapDisplay.h"
#include "world/terrain/MeshGenerator.h"
#include "world/terrain/TextureData.h"
#include "world/terrain/TextureGenerator.h"

namespace borl {
namespace {

// Must compare every setting that is passed to the noise generator; one left out would let a map
// made with other settings be returned.
bool SameSettings(const NoiseData& a, const NoiseData& b) {
  return a.noiseScale == b.noiseScale && a.octaves == b.octaves && a.persistance == b.persistance &&
         a.lacunarity == b.lacunarity && a.blend == b.blend && a.blendStrength == b.blendStrength &&
         a.offset == b.offset;
}

}  // namespace

void MapGenerator::OnCreate() {
  Instance = this;
  // The terrain material is ready before the first map is generated.
  ApplyLayers();
  PushHeights();
}

// Skips quietly when a part is absent, unlike Terrain(), which throws.
void MapGenerator::PushHeights() {
  if (textureData && terrainMaterial && terrainData) {
    textureData->UpdateMeshHeights(*terrainMaterial, terrainData->minHeight(), terrainData->maxHeight());
  }
}

void MapGenerator::ApplyLayers() {
  if (textureData && terrainMaterial) textureData->ApplyToMaterial(*terrainMaterial);
}

void MapGenerator::GenerateMap(int32_t mapSeed) {
  heightMap = GeneratePerlinNoiseMap(mapSeed);
  PushHeights();
  // Looked up anew for each map. Without a display the height map is still generated and stored,
  // and only the drawing is left out.
  display = GetObject().GetRuntime().FindFirst<MapDisplay>();
  switch (drawMode) {
    case DrawMode::NoiseMap:
      if (display) display->DrawTexture(TextureGenerator::TextureFromHeightMap(heightMap));
      break;
    case DrawMode::Mesh:
      if (display) {
        display->DrawMesh(MeshGenerator::GenerateTerrainMesh(heightMap, Terrain().heightMultiplier,
                                                             Terrain().heightCurve, levelOfDetail));
      }
      break;
    case DrawMode::FalloffMap:
      if (display) {
        display->DrawTexture(
            TextureGenerator::TextureFromHeightMap(FalloffGenerator::GenerateFalloffMap(mapChunkSize)));
      }
      break;
    case DrawMode::ColorMap:
      if (display && textureData) {
        display->DrawTexture(TextureGenerator::ColorTextureFromHeightMap(heightMap, *textureData));
      }
      break;
  }
  ApplyLayers();
  PushHeights();
}

void MapGenerator::OnDestroy(engine::DestroyReason /*reason*/) {
  // Clears the shared reference only if it still points here, so a generator that has since taken
  // over stays registered.
  if (Instance.TryGet() == this) Instance.Reset();
}

const TerrainData& MapGenerator::Terrain() const {
  if (!terrainData) throw std::logic_error("the map generator has no terrain settings");
  return *terrainData;
}

// Built at the first request and then reused, since the mask depends on the size alone and not on
// the seed.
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
      // A hit leaves the same state behind as a fresh computation: the mask exists and the seed is
      // reported, although the noise generator is not run.
      if (useFalloffMap) FalloffMap();
      Noise::ReportSeed(mapSeed);
      // The caller receives a copy, so changing it does not alter the kept map.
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
        // A height of 0.6 under a mask of 0.2 becomes 0.4; 0.3 under 0.8 would be negative and is
        // held at 0. Both maps have the side mapChunkSize, so one pair of indices fits both.
        for (int x = 0; x < map.Width(); ++x) map(x, y) = engine::Clamp(map(x, y) - mask(x, y), 0.0f, 1.0f);
      }
    }
  }
  // Stored after the mask is applied, with the effective falloff and not the requested one, so a
  // request that the terrain overrules shares the entry of the plain map.
  computed_.push_back({noise, mapSeed, falloff, map});
  return map;
}

}  // namespace borl
