// The pet that follows one player in a match: the local player's body carries one that picks the stored pet,
// every other player's avatar one that takes its pet from the host's pet packet. The pet trails its owner,
// runs to catch up beyond a few metres and jumps to the owner when left far behind. Its label names the owner.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace engine::ui {
class WorldLabel;
}  // namespace engine::ui

namespace borl {

class PetFollow : public engine::Component {
 public:
  /// The pet closes the gap once farther than this, and is put back on its owner beyond the far distance.
  static constexpr float kCatchUpDistance = 5;
  static constexpr float kFarDistance = 100;
  /// A new pet appears this far along -x from its owner.
  static constexpr float kBeside = 2;

  // --- authored ---
  /// On the local player's body; remote avatars never announce their pet.
  bool IsMainPlayer = false;

  // --- state ---
  engine::Ref<engine::Object> PetInstance;
  float speed = 0.5f;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::WorldLabel> PetName;

  /// Replaces the pet that follows this player with pet `id`; an id without a pet leaves none. The local
  /// player tells the others, also when it takes a following pet off.
  void SwitchPet(int32_t id);

  /// The label over a pet: green over the local player's own, yellow over the others'.
  static std::string LabelText(bool own, const std::string& owner);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Makes the pet; returns the id to announce, or -1 when the others need not hear of it.
  int32_t Replace(int32_t id);
  void RefreshLabel();
  /// The host's avatar reaches the clients in the frame the match starts; its pet follows one frame later.
  engine::Routine AnnounceNextFrame(int32_t id);
};

}  // namespace borl
