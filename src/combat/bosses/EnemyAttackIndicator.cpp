#include "combat/bosses/EnemyAttackIndicator.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace borl {

void EnemyAttackIndicator::OnCreate() {
  PlaceOnGround();
  desiredScale = transform().LocalScale();
  transform().SetLocalScale(glm::vec3(0));
}

void EnemyAttackIndicator::PlaceOnGround() {
  glm::vec3 from = transform().Position() + glm::vec3(0, kRayAbove, 0);
  auto hit = engine::PhysicsWorld::Get().Raycast(from, glm::vec3(0, -1, 0), kRayLength, whatIsGround);
  // A warning over no ground stays where it was made.
  if (!hit) return;
  transform().SetPosition(hit->point + offset * transform().LocalScale().x);
  // It lies along the slope it marks, so that the patch and its disc neither sink into a hillside nor hang over
  // it; its turn about its own axis is kept.
  glm::vec3 axis = transform().Rotation() * glm::vec3(0, 1, 0);
  transform().SetRotation(engine::FromToRotation(axis, hit->normal) * transform().Rotation());
}

void EnemyAttackIndicator::SetWarning(float time, float scale) {
  desiredScale = glm::vec3(scale);
  CancelInvoke(&EnemyAttackIndicator::Remove);
  Invoke(&EnemyAttackIndicator::Remove, time);
  PlaceOnGround();
}

void EnemyAttackIndicator::Remove() {
  GetObject().Destroy();
}

void EnemyAttackIndicator::OnUpdate() {
  float dt = engine::Time::DeltaTime();
  float t = std::clamp(kGrowRate * dt, 0.0f, 1.0f);
  transform().SetLocalScale(engine::Lerp(transform().LocalScale(), desiredScale, t));
  orthographicSize = transform().LocalScale().x * 0.5f;
  // The patch is painted down the object's y axis; it turns about that axis.
  transform().SetLocalRotation(transform().LocalRotation() * engine::AngleAxis(kSpinRate * dt, glm::vec3(0, 1, 0)));
}

}  // namespace borl
