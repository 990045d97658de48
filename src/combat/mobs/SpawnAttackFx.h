// The attack clips' hand in the world: at the frame a blow lands, the clip's "SpawnFx" event spawns a fresh
// damage volume (entry n of `attackFx`) at `spawnPos`, scaled by the mob's strength (its hitboxes, its blasts and
// the spikes that are still to break out). The wind-up before that frame is the time a player has to step away.
// It sits on the object that carries the mob's animator.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class Mob;

class SpawnAttackFx : public engine::Component {
 public:
  // --- authored ---
  std::vector<ObjectTemplate> attackFx;
  /// Where the volume appears, facing the way the mob faces.
  engine::Ref<engine::Object> spawnPos;

  engine::Ref<Mob> m;

  /// The clip event: spawns entry `n`; an entry outside the list spawns nothing.
  void SpawnFx(int n);

 protected:
  void OnCreate() override;
};

}  // namespace borl
