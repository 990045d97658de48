/*
 * Turns an animation event into a damaging object: the event's number picks a template, the copy
 * is built at the spawn transform, and its damage values are multiplied by the strength of the mob
 * found in OnCreate. Without a mob the authored damage stands and no owner is set.
 */
#include "combat/mobs/SpawnAttackFx.h"

#include "combat/bosses/GuardianSpikes.h"
#include "combat/damage/HitboxDamage.h"
#include "combat/damage/ImpactDamage.h"
#include "combat/mobs/Mob.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"

namespace borl {

void SpawnAttackFx::OnCreate() {
  m = GetObject().GetInParent<Mob>();
  OnMessage("SpawnFx", &SpawnAttackFx::SpawnFx);
}

void SpawnAttackFx::SpawnFx(int n) {
  if (n < 0 || static_cast<size_t>(n) >= attackFx.size() || !attackFx[static_cast<size_t>(n)]) {
    engine::log::Error("{}: no attack effect {}", GetObject().Name(), n);
    return;
  }
  engine::Transform& at = spawnPos ? spawnPos->transform() : transform();
  engine::Object& fx = engine::Object::Instantiate(attackFx[static_cast<size_t>(n)], at.Position(), at.Rotation());
  float strength = m ? m->multiplier : 1;
  // The cast drops the fraction: base 15 at strength 1.5 gives 22.5 and is stored as 22.
  auto scaled = [strength](int32_t base) { return static_cast<int32_t>(strength * static_cast<float>(base)); };
  for (auto* damage : fx.GetAllInChildren<HitboxDamage>(true)) {
    damage->baseDamage = scaled(damage->baseDamage);
    if (m) damage->owner = m->GetObject();
  }
  for (auto* blast : fx.GetAllInChildren<ImpactDamage>(true)) {
    blast->baseDamage = scaled(blast->baseDamage);
    if (m) blast->owner = m->GetObject();
  }
  // Spikes make their damage volume only when they break out; they carry the damage it will get until then.
  for (auto* spikes : fx.GetAllInChildren<GuardianSpikes>(true)) spikes->damage = scaled(spikes->damage);
}

}  // namespace borl
