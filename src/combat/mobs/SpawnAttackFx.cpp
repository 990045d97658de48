#include "combat/mobs/SpawnAttackFx.h"

#include "combat/damage/HitboxDamage.h"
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
  for (auto* damage : fx.GetAllInChildren<HitboxDamage>(true)) {
    damage->baseDamage = static_cast<int32_t>(strength * static_cast<float>(damage->baseDamage));
    if (m) damage->owner = m->GetObject();
  }
}

}  // namespace borl
