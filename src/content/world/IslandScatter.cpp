#include "content/world/IslandScatter.h"

#include <memory>
#include <utility>

#include "content/world/ResourceTemplates.h"
#include "engine/math/Curve.h"
#include "engine/scene/Object.h"
#include "world/culling/DrawChunks.h"
#include "world/map/MapGenerator.h"
#include "world/map/NoiseData.h"
#include "world/resources/ResourceGenerator.h"

namespace borl {
namespace {

struct Weighted {
  const char* kind;
  float weight;
};

// Heights are of the island's map (0..1, before the height curve): the coast lies near 0.15, the beaches up to
// about 0.19, forests from 0.25, bare peaks above 0.85.
struct Scatter {
  const char* name;
  std::vector<Weighted> kinds;
  float minHeight, maxHeight;
  float threshold;     // density noise below it stays empty
  float acceptMiddle;  // the acceptance curve's value at 0.5: lower is sparser
  int density;         // cells between candidates
  int minAmount;
  float noiseScale;    // of the density noise
  glm::vec3 rotation;  // largest turn, degrees
  glm::vec2 scale;
  int jitter;
  float drawDistance;
};

const std::vector<Scatter>& Scatters() {
  static const std::vector<Scatter> table = {
      {"Forest", {{"Pine", 6}, {"Birch", 1}}, 0.3f, 0.8f, 0.42f, 0.55f, 1, 200, 18, {4, 180, 4}, {0.8f, 1.3f}, 6, 480},
      {"Woods", {{"Oak", 3}, {"Birch", 1}}, 0.2f, 0.45f, 0.5f, 0.35f, 1, 100, 24, {3, 180, 3}, {0.8f, 1.25f}, 6, 480},
      {"Palms", {{"Palm", 1}}, 0.155f, 0.2f, 0.35f, 0.5f, 1, 30, 10, {2, 180, 2}, {0.85f, 1.2f}, 5, 480},
      {"Bushes", {{"Bush", 1}}, 0.19f, 0.65f, 0.5f, 0.35f, 2, 60, 9, {0, 180, 0}, {0.7f, 1.3f}, 10, 480},
      {"Rocks", {{"Rock", 1}}, 0.18f, 0.95f, 0.55f, 0.22f, 2, 60, 14, {8, 180, 8}, {0.6f, 1.6f}, 10, 480},
      {"Ores",
       {{"Iron Rock", 5}, {"Silver Rock", 3}, {"Adamantite Rock", 1.5f}, {"Zelkium Rock", 0.6f}},
       0.3f,
       0.95f,
       0.6f,
       0.2f,
       2,
       60,
       11,
       {6, 180, 6},
       {0.8f, 1.2f},
       10,
       480},
      {"Pickups",
       {{"Rock Pickup", 3}, {"Flint Pickup", 2}},
       0.16f,
       0.6f,
       0.45f,
       0.3f,
       2,
       80,
       8,
       {0, 180, 0},
       {0.9f, 1.15f},
       10,
       480},
      // A few powerup containers on open ground, far apart.
      {"Crates", {{"Powerup Crate", 1}}, 0.18f, 0.5f, 0.45f, 0.08f, 8, 6, 6, {0, 180, 0}, {1, 1}, 4, 480},
  };
  return table;
}

}  // namespace

std::vector<engine::Ref<engine::Object>> MakeIslandScatter(MapGenerator& maps, engine::Object& parent) {
  std::vector<engine::Ref<engine::Object>> made;
  for (const Scatter& s : Scatters()) {
    auto& object = parent.AddChild(s.name);
    object.SetActive(false);
    auto& gen = object.Add<ResourceGenerator>();
    auto& chunks = object.Add<DrawChunks>();
    chunks.resourceGen = gen;
    chunks.drawDistance = s.drawDistance;
    gen.drawChunks = chunks;
    gen.mapGenerator = maps;
    for (const Weighted& w : s.kinds) gen.resourcePrefabs.push_back({ResourceTemplate(w.kind), w.weight});
    gen.minSpawnHeight = s.minHeight;
    gen.maxSpawnHeight = s.maxHeight;
    gen.spawnThreshold = s.threshold;
    gen.density = s.density;
    gen.minSpawnAmount = s.minAmount;
    gen.randomRotation = s.rotation;
    gen.randomScale = s.scale;
    gen.randPos = s.jitter;
    // Two straight pieces through (0.5, middle): plain arithmetic, so every peer gets the same curve.
    float low = s.acceptMiddle / 0.5f;
    float high = (1.0f - s.acceptMiddle) / 0.5f;
    gen.noiseDistribution = engine::Curve({{0, 0, low, low}, {0.5f, s.acceptMiddle, low, high}, {1, 1, high, high}});
    auto noise = std::make_shared<NoiseData>();
    noise->noiseScale = s.noiseScale;
    noise->octaves = 2;
    noise->persistance = 0.5f;
    noise->lacunarity = 2;
    gen.noiseData = noise;
    made.emplace_back(object);
  }
  return made;
}

}  // namespace borl
