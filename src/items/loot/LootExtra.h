// The host's drops: the loot of a destroyed resource, of a slain mob and of a boss, stacked one above the other
// over the source and announced to every client. Every roll here happens on the host, inside the handler of the
// packet that destroyed the source.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rotation.h"
#include "items/registry/InventoryItem.h"

namespace engine {
class Object;
}

namespace borl {

class LootDrop;

class LootExtra {
 public:
  /// A boss's powerup comes from the blue or orange tier.
  static constexpr float kBossBlue = 0.8f;
  static constexpr float kBossOrange = 0.2f;
  /// A buffed mob's loot grows by this factor.
  static constexpr float kBuffMultiplier = 1.25f;

  /// The loot of a resource that player `fromClient` destroyed: its table rolled and scaled by that player's loot
  /// multiplier, or, for a table with `dropOne`, one of the resource's own `dropItem`. Nothing without a table.
  static void CheckDrop(int32_t fromClient, const LootDrop* dropTable, const InventoryItem* dropItem,
                        engine::Object& resource);
  /// The loot of a mob slain by player `fromClient`; rare drops are told to everybody in the chat, coins count
  /// towards the player's gold.
  static void DropMobLoot(engine::Object& dropTransform, const LootDrop* lootTable, int32_t fromClient,
                          float buffMultiplier);
  /// One blue or orange powerup at a slain boss's place.
  static void BossLoot(engine::Vec3 dropPos);
  /// A ground point on a circle about `center`, raised by 1.5.
  static engine::Vec3 RandomCircle(engine::Vec3 center, float radius, float angle);

  /// Spawns the stacks one above the other from `base` and announces each with its new pickup id.
  static void DropStacked(engine::Vec3 base, const std::vector<InventoryItem>& items);
  /// Where drops of `source` start: the centre of its first collider's bounds, else its position.
  static engine::Vec3 DropBase(engine::Object& source);
  /// The height of an item's pickup model.
  static float PickupHeight(const InventoryItem& item);
  /// The loot multiplier of the host's record of a player; 1 without one.
  static float LootMultiplier(int32_t fromClient);
  /// amount x multiplier, truncated, never above the item's stack maximum.
  static int32_t ScaledAmount(const InventoryItem& item, float multiplier);
};

}  // namespace borl
