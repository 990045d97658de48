/*
 * Validates the arguments of queries and settings, then hands the work to one Scene. Casts go
 * through Prepare, which normalises the direction and bounds the length, then sync the scene and
 * run a short-lived Queries object over it; overlap queries build a temporary Bullet shape
 * instead. A direction or length that can hit nothing gives an empty result, while a negative
 * radius or half extent, or a layer out of range, throws. The step, event and interpolation hooks
 * forward to the same scene.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Queries.h"
#include "engine/physics/detail/Scene.h"

namespace engine {
namespace {

// Rays and sweeps without a length go this far, which covers the island many times.
constexpr float kFarthest = 100000.0f;

/// The unit direction and the length to query, or false when the query can hit nothing.
bool Prepare(Vec3 origin, Vec3& direction, float& maxDistance) {
  float length = glm::length(direction);
  // The negated tests also catch NaN. A zero length has to stop here, because the direction is
  // divided by it below.
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0)) return false;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  // The length of the direction does not stretch the query: (0, 0, 5) becomes (0, 0, 1) and
  // maxDistance stays in metres.
  direction /= length;
  // The default distance is infinity, which this turns into a finite 100000 so that an end point
  // can be computed.
  maxDistance = std::min(maxDistance, kFarthest);
  return true;
}

void CheckLayer(int layer) {
  if (layer < 0 || layer >= Layers::kCount) throw std::out_of_range("layer must be 0..31");
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : scene_(std::make_unique<physdetail::Scene>(runtime)) {}

// Defined here, where Scene is a complete type, as the unique_ptr needs it to delete the scene.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::Gravity() const {
  return scene_->Gravity();
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
  scene_->SetGravity(gravity);
}

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
  // Both indices are checked before the matrix is touched, so a throw leaves it unchanged.
  CheckLayer(layerA);
  CheckLayer(layerB);
  scene_->SetLayersCollide(layerA, layerB, collide);
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
  CheckLayer(layerA);
  CheckLayer(layerB);
  return scene_->LayersCollide(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  scene_->Ignore(a, b, ignore);
}

bool PhysicsWorld::IsIgnoringCollision(const Collider& a, const Collider& b) const {
  // Searches the list kept by `a` alone and compares addresses, so `b` is not dereferenced.
  const auto& ignored = a.Proxy().ignored;
  return std::find(ignored.begin(), ignored.end(), &b) != ignored.end();
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                QueryTriggers triggers) {
  if (!Prepare(origin, direction, maxDistance)) return std::nullopt;
  // Comes after Prepare, so a query that can hit nothing does not pay for a sync, and before the
  // query, so it sees colliders moved earlier in the frame.
  scene_->Sync();
  return physdetail::Queries(*scene_).FirstRay(origin, direction, maxDistance, {mask, HitsTriggers(triggers)});
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                 QueryTriggers triggers) {
  return RaycastAllOrFirst(origin, direction, maxDistance, mask, triggers, true);
}

// Shared by RaycastAll and by sphere casts of radius 0; `all` says whether to gather every hit or
// stop at the first.
std::vector<RaycastHit> PhysicsWorld::RaycastAllOrFirst(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                                        QueryTriggers triggers, bool all) {
  if (!Prepare(origin, direction, maxDistance)) return {};
  scene_->Sync();
  return physdetail::Queries(*scene_).Ray(origin, direction, maxDistance, {mask, HitsTriggers(triggers)}, all);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                   LayerMask mask, QueryTriggers triggers, StartingOverlaps overlaps) {
  // Passing false for `all` asks for the first hit alone, so the front of the list is the answer.
  auto hits = SphereCastAllOrFirst(origin, radius, direction, maxDistance, mask, triggers, overlaps, false);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                    LayerMask mask, QueryTriggers triggers, StartingOverlaps overlaps) {
  return SphereCastAllOrFirst(origin, radius, direction, maxDistance, mask, triggers, overlaps, true);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAllOrFirst(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                           LayerMask mask, QueryTriggers triggers,
                                                           StartingOverlaps overlaps, bool all) {
  // NaN passes the first comparison but fails isfinite, so it throws as well. This check runs
  // before Prepare, so a bad radius throws even when the direction is zero.
  if (radius < 0 || !std::isfinite(radius)) throw std::invalid_argument("a sphere cast needs a radius of 0 or more");
  // A sphere of radius 0 is a point, so it is cast as a ray and `overlaps` plays no part.
  if (radius == 0) return RaycastAllOrFirst(origin, direction, maxDistance, mask, triggers, all);
  if (!Prepare(origin, direction, maxDistance)) return {};
  scene_->Sync();
  return physdetail::Queries(*scene_).Sweep(origin, radius, direction, maxDistance, {mask, HitsTriggers(triggers)}, all,
                                            overlaps == StartingOverlaps::Include);
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                                       QueryTriggers triggers) {
  if (radius < 0 || !std::isfinite(radius))
    throw std::invalid_argument("an overlap sphere needs a radius of 0 or more");
  scene_->Sync();
  btSphereShape sphere(radius);
  // A sphere looks the same from every side, so the identity rotation will do.
  return physdetail::Queries(*scene_).Overlap(sphere, physdetail::ToBt(center, kIdentity),
                                              {mask, HitsTriggers(triggers)});
}

std::vector<Ref<Collider>> PhysicsWorld::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, LayerMask mask,
                                                    QueryTriggers triggers) {
  // One negative component is enough to throw: (1, -1, 1) is refused, while (1, 0, 1) is a valid
  // flat box.
  if (glm::any(glm::lessThan(halfExtents, Vec3(0.0f)))) {
    throw std::invalid_argument("an overlap box needs half extents of 0 or more");
  }
  scene_->Sync();
  btBoxShape box(physdetail::ToBt(halfExtents));
  // Bullet gives box shapes a collision margin by default; with 0 the test uses the exact half
  // extents.
  box.setMargin(0);
  return physdetail::Queries(*scene_).Overlap(box, physdetail::ToBt(center, rotation), {mask, HitsTriggers(triggers)});
}

bool PhysicsWorld::HitsTriggers(QueryTriggers triggers) const {
  // An explicit Collide or Ignore overrides the global flag: with queriesHitTriggers false,
  // Collide still reports triggers and UseGlobal does not.
  return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::UseGlobal && queriesHitTriggers);
}

void PhysicsWorld::SyncTransforms() {
  scene_->Sync();
}

void PhysicsWorld::OnPhysicsStep(float dt) {
  scene_->Step(dt);
}

// Events are delivered apart from Step, so component callbacks do not run inside the simulation
// call.
void PhysicsWorld::OnPhysicsEvents() {
  scene_->DeliverEvents();
}

void PhysicsWorld::OnAfterPhysics() {
  scene_->Interpolate();
}

}  // namespace engine
