// One repair point of the wrecked ship: a hull hole, the hold, the mast and sail, the ladder, the gem socket, the
// rudder or the engine. A player holding its materials asks the host, and every peer then shows it repaired,
// either by swapping in a repaired object or by re-dressing this one. Its amounts grow with the players present
// when it first becomes active, unless it is marked to stay as authored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"
#include "items/registry/InventoryItem.h"
#include "world/WorldTemplate.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace borl {

class RepairInteract : public engine::Component, public Interactable, public SharedObject {
 public:
  enum class RepairType : int32_t {
    Hole = 0,
    Crate = 1,
    Sail = 2,
    Stairs = 3,
    Gems = 4,
    Wheel = 5,
    Engine = 6,
    Count = 7
  };

  static constexpr const char* kMissingMaterials = "修复材料不足！";
  static constexpr float kToastSeconds = 3;
  /// The amounts grow by this share for each connected player, up to twice the authored amount.
  static constexpr float kPerPlayer = 0.15f;
  static constexpr float kMostFactor = 2;

  // --- authored ---
  std::string showName;
  RepairType repairType = RepairType::Hole;
  /// True: the repaired look is `fixedObject`, which replaces this object; false: this object is re-dressed.
  bool replace = true;
  engine::Ref<engine::Object> fixedObject;
  /// Played where the repair happens.
  ObjectTemplate repairFx;
  engine::Ref<engine::MeshRenderer> render;
  std::shared_ptr<engine::Material> fixedMaterial;
  std::vector<engine::Ref<engine::Object>> toActive;
  std::vector<engine::Ref<engine::Object>> toInactive;
  /// The materials, and the base amount of each in the same order; at creation the amounts become the scaled ones.
  std::vector<CraftRequirement> requirements;
  std::vector<int32_t> amounts;
  bool dontIncreaseWithPlayers = false;

  // --- state ---
  int32_t id = 0;
  /// Left out of this match by the boat's draw.
  bool isDestroy = false;
  /// Repaired on this peer; the component itself goes at the end of the frame.
  bool repaired = false;

  /// The factor on the authored amounts with `players` connected.
  static float AmountFactor(int32_t players, bool dontIncrease);

  void Interact() override;
  void LocalExecute() override;
  void AllExecute() override;
  void ServerExecute(int32_t /*fromClient*/) override {}
  void RemoveObject() override {}
  std::string GetName() override;
  bool IsStarted() override { return false; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }

 protected:
  void OnCreate() override;
};

}  // namespace borl
