#include "engine/navigation/detail/AgentCrowd.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/Transform.h"
#include "engine/system/Log.h"

namespace engine::navdetail {
namespace {

/// Steering looks at other agents and walls within this many radii.
constexpr float kCollisionRangeRadii = 12.0f;
/// Shortcuts along the path are looked for within this many radii.
constexpr float kPathOptimizationRadii = 30.0f;
constexpr float kSeparationWeight = 2.0f;
constexpr float kMinRadius = 0.05f;
constexpr float kMinHeight = 0.1f;
/// Below this horizontal speed the object keeps its facing.
constexpr float kTurnSpeed = 0.1f;
/// A transform write that the slot cannot follow along the mesh to within this distance is a jump: the slot
/// starts again where the transform now is.
constexpr float kFollowTolerance = 0.05f;
constexpr int kMaxCorners = 256;
/// Closer than this to the end of its path an agent brakes: it has arrived.
constexpr float kArrivalDistance = 0.1f;
/// The crowd's corridors hold fewer polygons than this.
constexpr int kCorridorPolygons = 255;
/// Avoidance tries velocities on rings of this many directions about the best so far, in this many rounds that
/// each halve the rings: 44 velocities for each agent and step where the crowd's own default (seven directions,
/// five rounds) tries 75. The last round still steps by less than a tenth of the top speed.
constexpr unsigned char kAvoidanceDirections = 5;
constexpr unsigned char kAvoidanceRounds = 4;

bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
         a.updateFlags == b.updateFlags;
}

float FlatDistance(Vec3 a, Vec3 b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void AgentCrowd::MeshBuilt() {
  const NavMeshSettings& settings = world_.Settings();
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(settings.maxAgents, settings.maxAgentRadius, &world_.Mesh())) {
    crowd_.reset();
    throw std::runtime_error("navigation: the crowd could not be set up");
  }
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.adaptiveDivs = kAvoidanceDirections;
  avoidance.adaptiveDepth = kAvoidanceRounds;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  crowd_->getEditableFilter(0)->setIncludeFlags(kWalkFlag);
  crowd_->getEditableFilter(0)->setExcludeFlags(0);
  auto agents = agents_;
  for (auto& ref : agents) {
    if (NavMeshAgent* agent = ref.TryGet()) {
      agent->crowdIndex_ = -1;
      if (!Place(*agent, agent->transform().Position() - Vec3(0, agent->baseOffset, 0))) {
        log::Warn("navigation: agent '{}' is not near the mesh", agent->Name());
      }
    }
  }
}

void AgentCrowd::MeshGone() {
  for (auto& ref : agents_) {
    if (NavMeshAgent* agent = ref.TryGet()) {
      agent->crowdIndex_ = -1;
      agent->hasDestination_ = false;
    }
  }
  crowd_.reset();
}

void AgentCrowd::Add(NavMeshAgent& agent) {
  agents_.emplace_back(&agent);
  if (crowd_ && !Place(agent, agent.transform().Position() - Vec3(0, agent.baseOffset, 0))) {
    log::Warn("navigation: agent '{}' is not near the mesh", agent.Name());
  }
}

void AgentCrowd::Remove(NavMeshAgent& agent) {
  Leave(agent);
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& r) { return r.TryGet() == &agent || !r; });
}

void AgentCrowd::Leave(NavMeshAgent& agent) {
  if (crowd_ && agent.crowdIndex_ >= 0) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
  agent.hasDestination_ = false;
  agent.partial_ = false;
  agent.truncated_ = false;
}

const dtCrowdAgent* AgentCrowd::Slot(const NavMeshAgent& agent) const {
  if (!crowd_ || agent.crowdIndex_ < 0) return nullptr;
  const dtCrowdAgent* slot = crowd_->getAgent(agent.crowdIndex_);
  return slot != nullptr && slot->active ? slot : nullptr;
}

dtCrowdAgent* AgentCrowd::EditableSlot(const NavMeshAgent& agent) {
  if (!crowd_ || agent.crowdIndex_ < 0) return nullptr;
  dtCrowdAgent* slot = crowd_->getEditableAgent(agent.crowdIndex_);
  return slot != nullptr && slot->active ? slot : nullptr;
}

