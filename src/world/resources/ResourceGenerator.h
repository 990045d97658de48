// The resource scatter: trees, rocks, ores and pickups spread over a height band of the island by a density
// noise of their own. Each accepted map cell takes a jittered spot, drops a ray onto the ground and places a
// template chosen by weight, turned and scaled from the seeded sequence, with the next world-object id. The
// placed objects wait hidden in the chunk culler's lists, which show them when a player comes near.
//
// Every resource generator draws from a generator of the bare match seed, so they all begin with the same
// numbers and differ by their density noise (the seed plus an offset of their own) and settings.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/random/ConsistentRandom.h"
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/resources/WeightedPick.h"

namespace borl {

class DrawChunks;
class MapGenerator;
class NoiseData;

class ResourceGenerator : public engine::Component {
 public:
  enum class SpawnType : int32_t { Static = 0, Pickup = 1 };

  engine::Ref<DrawChunks> drawChunks;
  std::vector<WeightedSpawn> resourcePrefabs;
  float totalWeight = 0;
  engine::Ref<MapGenerator> mapGenerator;
  /// Step between scanned cells, in both directions.
  int32_t density = 1;
  /// Density noise below it never spawns.
  float spawnThreshold = 0.45f;
  /// Maps a uniform draw to a value that must beat the cell's share above the threshold.
  engine::Curve noiseDistribution;
  engine::Curve heightDistribution;  ///< not read
  std::vector<std::vector<engine::Ref<engine::Object>>> resources;
  std::optional<ConsistentRandom> randomGen;
  std::shared_ptr<NoiseData> noiseData;
  /// Largest turn about x, y and z, in degrees.
  glm::vec3 randomRotation{0.0f};
  /// Smallest and largest uniform scale.
  glm::vec2 randomScale{1.0f, 1.0f};
  /// Largest horizontal jitter, in world units.
  int32_t randPos = 12;
  int32_t totalResources = 0;
  /// -1 takes a generator offset from the registry; any other value is used as the offset.
  int32_t forceSeedOffset = -1;
  /// The band of island heights (0..1) that spawns; the defaults admit nothing.
  float minSpawnHeight = 0.4f;
  float maxSpawnHeight = 0.35f;
  int32_t width = 0;
  int32_t height = 0;
  bool useFalloffMap = true;
  /// Passes over the island repeat until this many are placed, 100 passes at most.
  int32_t minSpawnAmount = 10;
  SpawnType type = SpawnType::Static;
  float worldScale = 12;
  float topLeftX = 0;
  float topLeftZ = 0;

  void GenerateForest();
  /// Places a template chosen by weight at (x, y, z), hidden, with the next world-object id; empty when there
  /// is nothing to place.
  engine::Ref<engine::Object> SpawnTree(float x, float y, float z);
  /// One draw; entry 0 when rounding passes the last.
  std::optional<size_t> FindObjectToSpawn(const std::vector<WeightedSpawn>& entries, float total);

 protected:
  void OnStart() override;
};

}  // namespace borl
