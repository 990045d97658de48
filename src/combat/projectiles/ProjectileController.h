// The match's spawner of projectiles: it builds an item's projectile from the template of the item's `prefab`
// name, flies the mobs' item shots on every peer, and shows the arrows that other players shoot. One per match
// scene.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class Arrow;
class EnemyProjectile;
class InventoryItem;

class ProjectileController : public engine::Component {
 public:
  static inline engine::Ref<ProjectileController> Instance;

  // --- authored ---
  /// The projectile templates by the `prefab` name of their items.
  std::map<std::string, ObjectTemplate, std::less<>> prefabs;

 private:
  std::map<std::string, float, std::less<>> masses_;

 public:
  /// A new arrow of item `arrow` at `position`, not yet pushed; none when the item names no known template or the
  /// template makes no arrow.
  Arrow* SpawnArrow(const InventoryItem& arrow, glm::vec3 position, glm::quat rotation);
  /// One mob shot of item `itemId` on this peer: pushed by `direction` x `force` x the item's projectile speed,
  /// it never touches mob `mobObjectId` and hurts as hard as that mob's strength makes it (as a mob of strength 1
  /// when the mob is gone here). An unknown item, or one that is no projectile, spawns nothing.
  EnemyProjectile* SpawnMobProjectile(glm::vec3 spawnPos, glm::vec3 direction, float force, int32_t itemId,
                                      int32_t mobObjectId);
  /// The mass of the body that item `item`'s template builds; 1 when it builds none.
  float TemplateMass(const InventoryItem& item);
  /// Another player's arrow: a harmless copy, pushed by `direction` x `force`, that never touches its shooter.
  void SpawnProjectileFromPlayer(glm::vec3 spawnPos, glm::vec3 direction, float force, int32_t arrowId,
                                 int32_t fromPlayer);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
