/*
 * Ladder turns the trigger's enter and exit into a flag and applies the climbing force in each
 * physics step while it is set. DistanceTravelled adds up movement per physics step and hands the
 * sums over on a repeating timer.
 */
#include "player/movement/Ladder.h"
#include "core/achievements/AchievementManager.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr const char* kLocalTag = "Local";

// Looked up at each use, and null while there is no local player.
engine::Rigidbody* LocalBody() {
  return PlayerMovement::Instance ? PlayerMovement::Instance->GetRb() : nullptr;
}

}  // namespace

void Ladder::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetObject().CompareTag(kLocalTag)) return;
  if (auto* body = LocalBody()) body->SetDrag(kClimbDrag);
  onLadder = true;
}

void Ladder::OnTriggerExit(engine::Collider& other) {
  if (!other.GetObject().CompareTag(kLocalTag)) return;
  if (auto* body = LocalBody()) body->SetDrag(0);
  onLadder = false;
}

void Ladder::OnFixedUpdate() {
  auto* body = LocalBody();
  // A non-null body also proves that PlayerMovement::Instance is set, which the stick test below
  // relies on.
  if (!onLadder || body == nullptr) return;
  // Gravity points down, so the minus makes the weight positive. With gravity -10 and mass 2 the
  // weight is 20: at rest 20 cancels it, and pushing forward gives 120, a net 100 upwards.
  float weight = -engine::PhysicsWorld::Get().Gravity().y * body->Mass();
  float lift = PlayerMovement::Instance->GetInput().y > 0 ? kClimbLift : 1.0f;
  body->AddForce(glm::vec3(0, weight * lift, 0));
}

void DistanceTravelled::OnStart() {
  // Without this the first step would count the whole way from the world origin.
  lastPos = transform().Position();
  Every(interval, &DistanceTravelled::SlowUpdate);
}

void DistanceTravelled::OnFixedUpdate() {
  glm::vec3 now = transform().Position();
  // Height is left out: a step of (3, 5, 4) counts as 5, and a straight fall adds nothing.
  float moved = glm::length(glm::vec2(now.x - lastPos.x, now.z - lastPos.z));
  bool underWater = PlayerMovement::Instance && PlayerMovement::Instance->IsUnderWater();
  (underWater ? waterTravelled : groundTravelled) += moved;
  lastPos = now;
}

void DistanceTravelled::SlowUpdate() {
  if (auto* achievements = AchievementManager::Instance.TryGet())
    achievements->MoveDistance(static_cast<int>(groundTravelled), static_cast<int>(waterTravelled));
  // Starting again from zero makes each report cover only its own interval.
  groundTravelled = 0;
  waterTravelled = 0;
}

}  // namespace borl
