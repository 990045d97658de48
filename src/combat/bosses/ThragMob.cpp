/*
 * Turns the mob about the vertical axis to face its target during a ranged attack, ignoring any
 * height difference.
 */
#include "combat/bosses/ThragMob.h"

#include "engine/math/Rotation.h"
#include "engine/scene/Object.h"

namespace borl {

void ThragMob::ExtraUpdate() {
  if (!target || !IsRangedAttacking() || !attacking) return;
  glm::vec3 to = target->transform().Position() - transform().Position();
  to.y = 0;
  // A target directly above or below gives no direction to normalise.
  if (glm::length(to) < 1e-4f) return;
  transform().SetRotation(engine::LookRotation(glm::normalize(to)));
}

}  // namespace borl