dtCrowdAgentParams AgentCrowd::ParamsOf(const NavMeshAgent& agent, bool braking, bool alone) const {
  dtCrowdAgentParams params{};
  const float radius = std::clamp(agent.radius, kMinRadius, world_.Settings().maxAgentRadius);
  params.radius = radius;
  params.height = std::max(agent.height, kMinHeight);
  params.maxAcceleration = std::max(agent.acceleration, 0.0f);
  params.maxSpeed = braking ? 0.0f : std::max(agent.speed, 0.0f);
  params.collisionQueryRange = radius * kCollisionRangeRadii;
  params.pathOptimizationRange = radius * kPathOptimizationRadii;
  params.separationWeight = kSeparationWeight;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  // Avoidance samples velocities up to the top speed, which a braking agent does not have. An agent with no
  // other near it in the last step has nobody to avoid: it walks its path at the velocity it steers for, which
  // the sampling could only come near. Walls it need not avoid either, since the mesh keeps clear of them.
  if (!braking && !alone) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  return params;
}

bool AgentCrowd::Place(NavMeshAgent& agent, Vec3 position) {
  if (!crowd_) return false;
  Vec3 nearest;
  dtPolyRef ref = world_.Nearest(position, world_.Settings().searchExtents, &nearest);
  Leave(agent);
  if (ref == 0) return false;
  dtCrowdAgentParams params = ParamsOf(agent, false, true);
  int index = crowd_->addAgent(Ptr(nearest), &params);
  if (index < 0) {
    log::Warn("navigation: no room for agent '{}' (at most {} agents)", agent.Name(), world_.Settings().maxAgents);
    return false;
  }
  agent.crowdIndex_ = index;
  agent.velocity_ = Vec3(0.0f);
  WriteTransform(agent, *crowd_->getAgent(index), 0.0f);
  return true;
}

bool AgentCrowd::IsOnMesh(const NavMeshAgent& agent) const {
  const dtCrowdAgent* slot = Slot(agent);
  return slot != nullptr && slot->state == DT_CROWDAGENT_STATE_WALKING;
}

bool AgentCrowd::SetDestination(NavMeshAgent& agent, Vec3 destination) {
  if (!IsOnMesh(agent)) return false;
  const Vec3 before = agent.destination_;
  agent.destination_ = destination;
  if (Plan(agent)) return true;
  agent.destination_ = before;
  return false;
}

bool AgentCrowd::Plan(NavMeshAgent& agent) {
  dtCrowdAgent* slot = EditableSlot(agent);
  if (slot == nullptr) return false;
  Vec3 goal;
  const dtPolyRef goalRef = world_.Nearest(agent.destination_, world_.Settings().searchExtents, &goal);
  if (goalRef == 0) return false;
  // Planned here rather than by the crowd's own search, which ends a partial path where it last entered a
  // polygon instead of at the reachable point nearest to the goal.
  const NavWorld::PolygonPath found =
      world_.FindPath(slot->corridor.getFirstPoly(), ToVec(slot->npos), goalRef, goal, kCorridorPolygons);
  if (found.polygons.empty()) return false;
  slot->corridor.setCorridor(Ptr(found.end), found.polygons.data(), static_cast<int>(found.polygons.size()));
  slot->boundary.reset();
  slot->partial = found.partial;
  slot->targetState = DT_CROWDAGENT_TARGET_VALID;
  // A truncated path aims at the real goal, so that the crowd plans the rest as the agent nears its end; any
  // other path aims at its own end and is planned again only when the mesh changes under it.
  slot->targetRef = found.truncated ? goalRef : found.polygons.back();
  dtVcopy(slot->targetPos, Ptr(found.truncated ? goal : found.end));
  slot->targetPathqRef = DT_PATHQ_INVALID;
  slot->targetReplan = false;
  slot->targetReplanTime = 0;
  agent.destination_ = world_.OnGround(goalRef, goal);
  agent.hasDestination_ = true;
  agent.partial_ = found.partial;
  agent.truncated_ = found.truncated;
  return true;
}

