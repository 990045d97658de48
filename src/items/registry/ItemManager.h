// The item registry of a match: it numbers the item and powerup definitions of the process's tables when the
// match scene creates it, so that every peer agrees on the ids that packets, saved games and chest records
// carry, and it answers the lookups by id and by name. It also holds the counter of world pickup ids (dropped
// items and powerups), which only the host draws and which runs on across matches of one process.
//
// The definitions belong to the tables and are never changed here: whatever lands in a cell is a copy
// (InventoryItem::Of).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/random/ConsistentRandom.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class InventoryItem;
class ItemTable;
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

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  const ItemTable* items_ = nullptr;
  const PowerupTable* powerups_ = nullptr;
};

}  // namespace borl
