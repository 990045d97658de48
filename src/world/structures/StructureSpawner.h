// The seeded spawners that scatter the island's structures over open grass: plain structures, structures holding
// chests and powerup containers, woodman camps, caves, guardian shrines and the rare figure. Each acts once, when
// its object starts during the activation waves, seeds its own generator with the match seed plus a generator
// offset from the registry, and draws world-object ids for what it places in placement order, so every peer
// places the same structures under the same ids.
//
// One try draws two doubles for a point of the island's middle share, casts a ray straight down onto the terrain
// and accepts grass (and, except for the two structure spawners, ground no steeper than 15 degrees). The spawners
// differ in how many tries they make and in what they do to a placed structure (`Process`).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/random/ConsistentRandom.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/RaycastLayers.h"
#include "world/resources/WeightedPick.h"

namespace engine {
struct RaycastHit;
}

namespace borl {

/// What the six spawners share: the authored entries and the placement of one try.
class SeededSpawner : public engine::Component {
 public:
  using WeightedSpawn = borl::WeightedSpawn;
  /// Steepest accepted ground of the spawners with a slope limit, degrees from the world's up.
  static constexpr float kMaxSlope = 15;
  /// The placement ray starts this high and reaches this far down.
  static constexpr float kRayHeight = 200;
  static constexpr float kRayLength = 500;

  // --- authored ---
  std::vector<WeightedSpawn> structurePrefabs;
  /// Share of the map's half-width in which positions are drawn.
  float worldEdgeBuffer = 0.6f;
  engine::LayerMask whatIsTerrain = kDefaultRaycastLayers;
  /// Placed structures get no id and are not registered.
  bool dontAddToResourceManager = false;
  /// World units per map cell; multiplied by `worldEdgeBuffer` at start.
  float worldScale = 12;

  // --- state ---
  int32_t mapChunkSize = 0;
  std::unique_ptr<ConsistentRandom> randomGen;
  /// What was placed, in order.
  std::vector<engine::Ref<engine::Object>> structures;
  /// Hit points of the placements.
  std::vector<glm::vec3> shrines;
  float totalWeight = 0;

  /// The weighted pick with the spawner's own generator (one draw).
  std::optional<size_t> FindObjectToSpawn(const std::vector<WeightedSpawn>& entries, float total);

 protected:
  enum class TryResult { Miss, Rejected, Placed };

  void OnStart() override;
  /// The number of points `shrines` holds.
  virtual int32_t PointCount() const = 0;
  /// Makes the tries.
  virtual void Run() = 0;
  /// Called right after a placement, with the hit that placed it.
  virtual void Process(engine::Object& /*structure*/, const engine::RaycastHit& /*hit*/) {}
  /// Seeds `randomGen`; the camp spawner spends a second offset.
  virtual void Seed();
  virtual bool SlopeLimited() const { return true; }

  /// One try; an accepted hit places a structure, its point stored at `pointIndex`.
  TryResult Try(size_t pointIndex);
  /// Registers `structures` in placement order, unless registration is switched off.
  void Register();

  /// Placements of the loop spawners so far; a pick that made nothing counts too.
  int32_t placed_ = 0;
};

/// Exactly `nShrines` tries, any slope.
class StructureSpawner : public SeededSpawner {
 public:
  int32_t nShrines = 50;

  void CalculateWeight();

 protected:
  int32_t PointCount() const override { return nShrines; }
  void Run() override;
  bool SlopeLimited() const override { return false; }
};

/// A structure spawner whose structures stand along the ground's normal and fill their chest and powerup spots.
class StructureSpawnerWithChests : public StructureSpawner {
 protected:
  void Process(engine::Object& structure, const engine::RaycastHit& hit) override;
};

/// The loop of the camps, caves and the figure: up to `maxCaves`, at least `minCaves` while tries remain.
class LoopSpawner : public SeededSpawner {
 public:
  int32_t maxCaves = 50;
  int32_t minCaves = 3;

 protected:
  int32_t PointCount() const override { return maxCaves; }
  void Run() override;
};

class GenerateCamp;

/// Woodman camps: each placed camp builds itself around its middle with this spawner's generator.
class CampSpawner : public LoopSpawner {
 public:
  /// The camp houses, weighted; authored on an inactive object.
  engine::Ref<StructureSpawner> houses;
  /// Seeded with its own offset; nothing draws from it.
  static inline std::unique_ptr<ConsistentRandom> woodmanRandomGen;

 protected:
  void Seed() override;
  void Process(engine::Object& structure, const engine::RaycastHit& hit) override;
};

/// Caves: turned about the up axis by a drawn yaw, tinted and filled.
class CaveSpawner : public LoopSpawner {
 protected:
  void Process(engine::Object& structure, const engine::RaycastHit& hit) override;
};

/// The figure: stands along the ground's normal.
class GrubbinSpawner : public LoopSpawner {
 protected:
  void Process(engine::Object& structure, const engine::RaycastHit& hit) override;
};

/// Guardian shrines, typed 1, 2, 3 ... in placement order; five are expected.
class GuardianSpawner : public SeededSpawner {
 public:
  static constexpr int32_t kGuardianCount = 5;

  int32_t maxCaves = 50;
  int32_t minCaves = 3;  ///< not read: the guardian loop has no minimum
  /// The next guardian type.
  int32_t type = 1;
  int32_t maxTypes = 5;  ///< not read

 protected:
  int32_t PointCount() const override { return maxCaves; }
  void Run() override;
  void Process(engine::Object& structure, const engine::RaycastHit& hit) override;
};

}  // namespace borl
