/*
 * Puts a navigation mesh in place, either within the call or from a worker thread that
 * OnFrameBegin polls, and answers queries on it. The world holds the mesh, the carver cuts
 * obstacles into it and the crowd moves the agents; all three live in one shared state. Whichever
 * way a mesh arrives, the crowd lets go of the old one first, and MeshInPlace runs once the new
 * one is there. Queries first snap their points to a polygon and put the positions they find on
 * the ground.
 */
#include "engine/navigation/NavMesh.h"

#include <cfloat>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "engine/navigation/detail/NavMeshState.h"
#include "engine/system/Log.h"

namespace engine {
namespace {

/// Polygons that one path or ray may cross.
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxPathCorners = 1024;
constexpr int kMaxRayPolygons = 256;
/// SamplePosition looks at least this far, so that a radius of 0 still finds a point lying on the mesh.
constexpr float kMinSampleReach = 0.01f;

using navdetail::Ptr;
using navdetail::ToVec;

}  // namespace

NavMesh::NavMesh() : state_(std::make_unique<navdetail::NavMeshState>()) {}

// The worker must be joined before the state goes, since it writes into the pending job and
// destroying a joinable std::thread ends the program.
NavMesh::~NavMesh() {
  CancelBuild();
  state_->crowd.MeshGone();
}

void NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshSettings& settings) {
  CancelBuild();
  auto started = std::chrono::steady_clock::now();
  state_->crowd.MeshGone();
  state_->carver.MeshReplaced();
  state_->world.Build(geometry, settings);
  MeshInPlace();
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  log::Info("navigation mesh built: {} tiles, {} polygons, {:.0f} ms", TileCount(), PolygonCount(), ms);
}

// Shared last step of Build and OnFrameBegin. All obstacles are carved before the agents are
// placed, so that no agent is put on ground that is about to be cut away.
void NavMesh::MeshInPlace() {
  state_->carver.MeshReplaced();
  state_->carver.Step(true);
  state_->crowd.MeshBuilt();
}

// The checks run on the calling thread, so their exceptions reach the caller and not the worker.
// By then an earlier build is already cancelled. The present mesh stays in use until OnFrameBegin
// installs the new one.
std::shared_ptr<const NavMeshBuild> NavMesh::BuildAsync(NavMeshGeometry geometry, const NavMeshSettings& settings) {
  CancelBuild();
  if (geometry.Empty()) throw std::invalid_argument("navigation mesh: no geometry to build from");
  navdetail::NavWorld::Validate(settings);
  auto pending = std::make_unique<navdetail::PendingBuild>();
  pending->handle = std::make_shared<NavMeshBuild>();
  pending->geometry = std::move(geometry);
  pending->settings = settings;
  // The worker refers to the job on the heap, so moving the owning pointer into the state below
  // leaves this reference valid.
  navdetail::PendingBuild& job = *pending;
  job.thread = std::thread([&job] {
    try {
      job.result = navdetail::NavWorld::Prepare(job.geometry, job.settings,
                                                navdetail::BuildWatch{&job.handle->progress_, &job.cancelled});
    } catch (const std::exception& e) {
      // An exception leaving a thread function would end the program, so its text is kept here and
      // OnFrameBegin throws it again.
      job.failure = e.what();
    }
    // Must come last: the release pairs with the acquire in OnFrameBegin, which makes the result
    // or failure written before it visible there.
    job.finished.store(true, std::memory_order_release);
  });
  state_->pending = std::move(pending);
  return state_->pending->handle;
}

// Blocks until the worker has returned. A build that has finished but is not yet installed is
// dropped too, and its handle also reads "cancelled".
void NavMesh::CancelBuild() {
  auto& pending = state_->pending;
  if (!pending) return;
  pending->cancelled = true;
  pending->thread.join();
  if (!pending->handle->done_) {
    pending->handle->failed_ = true;
    pending->handle->error_ = "cancelled";
  }
  pending.reset();
}

void NavMesh::OnFrameBegin() {
  auto& pending = state_->pending;
  if (!pending || !pending->finished.load(std::memory_order_acquire)) return;
  pending->thread.join();
  // Taking the job out of the state first means that it is tried only once, even if installing it
  // throws.
  std::unique_ptr<navdetail::PendingBuild> job = std::move(pending);
  NavMeshBuild& handle = *job->handle;
  try {
    // Thrown before the crowd and carver are touched, so a failed build leaves the present mesh
    // and its agents as they were.
    if (!job->result) throw std::runtime_error(job->failure);
    state_->crowd.MeshGone();
    state_->carver.MeshReplaced();
    state_->world.Install(std::move(*job->result));
    MeshInPlace();
    // Set only after MeshInPlace, so whoever sees the build done finds obstacles carved and agents
    // placed.
    handle.done_ = true;
    log::Info("navigation mesh built beside the frames: {} tiles, {} polygons", TileCount(), PolygonCount());
  } catch (const std::exception& e) {
    handle.failed_ = true;
    handle.error_ = e.what();
    throw;
  }
}

// Cancelling first keeps a running build from installing its mesh in a later frame, after the
// clear.
void NavMesh::Clear() {
  CancelBuild();
  state_->crowd.MeshGone();
  state_->world.Clear();
  state_->carver.MeshReplaced();
}

bool NavMesh::IsBuilt() const {
  return state_->world.IsBuilt();
}

const NavMeshSettings& NavMesh::Settings() const {
  return state_->world.Settings();
}

