// A guardian's spikes: a warning grows on the ground where they will break out, and when its time is up the
// spikes burst from that spot and the object that announced them goes. Each peer makes its own, and each
// peer's spikes judge only its own player.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class EnemyAttackIndicator;
class EnemyProjectile;
class InventoryItem;

class GuardianSpikes : public engine::Component {
 public:
  // --- authored ---
  /// Carries an EnemyAttackIndicator.
  ObjectTemplate warningFx;
  /// The spikes themselves, with the damage volume.
  ObjectTemplate spikeAttack;
  /// Its projectile settings give the warning's time and size.
  const InventoryItem* attack = nullptr;
  /// What the spikes deal before the victim's armour; spikes shot as a mob projectile take the damage of the
  /// EnemyProjectile on the same object, scaled by the mob's strength, instead.
  int32_t damage = 0;
  engine::Ref<EnemyProjectile> projectile;

  engine::Ref<EnemyAttackIndicator> indicator;

  float TimeToImpact() const;

 protected:
  void OnCreate() override;

 private:
  void Burst();
};

}  // namespace borl
