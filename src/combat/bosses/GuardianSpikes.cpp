/*
 * Announces an attack with a ground indicator and schedules the burst for the same delay, so
 * warning and spikes share one clock. The burst spawns the spikes at the indicator's position,
 * writes the damage into their volumes and destroys this object.
 */
#include "combat/bosses/GuardianSpikes.h"

#include "combat/bosses/EnemyAttackIndicator.h"
#include "combat/damage/HitboxDamage.h"
#include "combat/projectiles/EnemyProjectile.h"
#include "engine/scene/Object.h"
#include "items/registry/BowComponent.h"
#include "items/registry/InventoryItem.h"

namespace borl {

float GuardianSpikes::TimeToImpact() const {
  // Without settings the delay is zero, so the burst is scheduled with no warning time.
  return attack != nullptr && attack->bowComponent ? attack->bowComponent->timeToImpact : 0;
}

void GuardianSpikes::OnCreate() {
  if (auto* shot = GetObject().Get<EnemyProjectile>()) projectile = *shot;
  if (warningFx) {
    engine::Object& warning = engine::Object::Instantiate(warningFx, transform().Position());
    if (auto* found = warning.Get<EnemyAttackIndicator>()) {
      indicator = *found;
      float size = attack != nullptr && attack->bowComponent ? attack->bowComponent->attackSize : 0;
      found->SetWarning(TimeToImpact(), size);
    }
  }
  Invoke(&GuardianSpikes::Burst, TimeToImpact());
}

void GuardianSpikes::Burst() {
  // The warning has settled on the ground; the spikes break out there.
  glm::vec3 at = indicator ? indicator->transform().Position() : transform().Position();
  if (spikeAttack) {
    engine::Object& spikes = engine::Object::Instantiate(spikeAttack, at);
    // Read at burst time, so damage given to the projectile after OnCreate still counts.
    int32_t dealt = projectile ? projectile->damage : damage;
    for (auto* hitbox : spikes.GetAllInChildren<HitboxDamage>(true)) hitbox->baseDamage = dealt;
  }
  GetObject().Destroy();
}

}  // namespace borl
