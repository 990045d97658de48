// The body of a flying mob: it walks the navigation mesh like any other, but its agent carries it high, and while
// it hunts it keeps a steady height over the ground beneath its prey, so it dips into hollows and climbs over
// rises after the player rather than after its own shadow.
#pragma once

#include "combat/mobs/Mob.h"
#include "engine/physics/Layers.h"

namespace borl {

class MobFlying : public Mob {
 public:
  static constexpr float kDefaultHeight = 5.6f;
  /// Share of the height difference flown per second.
  static constexpr float kClimbRate = 0.3f;
  static constexpr float kGroundRay = 5000;

  // --- authored ---
  /// Units above the ground under the target's origin at which it hovers.
  float defaultHeight = kDefaultHeight;
  engine::LayerMask whatIsGround = engine::kAllLayers;

  void ExtraUpdate() override;
};

}  // namespace borl
