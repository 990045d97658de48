/*
 * Turns the blade once at start, then trades the launch spin for a strong torque; with noRotation
 * the body keeps the spin it came with.
 */
#include "combat/bosses/ThragSwordProjectile.h"

#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace borl {

void ThragSwordProjectile::OnStart() {
  engine::Transform& blade = model ? model->transform() : transform();
  blade.SetLocalRotation(blade.LocalRotation() * engine::AngleAxis(kModelTurn, glm::vec3(0, 0, 1)));
  if (noRotation) return;
  auto* body = GetObject().Get<engine::Rigidbody>();
  if (body == nullptr) return;
  body->SetMaxAngularVelocity(kMostAngularSpeed);
  // Read before it is zeroed below: a spin of (0, 0, 3) becomes a torque of (0, 0, 6000), and no
  // spin gives no torque.
  glm::vec3 spin = body->AngularVelocity();
  body->AddRelativeTorque(kSpinTorque * spin);
  body->SetAngularVelocity(glm::vec3(0));
}

}  // namespace borl
