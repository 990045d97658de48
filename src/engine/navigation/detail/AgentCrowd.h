// Private to the navigation folder: the crowd that plans and steers every enabled NavMeshAgent, and the two-way
// sync between each agent's slot in it and its object's transform.
#pragma once

#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/detail/NavWorld.h"
#include "engine/scene/Ref.h"

namespace engine::navdetail {

class AgentCrowd {
 public:
  explicit AgentCrowd(NavWorld& world) : world_(world) {}

  /// A new mesh stands: make the crowd on it and place every enabled agent.
  void MeshBuilt();
  /// The mesh is going: every agent leaves it.
  void MeshGone();

  void Add(NavMeshAgent& agent);
  void Remove(NavMeshAgent& agent);
  /// Puts the agent at the mesh point nearest to `position`, with no path; false when none is near.
  bool Place(NavMeshAgent& agent, Vec3 position);

  bool IsOnMesh(const NavMeshAgent& agent) const;
  bool SetDestination(NavMeshAgent& agent, Vec3 destination);
  void ResetPath(NavMeshAgent& agent);
  Vec3 Velocity(const NavMeshAgent& agent) const;
  void SetVelocity(NavMeshAgent& agent, Vec3 velocity);
  bool PathPending(const NavMeshAgent& agent) const;
  bool HasPath(const NavMeshAgent& agent) const;
  NavPathStatus PathStatus(const NavMeshAgent& agent) const;
  float RemainingDistance(const NavMeshAgent& agent) const;

  /// Takes up transform writes and field changes, moves the crowd by `dt` and writes the transforms back.
  void Step(float dt);

 private:
  const dtCrowdAgent* Slot(const NavMeshAgent& agent) const;
  dtCrowdAgent* EditableSlot(const NavMeshAgent& agent);
  /// What the crowd is told of the agent; `alone` when no other agent was near it in the last step.
  dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, bool braking, bool alone) const;
  /// Moves the agent's slot to where its transform was put.
  void FollowTransform(NavMeshAgent& agent);
  /// Starts the slot afresh at `position` on polygon `ref`, keeping the agent's destination.
  void Relocate(NavMeshAgent& agent, dtPolyRef ref, Vec3 position);
  /// Plans from where the slot stands to the agent's destination and hands the path to the crowd.
  bool Plan(NavMeshAgent& agent);
  /// Stopped, arrived, or within its stopping distance of the end.
  bool ShouldBrake(const NavMeshAgent& agent, const dtCrowdAgent& slot) const;
  void WriteTransform(NavMeshAgent& agent, const dtCrowdAgent& slot, float dt);
  void Leave(NavMeshAgent& agent);

  NavWorld& world_;
  CrowdPtr crowd_;
  std::vector<Ref<NavMeshAgent>> agents_;
};

}  // namespace engine::navdetail
