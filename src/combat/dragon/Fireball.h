// A dragon's fireball in flight, on every peer: it flies straight along the heading it was spawned with at its
// item's speed, tumbling as it goes, and at once marks the ground where it will land with a warning that grows
// until it strikes. Its impact comes from the projectile it rides on (EnemyProjectile).
#pragma once

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class InventoryItem;

class Fireball : public engine::Component {
 public:
  /// The model lies along its side: a quarter turn about its z axis stands it along the flight.
  static constexpr float kModelTurn = -90;
  /// The tumble: the spin it left its launcher with, given back as a push this many times as strong.
  static constexpr float kTumble = 2000;
  static constexpr float kMostSpin = 9999;
  /// How far ahead the ground is looked for, and the size of the warning there.
  static constexpr float kWarningRay = 5000;
  static constexpr float kWarningSize = 5;

  // --- authored ---
  const InventoryItem* fireball = nullptr;
  /// Carries an EnemyAttackIndicator; made with its own rotation.
  ObjectTemplate warningFx;
  engine::Ref<engine::Object> model;
  engine::LayerMask whatIsGround = engine::kAllLayers;

 protected:
  void OnStart() override;
};

}  // namespace borl
