/*
 * Multiplies the factors that PowerupInventory's getters return into one damage factor, and spawns
 * the effects that go with a hit. GetDamageMultiplier makes the draws and reads the timed attack
 * factor, then hands them to Roll; GetMaxMultiplier builds a similar product with the spread and
 * the critical hit fixed at their best. Without an inventory the powerup factors are neutral, so a
 * result comes back either way.
 */
#include "items/powerups/PowerupCalculations.h"

#include "combat/damage/AreaEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/powerups/PowerupInventory.h"
#include "player/panel/InputCancasRoot.h"

namespace borl {
namespace {

// Without a powerup inventory (a test world) hits crit this often, as with no powerups at all.
constexpr float kBaseCritChance = 0.1f;

}  // namespace

PowerupCalculations::DamageResult PowerupCalculations::GetDamageMultiplier(bool falling, float speedWhileShooting) {
  auto& random = engine::Random::Global();
  // Drawn into locals first: the order in which call arguments are evaluated is unspecified, so
  // drawing inside the call could swap the two.
  float r = random.Value();
  float spread = random.Value();
  using Status = InputCancasRoot::StatusType;
  float attackStatus = InputCancasRoot::GetStatus(Status::Attack) ? InputCancasRoot::GetStatusNum(Status::Attack) : 1;
  return Roll(PowerupInventory::Instance.TryGet(), falling, speedWhileShooting, r, spread, attackStatus);
}

PowerupCalculations::DamageResult PowerupCalculations::Roll(const PowerupInventory* powerups, bool falling,
                                                            float speedWhileShooting, float r, float spread,
                                                            float attackStatus) {
  // The arguments fix only the spread and the critical roll. With an inventory, the sniper and
  // lightning getters make draws of their own, so equal arguments can still give different
  // results.
  DamageResult result;
  float c = powerups ? powerups->GetCritChance() : kBaseCritChance;
  auto [low, high] = randomDamageRange;
  float base = low + (high - low) * spread;
  float s = powerups ? powerups->GetStrengthMultiplier() : 1;
  float sn = powerups ? powerups->GetSniperScopeMultiplier() : 1;
  // The wings count only while falling; otherwise the factor stays 1, which also keeps
  // `result.falling` false below.
  float w = falling && powerups ? powerups->GetFallWingsMultiplier() : 1;
  float e = powerups ? powerups->GetEnforcerMultiplier(nullptr, speedWhileShooting) : 1;
  result.lifesteal = powerups ? powerups->GetLifestealMultiplier() : 0;
  result.hammerMultiplier = powerups ? powerups->GetLightningMultiplier() : -1;
  result.crit = r < c;
  // For example, spread 0.5 gives a base of 0.4 + 0.8 x 0.5 = 0.8; with strength 1.2 and a
  // critical hit that becomes 0.8 x 1.2 x 2 = 1.92 before the other factors.
  float m = base * s;
  if (result.crit) m *= 2;
  m = m * sn * (w * e);
  m *= attackStatus;
  result.damageMultiplier = m;
  result.sniped = sn > 1;
  result.falling = w > 1;
  return result;
}

PowerupCalculations::DamageResult PowerupCalculations::GetMaxMultiplier() {
  const PowerupInventory* powerups = PowerupInventory::Instance.TryGet();
  DamageResult result;
  result.crit = true;
  float strength = powerups ? powerups->GetStrengthMultiplier() : 1;
  // Not GetSniperScopeMultiplier, which rolls a chance and would make the shown maximum jump
  // between calls.
  float sniper = powerups ? powerups->GetSniperScopeDamageMultiplier() : 1;
  float wings = powerups ? powerups->GetFallWingsMultiplier() : 1;
  // With no powerups this is 1.2 x 2 = 2.4.
  result.damageMultiplier = randomDamageRange.second * strength * 2 * sniper * wings;
  result.lifesteal = powerups ? powerups->GetLifestealMultiplier() : 0;
  result.hammerMultiplier = powerups ? powerups->GetLightningMultiplier() : -1;
  result.sniped = sniper > 1;
  result.falling = wings > 1;
  return result;
}

void PowerupCalculations::HitEffect(const engine::ClipPtr& clip) {
  if (!hitFx || !clip) return;
  engine::Object& fx = engine::Object::Instantiate(hitFx, transform().Position());
  if (auto* source = fx.GetInChildren<engine::AudioSource>()) source->PlayOneShot(clip);
}

void PowerupCalculations::SpawnOnHitEffect(int id, bool owner, glm::vec3 position, int damage) {
  // The sign is tested before the cast, since a negative id would turn into a huge index. An empty
  // template slot is refused like an unknown id.
  if (id < 0 || static_cast<size_t>(id) >= onHitEffects.size() || !onHitEffects[static_cast<size_t>(id)]) {
    engine::log::Warn("No on-hit effect {}", id);
    return;
  }
  engine::Object& fx = engine::Object::Instantiate(onHitEffects[static_cast<size_t>(id)], position);
  // An effect rings its own sound as it appears.
  if (auto* source = fx.GetInChildren<engine::AudioSource>(); source != nullptr && source->clip) source->Play();
  // The owner's copy strikes; the others only show it.
  if (!owner) return;
  if (auto* area = fx.GetInChildren<AreaEffect>(true)) area->SetDamage(damage);
}

}  // namespace borl
