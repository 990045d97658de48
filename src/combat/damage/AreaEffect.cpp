#include "combat/damage/AreaEffect.h"

#include "combat/damage/DamageTargets.h"
#include "combat/hit/Hitable.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"

namespace borl {

void AreaEffect::SetDamage(int32_t d) {
  damage = d;
  if (auto* trigger = GetObject().Get<engine::Collider>()) trigger->SetEnabled(true);
}

void AreaEffect::OnTriggerEnter(engine::Collider& other) {
  if (spent_) return;
  if (damage_targets::IsBuild(other)) return;
  auto* target = other.GetObject().Get<Hitable>();
  // The attacker's own body is never struck by its own lightning.
  if (target == nullptr || other.GetObject().Root().CompareTag(damage_targets::kLocalTag)) return;
  target->Hit(damage, 0, HitEffect::Electro, transform().Position(), WeaponHitType::Undefined);
  // One effect strikes one target; the component goes at the end of the frame.
  spent_ = true;
  Destroy();
}

}  // namespace borl
