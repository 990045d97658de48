#include "combat/mobs/MobFlying.h"

#include <algorithm>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace borl {

void MobFlying::ExtraUpdate() {
  if (!target || !agent) return;
  auto hit = engine::PhysicsWorld::Get().Raycast(target->transform().Position(), glm::vec3(0, -1, 0), kGroundRay,
                                                 whatIsGround);
  if (!hit) return;
  float goal = hit->distance + defaultHeight;
  float t = std::clamp(kClimbRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
  agent->baseOffset += (goal - agent->baseOffset) * t;
}

}  // namespace borl
