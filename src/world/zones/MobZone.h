// Mob zones: spawn zones that keep a few mobs of one type at a fixed place of the island, in the grassland
// zones of the world generation and in every woodman camp. The host spawns each mob under a fresh mob id and
// announces it with packet 37; every peer makes the same mob under the same id. Zone mobs keep out of the night's
// mob cap ("DontCount"); hostile ones start dormant until they notice a player.
#pragma once

#include <cstdint>

#include "engine/physics/Layers.h"
#include "world/zones/SpawnZone.h"

namespace borl {

class MobType;

class MobZone : public SpawnZone {
 public:
  static constexpr const char* kDontCountTag = "DontCount";
  static constexpr const char* kWoodmanType = "Woodman";

  const MobType* mobType = nullptr;
  /// What hides a player from a dormant mob's eyes.
  engine::LayerMask whatIsGroundAndObject = engine::kAllLayers;

  void ServerSpawnEntity() override;
  engine::Object* LocalSpawnEntity(glm::vec3 position, int32_t mobType, int32_t mobId, int32_t zoneId) override;
};

/// Scatters mob zones over the grass, each with a mob type picked by weight from the generator's seeded draws.
class MobZoneGenerator : public SpawnZoneGenerator<const MobType*> {
 public:
  SpawnZone& ProcessZone(SpawnZone& zone) override;
  void AddEntitiesToZone() override;
};

}  // namespace borl
