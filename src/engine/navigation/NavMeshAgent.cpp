/*
 * Forwards an agent's calls to the crowd inside the NavMesh service, which does the planning and
 * moving. Enabling adds the agent to the crowd and disabling removes it. The other calls look the
 * crowd up afresh and give a neutral answer when there is none: false, zero or Invalid.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/detail/NavMeshState.h"

namespace engine {

// The pointer leads into the state owned by NavMesh, so it is fetched for each call and not kept.
navdetail::AgentCrowd* NavMeshAgent::Crowd() {
  if (!Runtime::Exists()) return nullptr;
  NavMesh* nav = Runtime::Current().FindService<NavMesh>();
  return nav != nullptr ? &nav->state_->crowd : nullptr;
}

void NavMeshAgent::OnEnable() {
  auto& nav = Runtime::Current().Service<NavMesh>();
  nav.state_->crowd.Add(*this);
}

void NavMeshAgent::OnDisable() {
  // Tolerates a missing runtime or service, so an agent may be disabled after either is gone.
  if (auto* crowd = Crowd()) crowd->Remove(*this);
}

bool NavMeshAgent::IsOnNavMesh() const {
  auto* crowd = Crowd();
  return crowd != nullptr && crowd->IsOnMesh(*this);
}

bool NavMeshAgent::SetDestination(Vec3 destination) {
  auto* crowd = Crowd();
  return crowd != nullptr && crowd->SetDestination(*this, destination);
}

void NavMeshAgent::ResetPath() {
  if (auto* crowd = Crowd()) crowd->ResetPath(*this);
}

bool NavMeshAgent::Warp(Vec3 position) {
  auto* crowd = Crowd();
  // A disabled agent has left the crowd, so the enabled test stops Place from putting it back.
  return crowd != nullptr && IsActiveAndEnabled() && crowd->Place(*this, position);
}

Vec3 NavMeshAgent::Velocity() const {
  auto* crowd = Crowd();
  return crowd != nullptr ? crowd->Velocity(*this) : Vec3(0.0f);
}

void NavMeshAgent::SetVelocity(Vec3 velocity) {
  if (auto* crowd = Crowd()) crowd->SetVelocity(*this, velocity);
}

bool NavMeshAgent::PathPending() const {
  auto* crowd = Crowd();
  return crowd != nullptr && crowd->PathPending(*this);
}

bool NavMeshAgent::HasPath() const {
  auto* crowd = Crowd();
  return crowd != nullptr && crowd->HasPath(*this);
}

NavPathStatus NavMeshAgent::PathStatus() const {
  auto* crowd = Crowd();
  return crowd != nullptr ? crowd->PathStatus(*this) : NavPathStatus::Invalid;
}

float NavMeshAgent::RemainingDistance() const {
  auto* crowd = Crowd();
  return crowd != nullptr ? crowd->RemainingDistance(*this) : 0.0f;
}

}  // namespace engine
