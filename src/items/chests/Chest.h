// A chest: a world object with a fixed number of item cells that any player can open, one at a time. The host
// owns the truth (it grants the opening and applies and echoes every cell change); every peer keeps its own copy
// of the cells. Loot chests of the generated island are filled alike on every peer from the match's seed
// (StartChest, ShipChest); storage builds start empty. The processing stations are chests too and override
// UpdateCraftables, which runs after every cell change.
//
// ChestInteract is the chest's interactable: it asks the host to open the chest (the chest road), and its label
// says whether another player is using it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/random/ConsistentRandom.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Interactable.h"
#include "items/registry/InventoryItem.h"
#include "player/panel/OtherInput.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace borl {

class LootDrop;

class Chest : public engine::Component {
 public:
  static constexpr int32_t kDefaultSize = 21;
  /// An empty cell.
  using Cell = std::optional<InventoryItem>;

  std::vector<Cell> cells;
  int32_t chestSize = kDefaultSize;
  bool inUse = false;
  /// A cell change of this peer is on its way to the host.
  std::vector<bool> locked;
  engine::Ref<engine::Animator> animator;
  int32_t id = 0;

  /// Sets the animator's "Use" and the in-use flag.
  void Use(bool b);
  bool IsUsed() const { return inUse; }
  /// Fills the chest from `items` on every peer alike: each item goes into a free cell drawn from `rand`, one
  /// draw per item; items beyond the free cells are left out.
  void InitChest(std::vector<InventoryItem> items, ConsistentRandom& rand);
  /// After every cell change; stations start or stop processing here.
  virtual void UpdateCraftables() {}
  /// Creates the cells and their locks when they are not there yet.
  void EnsureCells();
  bool ValidCell(int32_t cellId) const { return cellId >= 0 && static_cast<size_t>(cellId) < cells.size(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
};

class ChestInteract : public engine::Component, public Interactable {
 public:
  static constexpr float kCooldownTime = 0.5f;
  static constexpr const char* kInUseText = "\n<size=10>(其他玩家正在使用)</size>";
  static constexpr const char* kOpenText = "\n<size=10>(点击“互动”按钮打开)</size>";

  OtherInput::CraftingState state = OtherInput::CraftingState::Chest;
  engine::Ref<Chest> chest;
  float cooldownTime = kCooldownTime;
  bool ready = true;

  void Interact() override;
  void LocalExecute() override {}
  void AllExecute() override {}
  void ServerExecute(int32_t fromClient) override;
  void RemoveObject() override {}
  std::string GetName() override;
  bool IsStarted() override { return false; }
  void GetReady() { ready = true; }
  /// On the host, after it granted an opening.
  virtual void WhenOpened() {}

 protected:
  void OnCreate() override;
};

/// The chief's chest of a woodman camp: the first opening turns the camp against the players.
class ChiefChestInteract : public ChestInteract {
 public:
  bool alreadyOpened = false;
  int32_t mobZoneId = 0;

  void WhenOpened() override;
};

/// The opening and closing sounds of a chest.
class ChestSfx : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audio;
  std::string open = "chest_open";
  std::string close = "inventory_close";

  void OpenChest();
  void CloseChest();

 protected:
  void OnCreate() override;
};

/// A generated loot chest: rolls its table on the match's seed, alike on every peer.
class StartChest : public engine::Component {
 public:
  const LootDrop* loot = nullptr;

 protected:
  void OnStart() override;
};

/// The wrecked ship's chest: its authored items, each a single piece, spread by the match's seed.
class ShipChest : public engine::Component {
 public:
  std::vector<const InventoryItem*> spawnLoot;

 protected:
  void OnStart() override;
};

}  // namespace borl
