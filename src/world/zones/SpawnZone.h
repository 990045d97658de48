// Spawn zones: places of the island that keep a small population alive around themselves while players are
// near (mobs in mob zones and camps, food in growable food zones). Zones are placed by seeded generators alike on
// every peer and numbered from the zone registry; what lives in them is the host's alone: its zones tick, choose
// positions and kinds with the unseeded generator, create the entities and announce them (packets 37 and 39), and
// show or hide them as players come and go (packet 38). Every other peer only replays what it receives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/random/ConsistentRandom.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/SharedObject.h"
#include "world/RaycastLayers.h"
#include "world/WorldTemplate.h"
#include "world/resources/WeightedPick.h"

namespace borl {

class InventoryItem;

class SpawnZone : public engine::Component, public SharedObject {
 public:
  /// The spawn ray starts this high and reaches this far down.
  static constexpr float kRayHeight = 200;
  static constexpr float kRayLength = 500;

  // --- authored ---
  /// Radius of spawn positions around the zone.
  float roamDistance = 30;
  /// A player nearer than this wakes the zone.
  float renderDistance = 150;
  /// Hide the entities when no player is near.
  bool despawn = true;
  int32_t entityCap = 3;
  /// Seconds before a lost entity is queued again; negative: never.
  float respawnTime = 60;
  /// Seconds between ticks.
  float updateRate = 2;
  engine::LayerMask whatIsGround = kDefaultRaycastLayers;

  // --- state ---
  /// The zone id: the key of the zone registry and of packets 37 to 39.
  int32_t id = -1;
  std::vector<engine::Ref<engine::Object>> entities;
  /// Entities owed to the zone: alive, queued or waiting for their respawn time.
  int32_t entityBuffer = 0;
  /// Entities to spawn at the next tick with a player near.
  int32_t entityQueue = 0;
  bool rendered = false;

  void SetId(int32_t value) override { id = value; }
  int32_t GetId() override { return id; }

  /// Host: creates one entity and announces it.
  virtual void ServerSpawnEntity() = 0;
  /// Creates entity `entityType` under `objectId` on this peer and adds it to the zone; none when it cannot.
  virtual engine::Object* LocalSpawnEntity(glm::vec3 position, int32_t entityType, int32_t objectId,
                                           int32_t zoneId) = 0;

  /// One tick: host only, and only while the match is being played.
  void SlowUpdate();
  void QueueEntity() { ++entityQueue; }
  /// A spot on the ground within `roamDistance`, or the zero vector when the ray finds none.
  glm::vec3 FindRandomPos() const;
  /// Shows or hides every live entity.
  void ToggleEntities(bool show);

 protected:
  void OnStart() override;

 private:
  bool PlayerNear() const;
};

/// A zone that grows food pickups: berries, mushrooms and the like, by weight.
class GrowableFoodZone : public SpawnZone {
 public:
  /// Builds the loose pickup of `item` into a new object.
  using PickupTemplate = std::function<void(engine::Object&, const InventoryItem&)>;

  std::vector<const InventoryItem*> spawnItems;
  /// Weights aligned with `spawnItems`.
  std::vector<float> spawnChance;
  float totalWeight = 0;
  PickupTemplate pickupPrefab;

  void ServerSpawnEntity() override;
  /// The unseeded weighted pick; the item id of entry 0 when none qualifies, -1 for an empty list.
  int32_t FindItemToSpawn() const;
  engine::Object* LocalSpawnEntity(glm::vec3 position, int32_t entityId, int32_t objectId, int32_t zoneId) override;
};

/// The part of every zone generator that does not depend on the entity kind: the seeded placement of the zones.
class ZoneScatter : public engine::Component {
 public:
  // --- authored ---
  ObjectTemplate spawnZone;
  /// Share of the map's half-width used.
  float worldEdgeBuffer = 0.6f;
  /// Tries; after the run, the number of zones placed.
  int32_t nZones = 50;
  engine::LayerMask whatIsTerrain = kDefaultRaycastLayers;
  /// Added to the match seed; each generator has its own, so none takes a registry offset.
  int32_t seedOffset = 1000;
  /// World units per map cell; multiplied by `worldEdgeBuffer` at start.
  float worldScale = 12;

  // --- state ---
  int32_t mapChunkSize = 0;
  std::unique_ptr<ConsistentRandom> randomGen;
  std::vector<engine::Ref<SpawnZone>> zones;
  /// Hit points, by try index.
  std::vector<glm::vec3> shrines;
  float totalWeight = 0;

  /// Register the placed zones.
  virtual void AddEntitiesToZone() = 0;
  /// A placed zone; returns the zone to keep.
  virtual SpawnZone& ProcessZone(SpawnZone& zone) = 0;

 protected:
  void OnStart() override;
  /// The sum of the entity weights.
  virtual float WeightSum() const = 0;
};

/// A zone generator for entities of kind T, chosen by weight.
template <class T>
class SpawnZoneGenerator : public ZoneScatter {
 public:
  std::vector<T> entities;
  /// Aligned with `entities`.
  std::vector<float> weights;

  /// The weighted pick with `randomGen` (one draw); entry 0 when none qualifies, none for an empty list.
  std::optional<T> FindObjectToSpawn(const std::vector<T>& kinds, float total);

 protected:
  float WeightSum() const override;
};

/// Scatters growable food zones over the grass.
class PickupZoneGenerator : public SpawnZoneGenerator<const InventoryItem*> {
 public:
  SpawnZone& ProcessZone(SpawnZone& zone) override;
  void AddEntitiesToZone() override;
};

template <class T>
std::optional<T> SpawnZoneGenerator<T>::FindObjectToSpawn(const std::vector<T>& kinds, float total) {
  std::optional<size_t> pick = WeightedPick(kinds, total, *randomGen, [this, &kinds](const T& kind) {
    auto index = static_cast<size_t>(&kind - kinds.data());
    return index < weights.size() ? weights[index] : 0.0f;
  });
  if (!pick) return std::nullopt;
  return kinds[*pick];
}

template <class T>
float SpawnZoneGenerator<T>::WeightSum() const {
  float total = 0;
  for (float w : weights) total += w;
  return total;
}

}  // namespace borl