void AgentCrowd::ResetPath(NavMeshAgent& agent) {
  if (Slot(agent) != nullptr) crowd_->resetMoveTarget(agent.crowdIndex_);
  agent.hasDestination_ = false;
  agent.partial_ = false;
  agent.truncated_ = false;
}

Vec3 AgentCrowd::Velocity(const NavMeshAgent& agent) const {
  // What it moved rather than what the crowd steers for: pressed against a wall it stands still.
  return IsOnMesh(agent) ? agent.velocity_ : Vec3(0.0f);
}

void AgentCrowd::SetVelocity(NavMeshAgent& agent, Vec3 velocity) {
  // The crowd eases from the current velocity towards the one it steers for; replacing the current one is a push.
  if (dtCrowdAgent* slot = EditableSlot(agent)) {
    dtVcopy(slot->vel, Ptr(velocity));
    agent.velocity_ = velocity;
  }
}

bool AgentCrowd::PathPending(const NavMeshAgent& agent) const {
  const dtCrowdAgent* slot = Slot(agent);
  // A replan keeps walking the old path, so it is not pending.
  return slot != nullptr && Pending(slot->targetState) && !slot->targetReplan;
}

bool AgentCrowd::HasPath(const NavMeshAgent& agent) const {
  const dtCrowdAgent* slot = Slot(agent);
  if (slot == nullptr) return false;
  return slot->targetState == DT_CROWDAGENT_TARGET_VALID || (Pending(slot->targetState) && slot->targetReplan);
}

NavPathStatus AgentCrowd::PathStatus(const NavMeshAgent& agent) const {
  if (!HasPath(agent)) return NavPathStatus::Invalid;
  const dtCrowdAgent* slot = Slot(agent);
  // A replan by the crowd, after the mesh changed, may end short of the target too.
  const bool endsShort = !agent.truncated_ && slot->corridor.getLastPoly() != slot->targetRef;
  return agent.partial_ || agent.truncated_ || endsShort ? NavPathStatus::Partial : NavPathStatus::Complete;
}

float AgentCrowd::RemainingDistance(const NavMeshAgent& agent) const {
  const dtCrowdAgent* slot = Slot(agent);
  if (slot == nullptr) return 0.0f;
  if (!HasPath(agent)) return 0.0f;
  const dtPathCorridor& corridor = slot->corridor;
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  int count = 0;
  world_.Query().findStraightPath(corridor.getPos(), corridor.getTarget(), corridor.getPath(), corridor.getPathCount(),
                                  corners, flags, nullptr, &count, kMaxCorners);
  Vec3 previous = ToVec(corridor.getPos());
  float distance = 0.0f;
  for (int i = 0; i < count; ++i) {
    Vec3 corner = ToVec(&corners[i * 3]);
    distance += glm::distance(previous, corner);
    previous = corner;
  }
  // A path with more turns than were listed goes on beyond the last of them.
  if (count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) == 0) {
    distance += glm::distance(previous, ToVec(corridor.getTarget()));
  }
  return distance;
}

bool AgentCrowd::ShouldBrake(const NavMeshAgent& agent, const dtCrowdAgent& slot) const {
  if (agent.isStopped) return true;
  // Only near the real end: a path planned in part goes on beyond its corridor.
  if (slot.targetState != DT_CROWDAGENT_TARGET_VALID || slot.corridor.getLastPoly() != slot.targetRef) return false;
  const float reach = std::max(agent.stoppingDistance, kArrivalDistance);
  // No path is shorter than the straight line, which is cheap to test first.
  if (glm::distance(ToVec(slot.npos), ToVec(slot.corridor.getTarget())) > reach) return false;
  return agent.stoppingDistance <= kArrivalDistance || RemainingDistance(agent) <= reach;
}

