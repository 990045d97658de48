// The chest registry of a match: every chest by its id, the cell updates of the chest road, the opening state
// and who holds each chest open (so that the host can release what a leaving player held), the drop of a
// destroyed chest's contents on the host, and the chests' part of the saved game.
//
// Generated loot chests take their ids from 10000 on in world-generation order, alike on every peer; storage
// builds and chests of structures take the world-object id of their object.
#pragma once

#include <cstdint>
#include <map>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class Chest;
struct PlayerData;

class ChestManager : public engine::Component {
 public:
  static inline engine::Ref<ChestManager> Instance;
  /// Nobody holds the chest.
  static constexpr int32_t kNoUser = -1;

  std::map<int32_t, engine::Ref<Chest>> chests;
  /// The next id of a generated loot chest.
  int32_t chestId = 0;
  /// Host: the slot that holds each open chest.
  std::map<int32_t, int32_t> users;

  /// Files `c` under `id`. Throws std::logic_error when the id is filed already.
  void AddChest(Chest& c, int32_t id);
  int32_t GetNextId();
  Chest* FindChest(int32_t chestId) const;
  void UseChest(int32_t chestId, bool inUse);
  bool IsChestOpen(int32_t chestId) const;
  /// Locks a cell while this peer's change travels to the host.
  void SendChestUpdate(int32_t chestId, int32_t cellId);
  /// A cell becomes a fresh stack of item `itemId` with `amount`, or empty for -1, and is unlocked. Throws
  /// std::out_of_range for an unknown chest, cell or item.
  void UpdateChest(int32_t chestId, int32_t cellId, int32_t itemId, int32_t amount);
  /// Whether an update names a filed chest, one of its cells, and either an empty cell (-1 with amount 0) or a
  /// known item with an amount above 0.
  bool IsValidUpdate(int32_t chestId, int32_t cellId, int32_t itemId, int32_t amount) const;
  /// A destroyed chest: unfiled, its object gone and out of the world-object registry, its window closed on this
  /// peer, and on the host its contents dropped.
  void RemoveChest(int32_t chestId);
  /// Host: drops every occupied cell stacked above the chest.
  void DropChest(Chest& chest);
  /// Host: closes every chest that `slot` holds open; a leaving player keeps none locked.
  void ReleaseChestsOf(int32_t slot);
  void SaveChest(PlayerData& playerData) const;
  void ReadChest(const PlayerData& playerData);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
