// Checks that both ends of a match apply to the enumerations and numbers a packet carries, so a handler refuses
// a value that no sound peer sends before it changes anything.
#pragma once

#include <cmath>
#include <cstdint>

#include <glm/vec3.hpp>

#include "combat/hit/Hitable.h"

namespace borl::wire {

inline bool KnownHitEffect(int32_t value) {
  return value >= static_cast<int32_t>(HitEffect::Normal) && value <= static_cast<int32_t>(HitEffect::Falling);
}

inline bool KnownWeaponHitType(int32_t value) {
  return value >= static_cast<int32_t>(WeaponHitType::Undefined) && value <= static_cast<int32_t>(WeaponHitType::Rock);
}

}  // namespace borl::wire
