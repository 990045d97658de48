// A player's body as it falls at death, for the local player and for every other player alike: the castaway
// model comes apart into limbs thrown away from the blow, and wears what the player wore and held at that
// moment. The camera of a local death follows its chest.
#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class TestRagdoll;

class PlayerRagdoll : public engine::Component {
 public:
  static constexpr int kArmorSlots = 4;

  // --- authored ---
  engine::Ref<TestRagdoll> ragdoll;
  /// The armour anchors by slot: helmet, torso, legs, feet.
  std::array<engine::Ref<engine::Object>, kArmorSlots> armor;
  /// What a worn piece covers (the hat under the helmet), by slot; may be empty.
  std::array<engine::Ref<engine::Object>, kArmorSlots> coveredBy;
  /// The right hand's holder of the item model.
  engine::Ref<engine::Object> weapon;

  /// Comes apart, thrown along -dir, dressed as player `id` was: the local player's held item and armour, or
  /// what another player's avatar showed. An id without a player leaves it bare.
  void SetRagdoll(int32_t id, glm::vec3 dir);
  /// Shows item `itemId` in the hand; -1 empties it.
  void WeaponInHand(int32_t itemId);
  /// Puts item `itemId` on slot `armorSlot`; -1 takes it off. A slot outside 0-3 changes nothing.
  void SetArmor(int32_t armorSlot, int32_t itemId);
  /// The object the camera of a local death follows: the first child taken three times from the root.
  engine::Object* CameraTarget();
};

}  // namespace borl
