// Fillers of authored spots inside structure, cave and camp templates: resources on some of their spots, powerup
// containers on some of theirs, and loot chests on some of theirs. They always draw from the generator of the spawner
// that places the template, so their numbers are part of that spawner's sequence; every spot pick, rotation and
// template choice is one draw, in the order below, and each placement takes the next world-object id.
#pragma once

#include <cstdint>
#include <vector>

#include "core/random/ConsistentRandom.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/resources/WeightedPick.h"

namespace borl {

class LootDrop;

class SpawnResourcesInLocations : public engine::Component {
 public:
  struct WeightedTables {
    ObjectTemplate resource;
    float weight = 1;
  };

  std::vector<engine::Ref<engine::Object>> positions;
  std::vector<WeightedTables> lootTables;
  /// Fewer than the number of spots: a template never fills every spot.
  int32_t minResources = 0;
  /// Each resource turned at random about every axis; otherwise it takes its spot's rotation.
  bool randomRotation = true;
  float totalWeight = 0;

  /// Places between minResources and positions - 1 resources on distinct spots. Throws std::invalid_argument
  /// for a template without spots or with minResources not below their number.
  void SetResources(ConsistentRandom& rand);
  std::optional<size_t> FindResource(const std::vector<WeightedTables>& entries, float total, ConsistentRandom& rand);
};

class SpawnPowerupsInLocations : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> positions;
  std::vector<WeightedSpawn> powerupChests;

  /// Places between 1 and every spot's worth of free powerup containers on distinct spots. Throws
  /// std::invalid_argument for a template without spots.
  void SetChests(ConsistentRandom& rand);
  std::optional<size_t> FindObjectToSpawn(const std::vector<WeightedSpawn>& entries, float total,
                                          ConsistentRandom& rand);
};

class SpawnChestsInLocations : public engine::Component {
 public:
  struct WeightedTables {
    const LootDrop* table = nullptr;
    float weight = 1;
  };

  std::vector<engine::Ref<engine::Object>> positions;
  std::vector<WeightedTables> lootTables;
  /// The loot chest placed on a spot; the first chest on it or its children is filed and filled.
  ObjectTemplate chest;
  float totalWeight = 0;

  /// Places between 1 and every spot's worth of chests on distinct spots, each under the chest registry's next
  /// id and filled from a table rolled with `rand`. Throws std::invalid_argument for a template without spots.
  void SetChests(ConsistentRandom& rand);
  std::optional<size_t> FindLootTable(const std::vector<WeightedTables>& entries, float total, ConsistentRandom& rand);
};

}  // namespace borl
