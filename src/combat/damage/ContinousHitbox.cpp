/*
 * Resets a damage volume every resetTime seconds, first after one full interval, using the volume
 * on its own object when none is authored.
 */
#include "combat/damage/ContinousHitbox.h"

#include "combat/damage/HitboxDamage.h"

namespace borl {

void ContinousHitbox::OnStart() {
  if (!hitbox) hitbox = GetObject().Get<HitboxDamage>();
  InvokeRepeating(&ContinousHitbox::ResetHitbox, resetTime, resetTime);
}

void ContinousHitbox::ResetHitbox() {
  if (auto* volume = hitbox.TryGet()) volume->Reset();
}

}  // namespace borl
