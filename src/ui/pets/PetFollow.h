// The pet that follows one player in a match: the local player's body carries one that picks the stored pet,
// every other player's avatar one that takes its pet from the host's pet packet. The pet trails its owner,
// runs to catch up beyond a few metres and jumps to the owner when left far behind.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace borl {

class PetFollow : public engine::Component {
 public:
  /// The pet closes the gap once farther than this, and is put back on its owner beyond the far distance.
  static constexpr float kCatchUpDistance = 5;
  static constexpr float kFarDistance = 100;

  // --- authored ---
  /// On the local player's body; remote avatars never announce their pet.
  bool IsMainPlayer = false;

  // --- state ---
  engine::Ref<engine::Object> PetInstance;
  float speed = 0.5f;
  engine::Ref<engine::Animator> anim;

  /// Replaces the pet that follows this player with pet `id`; an id without a pet leaves none.
  void SwitchPet(int32_t id);

 protected:
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