void AgentCrowd::Relocate(NavMeshAgent& agent, dtPolyRef ref, Vec3 position) {
  dtCrowdAgent* slot = EditableSlot(agent);
  slot->corridor.reset(ref, Ptr(position));
  slot->boundary.reset();
  slot->partial = false;
  slot->topologyOptTime = 0;
  slot->targetReplanTime = 0;
  slot->nneis = 0;
  slot->ncorners = 0;
  slot->desiredSpeed = 0;
  dtVset(slot->dvel, 0, 0, 0);
  dtVset(slot->nvel, 0, 0, 0);
  dtVset(slot->vel, 0, 0, 0);
  dtVcopy(slot->npos, Ptr(position));
  agent.velocity_ = Vec3(0.0f);
  agent.lastGround_ = world_.OnGround(ref, position);
  slot->state = DT_CROWDAGENT_STATE_WALKING;
  if (!agent.hasDestination_ || !Plan(agent)) ResetPath(agent);
}

void AgentCrowd::FollowTransform(NavMeshAgent& agent) {
  dtCrowdAgent* slot = EditableSlot(agent);
  const Vec3 wanted = agent.transform().Position() - Vec3(0, agent.baseOffset, 0);
  // A short move slides along the mesh and keeps the path; the path's first polygon may have been rebuilt.
  if (slot->state == DT_CROWDAGENT_STATE_WALKING &&
      slot->corridor.movePosition(Ptr(wanted), &world_.Query(), &world_.Filter())) {
    if (FlatDistance(ToVec(slot->corridor.getPos()), wanted) <= kFollowTolerance) {
      dtVcopy(slot->npos, slot->corridor.getPos());
      slot->boundary.reset();
      agent.lastGround_ = world_.OnGround(slot->corridor.getFirstPoly(), ToVec(slot->npos));
      return;
    }
  }
  Vec3 nearest;
  dtPolyRef ref = world_.Nearest(wanted, world_.Settings().searchExtents, &nearest);
  if (ref == 0) {
    log::Debug("navigation: agent '{}' was moved off the mesh", agent.Name());
    Leave(agent);
    return;
  }
  Relocate(agent, ref, nearest);
}

void AgentCrowd::WriteTransform(NavMeshAgent& agent, const dtCrowdAgent& slot, float dt) {
  Vec3 ground = ToVec(slot.npos);
  if (dtPolyRef ref = slot.corridor.getFirstPoly()) ground = world_.OnGround(ref, ground);
  if (dt > 0) agent.velocity_ = (ground - agent.lastGround_) / dt;
  agent.lastGround_ = ground;
  const Vec3 position = ground + Vec3(0, agent.baseOffset, 0);
  Transform& transform = agent.transform();
  if (transform.Position() != position) transform.SetPosition(position);
  if (agent.updateRotation && agent.angularSpeed > 0 && dt > 0) {
    Vec3 flat(agent.velocity_.x, 0.0f, agent.velocity_.z);
    if (glm::length(flat) > kTurnSpeed) {
      Quat now = transform.Rotation();
      Quat next = RotateTowards(now, LookRotation(flat), agent.angularSpeed * dt);
      if (next != now) transform.SetRotation(next);
    }
  }
  agent.stamp_ = transform.Stamp();
}

void AgentCrowd::Step(float dt) {
  if (!crowd_) return;
  std::erase_if(agents_, [](const Ref<NavMeshAgent>& r) { return !r; });
  for (auto& ref : agents_) {
    NavMeshAgent& agent = *ref;
    dtCrowdAgent* slot = EditableSlot(agent);
    if (slot == nullptr) {
      agent.crowdIndex_ = -1;
      continue;
    }
    if (agent.transform().Stamp() != agent.stamp_) FollowTransform(agent);
    slot = EditableSlot(agent);
    if (slot == nullptr) continue;
    const bool braking = ShouldBrake(agent, *slot);
    dtCrowdAgentParams params = ParamsOf(agent, braking, slot->nneis == 0);
    if (!SameParams(params, slot->params)) crowd_->updateAgentParameters(agent.crowdIndex_, &params);
  }
  if (dt > 0) crowd_->update(dt, nullptr);
  for (auto& ref : agents_) {
    NavMeshAgent& agent = *ref;
    const dtCrowdAgent* slot = Slot(agent);
    if (slot != nullptr && slot->state == DT_CROWDAGENT_STATE_WALKING) WriteTransform(agent, *slot, dt);
  }
}

}  // namespace engine::navdetail
