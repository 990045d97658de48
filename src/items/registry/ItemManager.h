// The item registry of a match: it numbers the item and powerup definitions of the process's tables when the
// match scene creates it, so that every peer agrees on the ids that packets, saved games and chest records
// carry, and it answers the lookups by id and by name. It also keeps the world pickups (items and powerups lying
// on the island) under their pickup ids, and the counter of those ids, which only the host draws and which runs
// on across matches of one process. Every peer spawns a pickup under the id that the host's packet carries.
//
// The definitions belong to the tables and are never changed here: whatever lands in a cell is a copy
// (InventoryItem::Of).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/random/ConsistentRandom.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class InventoryItem;
class ItemTable;
class LootDrop;
class PowerupTable;
struct Powerup;

class ItemManager : public engine::Component {
 public:
  static inline engine::Ref<ItemManager> Instance;
  /// The next world pickup id.
  static inline int32_t currentId = 0;

  /// Item id to definition.
  std::map<int32_t, const InventoryItem*> allItems;
  /// Powerup id to definition.
  std::map<int32_t, const Powerup*> allPowerups;
  /// Powerup key name to id.
  std::map<std::string, int32_t, std::less<>> stringToPowerupId;
  /// The tier draws of GetRandomPowerup; seeded from the clock, since only the host draws.
  ConsistentRandom random;
  /// The loot tables by id, numbered after the powerups.
  std::vector<const LootDrop*> dropTables;

  // --- world pickups ---
  /// The pickup template: an Item, a rigid body and a trigger on the pickup layer. Required before any drop.
  std::function<void(engine::Object&)> dropItem;
  /// Pickup id to pickup object, on every peer.
  std::map<int32_t, engine::Ref<engine::Object>> list;
  /// A world-space label; when `attatchDebug` is set every new pickup shows its id with it.
  std::function<void(engine::Object&)> debug;
  bool attatchDebug = false;
  /// The force of a throw from the bag, in the direction the thrower faces.
  static constexpr float kThrowForce = 700;

  /// Numbers these tables in place of the process's own; for a registry made over other tables. Call before
  /// the component is created.
  void UseTables(const ItemTable& items, const PowerupTable& powerups);

  /// Returns `currentId`, then counts it up.
  static int32_t GetNextId();

  /// The first definition, in id order, whose name is exactly `name`; none when no definition has it.
  const InventoryItem* GetItemByName(std::string_view name) const;
  /// The definition of an id; none for an unknown id, as a peer may send one.
  const InventoryItem* GetItem(int32_t id) const;
  const Powerup* GetPowerup(int32_t id) const;
  /// A powerup of a tier drawn by the weights of white, blue and orange, uniform within the tier. Throws
  /// std::invalid_argument when no weight is positive or the drawn tier is empty.
  const Powerup& GetRandomPowerup(float whiteWeight, float blueWeight, float orangeWeight);
  /// The tier that a draw `r` in [0, 1) picks by those weights: 0 white, 1 blue, 2 orange.
  static int PickTier(double r, float whiteWeight, float blueWeight, float orangeWeight);

  /// A stack thrown by player `fromClient` from its avatar's place, forwards and a little up. Throws
  /// std::out_of_range for an unknown item.
  engine::Object& DropItem(int32_t fromClient, int32_t itemId, int32_t amount, int32_t objectID);
  /// A stack lying at `position`. Throws std::out_of_range for an unknown item.
  engine::Object& DropItemAtPosition(int32_t itemId, int32_t amount, engine::Vec3 position, int32_t objectID);
  /// A powerup floating above the ground under `position`. Throws std::out_of_range for an unknown powerup.
  engine::Object& DropPowerupAtPosition(int32_t powerupId, engine::Vec3 position, int32_t objectID);
  /// A pickup holding an empty stack, not placed; what the resource drop packet asks for.
  void DropResource(int32_t fromClient, int32_t dropTableId, int32_t droppedObjectID);
  /// Destroys the pickup registered under `objectID` and forgets it.
  bool PickupItem(int32_t objectID);
  /// The pickup object of an id; none when it is not (or no longer) registered.
  engine::Object* FindPickup(int32_t objectID) const;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  engine::Object& SpawnPickup(int32_t objectID);

  const ItemTable* items_ = nullptr;
  const PowerupTable* powerups_ = nullptr;
};

}  // namespace borl