NavMeshHit NavMesh::SamplePosition(Vec3 position, float maxDistance) const {
  NavMeshHit hit;
  const auto& world = state_->world;
  if (!world.IsBuilt() || maxDistance < 0) return hit;
  Vec3 point;
  dtPolyRef ref = world.Nearest(position, Vec3(std::max(maxDistance, kMinSampleReach)), &point);
  if (ref == 0) return hit;
  point = world.OnGround(ref, point);
  float distance = glm::distance(point, position);
  // The search takes its reach per axis, so it can find points beyond the radius: with a reach of
  // 5, a point 4 away on both x and z is 5.66 away and is refused.
  if (distance > std::max(maxDistance, kMinSampleReach)) return hit;
  hit.hit = true;
  hit.position = point;
  hit.normal = kUp;
  hit.distance = distance;
  return hit;
}

// Works in two stages: FindPath gives the chain of polygons to cross, then findStraightPath pulls
// a line tight through them and yields the corners. A failure on the way returns the path without
// corners.
NavMeshPath NavMesh::CalculatePath(Vec3 from, Vec3 to) const {
  NavMeshPath path;
  const auto& world = state_->world;
  if (!world.IsBuilt()) return path;
  const Vec3 extents = world.Settings().searchExtents;
  Vec3 start;
  Vec3 end;
  dtPolyRef startRef = world.Nearest(from, extents, &start);
  dtPolyRef endRef = world.Nearest(to, extents, &end);
  if (startRef == 0 || endRef == 0) return path;

  const navdetail::NavWorld::PolygonPath found = world.FindPath(startRef, start, endRef, end, kMaxPathPolygons);
  if (found.polygons.empty()) return path;
  const auto& polygons = found.polygons;
  const int polygonCount = static_cast<int>(polygons.size());
  const dtPolyRef last = polygons.back();
  // The end that FindPath reached, which for a partial path is not the requested one.
  Vec3 goal = found.end;
  dtNavMeshQuery& query = world.Query();

  std::vector<float> corners(kMaxPathCorners * 3);
  std::vector<dtPolyRef> cornerPolygons(kMaxPathCorners);
  int cornerCount = 0;
  if (dtStatusFailed(query.findStraightPath(Ptr(start), Ptr(goal), polygons.data(), polygonCount, corners.data(),
                                            nullptr, cornerPolygons.data(), &cornerCount, kMaxPathCorners))) {
    return path;
  }
  for (int i = 0; i < cornerCount; ++i) {
    // Detour gives the end point a polygon reference of 0, so its height is taken from the last
    // polygon of the chain.
    dtPolyRef on = cornerPolygons[static_cast<size_t>(i)] != 0 ? cornerPolygons[static_cast<size_t>(i)] : last;
    path.corners.push_back(world.OnGround(on, ToVec(&corners[static_cast<size_t>(i) * 3])));
  }
  path.status = found.partial || found.truncated ? NavPathStatus::Partial : NavPathStatus::Complete;
  return path;
}

NavMeshHit NavMesh::Raycast(Vec3 from, Vec3 to) const {
  NavMeshHit hit;
  const auto& world = state_->world;
  Vec3 start;
  dtPolyRef startRef = world.IsBuilt() ? world.Nearest(from, world.Settings().searchExtents, &start) : 0;
  if (startRef == 0) {
    // A ray that does not start on the mesh is stopped where it starts.
    hit.hit = true;
    hit.position = from;
    return hit;
  }
  float t = 0;
  Vec3 normal(0.0f);
  std::vector<dtPolyRef> polygons(kMaxRayPolygons);
  int polygonCount = 0;
  if (dtStatusFailed(world.Query().raycast(startRef, Ptr(start), Ptr(to), &world.Filter(), &t, Ptr(normal),
                                           polygons.data(), &polygonCount, kMaxRayPolygons))) {
    hit.hit = true;
    hit.position = world.OnGround(startRef, start);
    return hit;
  }
  const dtPolyRef last = polygonCount > 0 ? polygons[static_cast<size_t>(polygonCount - 1)] : startRef;
  // Detour leaves t at FLT_MAX when no edge stopped the ray. Otherwise t is the fraction walked:
  // from x = 2 to x = 10 with t = 0.25 it stops at x = 4.
  if (t == FLT_MAX) {
    hit.position = world.OnGround(last, Vec3(to.x, start.y, to.z));
  } else {
    hit.hit = true;
    hit.normal = normal;
    hit.position = world.OnGround(last, start + (to - start) * t);
  }
  // The straight line between the two grounded ends, not the length walked over slopes between
  // them.
  hit.distance = glm::distance(world.OnGround(startRef, start), hit.position);
  return hit;
}

int NavMesh::TileCount() const {
  return state_->world.TileCount();
}

int NavMesh::PolygonCount() const {
  return state_->world.PolygonCount();
}

std::vector<Vec3> NavMesh::Triangles() const {
  return state_->world.Triangles();
}

bool NavMesh::ObstaclesUpToDate() {
  return state_->carver.UpToDate();
}

void NavMesh::UpdateObstaclesNow() {
  state_->carver.Step(true);
}

// Carving comes first, so the agents move on the mesh as this frame's carving leaves it.
void NavMesh::OnAnimate(float dt) {
  state_->carver.Step(false);
  state_->crowd.Step(dt);
}

void NavMesh::OnSceneUnloaded() {
  Clear();
}

}  // namespace engine
