// A woodman camp: placed by the camp spawner, it builds itself around its middle with the spawner's generator,
// alike on every peer: the zone of its dwellers (who never come back once dead), the chief's chest that turns
// the camp against whoever opens it, huts with chests, fireplaces, barrels, logs, log piles, rock piles and
// houses. Each object stands on the ground within the camp's radius, its up axis along the ground's normal.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "core/random/ConsistentRandom.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/RaycastLayers.h"
#include "world/WorldTemplate.h"

namespace borl {

class MobType;
class MobZone;
class StructureSpawner;

class GenerateCamp : public engine::Component {
 public:
  static constexpr const char* kCampTag = "Camp";
  /// Objects are looked for from this high above the camp, this far down, with a sphere of this radius.
  static constexpr float kSearchHeight = 200;
  static constexpr float kSearchLength = 400;
  static constexpr float kSearchRadius = 1;

  // --- authored ---
  /// The dwellers' type; none spawns nobody.
  const MobType* mobType = nullptr;
  float campRadius = 80;
  /// Range of the zone's dweller cap, the maximum excluded.
  int32_t min = 6;
  int32_t max = 10;
  engine::LayerMask whatIsGround = kDefaultRaycastLayers;
  /// What hides a player from a dormant dweller's eyes.
  engine::LayerMask whatIsGroundAndObject = engine::kAllLayers;
  ObjectTemplate chiefChest, hut, barrel, log, logPile, rockPile, fireplace;
  engine::Ref<StructureSpawner> houseSpawner;

  // --- state ---
  engine::Ref<MobZone> zone;
  bool rolesAssigned = false;
  /// The generator given to MakeCamp; the camp spawner's, not owned, and alive as long as that spawner.
  ConsistentRandom* rand = nullptr;

  /// Builds the camp: its zone, then its objects.
  void MakeCamp(ConsistentRandom& random);
  void GenerateZone(ConsistentRandom& random);
  void GenerateStructures(ConsistentRandom& random);
  /// Up to `amount` objects of `prefab` (three draws a try); a missing template draws nothing.
  std::vector<engine::Ref<engine::Object>> SpawnObjects(const ObjectTemplate& prefab, int32_t amount,
                                                        ConsistentRandom& random);
  /// Up to `amount` houses picked by weight from `houses` (one draw, then three for the place, a try).
  std::vector<engine::Ref<engine::Object>> SpawnObjects(StructureSpawner& houses, int32_t amount,
                                                        ConsistentRandom& random);
  /// A spot within the camp's radius on ground that is neither another camp object nor water; none otherwise.
  std::optional<engine::RaycastHit> FindPos(ConsistentRandom& random) const;
  /// A unit vector from three draws.
  static glm::vec3 RandomSpherePos(ConsistentRandom& random);
  /// Once per camp, with the camp's generator: the first n live dwellers of the zone (n drawn in [1, `min`))
  /// draw their roles, then every dweller is dressed for its kind. A woodman already draws its own role when it
  /// starts, so the match does not call this as well.
  void AssignRoles();
};

}  // namespace borl
