// The dragon's place in the match, on the object that carries its animator: it marks the one dragon there is (packet 57
// finds its body through it), brings in the final theme when it appears, beats its wings to the flight clip, and roars
// when it falls. Only a kill ends the match: the host then declares the players' victory and tells every peer. A dragon
// removed any other way, with the scene when a player leaves or by the mob registry, ends nothing.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class HitableMob;
class RandomSfx;

class Dragon : public engine::Component {
 public:
  static inline engine::Ref<Dragon> Instance;

  // --- authored ---
  engine::Ref<RandomSfx> wingFlap;
  /// Spawned where it falls, pointing up.
  ObjectTemplate roar;

  engine::Ref<HitableMob> hitable;

  /// The flight clip's event: a wing beat, at once.
  void PlayWingFlap();
  /// Whether this dragon has been killed: its hit points ran out.
  bool Killed() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
