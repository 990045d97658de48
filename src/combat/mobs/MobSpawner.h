// The table of mob types of a match, and the one way a mob comes into being: from a type id, at a place, under a
// mob id. Every peer builds the same table from the same authored list, so type ids agree; the host spawns and
// announces (host packet 30), and the other peers spawn the same mob when the packet arrives.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class MobSpawner : public engine::Component {
 public:
  static inline engine::Ref<MobSpawner> Instance;

  // --- authored ---
  /// Every mob type, in the order of the mob table.
  std::vector<MobType> mobsInspector;

  /// The run-time table; a type's id is its index here.
  std::vector<MobType> allMobs;

  void FillList();
  /// The type of id `mobType`, or none for an id outside the table.
  const MobType* TypeOf(int32_t mobType) const;
  /// Creates and registers one mob on this peer. An unknown type, or an id registered already, creates nothing
  /// and returns none.
  Mob* SpawnMob(glm::vec3 pos, int32_t mobType, int32_t mobId, float multiplier, float bossMultiplier,
                Mob::BossType bossType, int32_t guardianType);
  /// Host: spawns here, then announces to every other peer.
  Mob* ServerSpawnNewMob(int32_t mobId, int32_t mobType, glm::vec3 pos, float multiplier, float bossMultiplier,
                         Mob::BossType bossType, int32_t guardianType);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
