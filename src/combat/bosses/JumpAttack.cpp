#include "combat/bosses/JumpAttack.h"

#include <algorithm>

#include "combat/bosses/EnemyAttackIndicator.h"
#include "combat/mobs/Mob.h"
#include "engine/math/VectorMath.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace borl {

void JumpAttack::OnCreate() {
  if (!mob) {
    if (auto* body = GetObject().GetInParent<Mob>()) mob = *body;
  }
  if (!agent) {
    if (auto* found = GetObject().Root().Get<engine::NavMeshAgent>()) agent = *found;
  }
  OnMessage("Jump", &JumpAttack::Jump);
  OnMessage("Land", &JumpAttack::Land);
}

glm::vec3 JumpAttack::LandingSpot() const {
  engine::Transform& body = GetObject().Root().transform();
  glm::vec3 here = body.Position();
  if (!mob || !mob->target) return here;
  glm::vec3 from = raycastPos ? raycastPos->transform().Position() : here;
  glm::vec3 to = mob->target->transform().Position() - from;
  if (glm::length(to) <= 0) return here;
  auto& physics = engine::PhysicsWorld::Get();
  auto aim = physics.Raycast(from, glm::normalize(to), kAimLength, whatIsHittable);
  if (!aim) return here;
  auto ground = physics.Raycast(aim->point, glm::vec3(0, -1, 0), kGroundLength, whatIsGroundOnly);
  if (!ground) return here;
  float offset = agent ? agent->baseOffset : 0;
  return ground->point - glm::vec3(0, 1, 0) * offset;
}

void JumpAttack::Jump() {
  engine::Transform& body = GetObject().Root().transform();
  startJumpPos = body.Position();
  desiredPos = LandingSpot();
  if (agent) agent->SetEnabled(false);
  if (rangedRotation) rangedRotation->SetEnabled(false);
  currentTime = 0;
  airborne_ = true;
  if (warningPrefab) {
    engine::Object& warning = engine::Object::Instantiate(warningPrefab, desiredPos);
    if (auto* indicator = warning.Get<EnemyAttackIndicator>()) indicator->SetWarning(kWarningTime, kWarningSize);
  }
  if (jumpFx) engine::Object::Instantiate(jumpFx, startJumpPos);
}

void JumpAttack::Land() {
  if (agent) agent->SetEnabled(true);
  if (rangedRotation) rangedRotation->SetEnabled(true);
  airborne_ = false;
  if (landingFx) engine::Object::Instantiate(landingFx, GetObject().Root().transform().Position());
}

void JumpAttack::OnUpdate() {
  if (!airborne_) return;
  // An attack cut short before its landing frame still comes down.
  if (mob && !mob->attacking) {
    Land();
    return;
  }
  currentTime += engine::Time::DeltaTime();
  float share = jumpTime > 0 ? std::clamp(currentTime / jumpTime, 0.0f, 1.0f) : 1.0f;
  float g = engine::PhysicsWorld::Get().Gravity().y;
  float t = currentTime;
  glm::vec3 p =
      engine::Lerp(startJumpPos, desiredPos, share) + glm::vec3(0, 1, 0) * (kArcScale * (kLiftSpeed * t + g * t * t));
  GetObject().Root().transform().SetPosition(p);
}

}  // namespace borl
