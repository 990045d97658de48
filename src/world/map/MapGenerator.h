// The match's terrain generator: the island's height map from the seed (octave noise with its domain warp,
// normalised, minus the island falloff), and from it the terrain mesh, its collision mesh and the terrain
// material's layers. The same noise routine with other settings and a seed plus offset gives the resource
// scatter its density noise. Every peer computes the map from the seed alone; nothing of it is sent.
//
// Maps are computed once for each set of settings and seed and then served again, since the scatter asks for
// the island's own map once for every resource generator.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/map/HeightMap.h"
#include "world/map/NoiseData.h"
#include "world/map/TerrainData.h"

namespace engine {
class Material;
}

namespace borl {

class MapDisplay;
class TextureData;

class MapGenerator : public engine::Component {
 public:
  enum class DrawMode : int32_t { NoiseMap = 0, Mesh = 1, FalloffMap = 2, ColorMap = 3 };

  static inline engine::Ref<MapGenerator> Instance;
  /// The seed of an authoring preview only.
  static constexpr int32_t seed = 105;
  /// Width and height of every map, in cells.
  static constexpr int32_t mapChunkSize = 241;
  /// World units per map cell horizontally.
  static constexpr int32_t worldScale = 12;

  DrawMode drawMode = DrawMode::Mesh;
  std::shared_ptr<TerrainData> terrainData;
  std::shared_ptr<NoiseData> noiseData;
  std::shared_ptr<TextureData> textureData;
  std::shared_ptr<engine::Material> terrainMaterial;
  int32_t levelOfDetail = 0;
  /// Computed on first use and kept.
  std::optional<HeightMap> falloffMap;
  engine::Ref<MapDisplay> display;
  /// The island of the running match; empty until GenerateMap.
  HeightMap heightMap;

  /// Builds the island's height map from `seed` and draws it by `drawMode`.
  void GenerateMap(int32_t seed);
  /// The island's height map of `seed`, with the falloff when the terrain settings ask for it.
  HeightMap GeneratePerlinNoiseMap(int32_t seed);
  /// A map of these noise settings; the falloff applies when both `useFalloffMap` and the terrain's falloff
  /// switch are set.
  HeightMap GeneratePerlinNoiseMap(const NoiseData& noise, int32_t seed, bool useFalloffMap);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  const TerrainData& Terrain() const;
  const HeightMap& FalloffMap();
  void ApplyLayers();
  void PushHeights();

  struct Computed {
    NoiseData settings;
    int32_t seed;
    bool falloff;
    HeightMap map;
  };
  std::vector<Computed> computed_;
};

}  // namespace borl
