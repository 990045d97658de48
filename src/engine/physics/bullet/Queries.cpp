/*
 * Answers ray, sphere sweep and overlap queries by handing Bullet a collector that it calls back.
 * A collector first turns away whole objects by the filter, then maps each reported hit to one
 * collider and filters again, since a body can hold colliders of several layers. Ray and sweep
 * hits gather in a list that works in fractions of the cast, 0 at the start and 1 at the end, and
 * become sorted distances only when the result is taken. A sweep runs an overlap at its start
 * first, because those colliders are handled apart from the ones met on the way.
 */
#include "engine/physics/bullet/Queries.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ColliderProxy.h"
#include "engine/physics/bullet/Convert.h"
#include "engine/physics/bullet/PhysicsObject.h"
#include "engine/physics/bullet/Scene.h"

namespace engine::bullet {
namespace {

bool Accepts(const Queries::Filter& filter, const ColliderProxy& c) {
  return Layers::Contains(filter.mask, c.Layer()) && (filter.triggers || !c.IsTrigger());
}

bool AcceptsAny(const Queries::Filter& filter, const btBroadphaseProxy* proxy) {
  // This is only a coarse test: one accepted collider lets the whole object through, so the
  // collectors must test the collider that was really hit once more.
  const PhysicsObject* object = PhysicsObject::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  if (object == nullptr) return false;
  for (const ColliderProxy* c : object->colliders) {
    if (Accepts(filter, *c)) return true;
  }
  return false;
}

/// The collider behind a sub-shape: the child of a body's compound, else the object's one collider. A triangle
/// index is given only for triangle meshes.
ColliderProxy* ColliderOf(const PhysicsObject& object, const btCollisionWorld::LocalShapeInfo* info, int& triangle) {
  triangle = -1;
  // For a compound, Bullet puts the child's index into m_triangleIndex. It picks the collider here
  // and must not leave as a triangle number, so triangle stays -1.
  if (object.kind == PhysicsObject::Kind::Body) return object.ColliderAt(info ? info->m_triangleIndex : 0);
  if (info != nullptr) triangle = info->m_triangleIndex;
  return object.ColliderAt(0);
}

/// Keeps one hit for each collider, or only the nearest.
class Hits {
 public:
  explicit Hits(bool all) : all_(all) {}
  // Returns whether the hit was kept. When all are wanted, each collider competes only with its
  // own entry: offers at 0.6, 0.4 and 0.5 for one collider leave 0.4.
  bool Offer(ColliderProxy& c, float fraction, Vec3 point, Vec3 normal, int triangle) {
    auto it = std::find_if(hits_.begin(), hits_.end(), [&](const Entry& e) { return e.collider == &c; });
    // When only the nearest is wanted, the single entry is the rival whichever collider it belongs
    // to, so the list never grows past one.
    if (!all_ && !hits_.empty()) it = hits_.begin();
    // On a tie the earlier hit stays.
    if (it != hits_.end() && it->fraction <= fraction) return false;
    Entry entry{&c, fraction, point, normal, triangle};
    if (it != hits_.end()) {
      *it = entry;
    } else {
      hits_.push_back(entry);
    }
    return true;
  }
  std::vector<RaycastHit> Result(float distance) {
    std::stable_sort(hits_.begin(), hits_.end(),
                     [](const Entry& a, const Entry& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    out.reserve(hits_.size());
    for (const Entry& e : hits_) {
      // A normal of zero length is passed on as it is, since dividing by its length would give
      // NaN. A fraction of 0.25 over a distance of 20 becomes 5.
      float length = glm::length(e.normal);
      out.push_back(RaycastHit{e.point, length > 0 ? e.normal / length : e.normal, e.fraction * distance,
                               Ref<Collider>(&e.collider->collider), e.triangle});
    }
    return out;
  }

 private:
  struct Entry {
    ColliderProxy* collider;
    float fraction;
    Vec3 point;
    Vec3 normal;
    int triangle;
  };
  bool all_;
  std::vector<Entry> hits_;
};

class RayCollector : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(const btVector3& from, const btVector3& to, Queries::Filter filter, bool all)
      : from_(from), to_(to), filter_(filter), all_(all), hits_(all) {
    // Rays meet only the front of triangles; convex shapes are cast exactly.
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override { return AcceptsAny(filter_, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    const PhysicsObject* object = PhysicsObject::Of(result.m_collisionObject);
    // Handing back the unchanged fraction refuses a hit without shortening the ray, so a filtered
    // collider does not hide one behind it.
    if (object == nullptr) return m_closestHitFraction;
    int triangle = -1;
    ColliderProxy* c = ColliderOf(*object, result.m_localShapeInfo, triangle);
    if (c == nullptr || !Accepts(filter_, *c)) return m_closestHitFraction;
    // A ray that starts inside a convex collider passes out of it unseen.
    const Shape* shape = c->BuiltShape();
    if (shape != nullptr && shape->IsConvex() && shape->Contains(c->SimulatedPose(), ToVec(from_))) {
      return m_closestHitFraction;
    }
    // The normal may arrive in the hit object's frame; the basis turns it without adding the
    // object's position.
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    btVector3 point = from_.lerp(to_, result.m_hitFraction);
    hits_.Offer(*c, result.m_hitFraction, ToVec(point), ToVec(normal), triangle);
    // When all hits are wanted the closest fraction must stay put, otherwise Bullet would skip
    // colliders that lie beyond this one.
    if (all_) return m_closestHitFraction;
    m_collisionObject = result.m_collisionObject;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

  Hits& Found() { return hits_; }

 private:
  btVector3 from_, to_;
  Queries::Filter filter_;
  bool all_;
  Hits hits_;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCollector(Queries::Filter filter, bool all, const std::vector<Ref<Collider>>& skip)
      : filter_(filter), all_(all), hits_(all), skip_(skip) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return AcceptsAny(filter_, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const PhysicsObject* object = PhysicsObject::Of(result.m_hitCollisionObject);
    if (object == nullptr) return m_closestHitFraction;
    int triangle = -1;
    ColliderProxy* c = ColliderOf(*object, result.m_localShapeInfo, triangle);
    if (c == nullptr || !Accepts(filter_, *c)) return m_closestHitFraction;
    // Colliders that the sphere touched at its start are refused here without shortening the
    // sweep, so that what lies behind them is still found.
    for (const Ref<Collider>& s : skip_) {
      if (s.TryGet() == &c->collider) return m_closestHitFraction;
    }
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Despite its name, m_hitPointLocal is in world space for a convex sweep, so only the normal
    // may need turning.
    hits_.Offer(*c, result.m_hitFraction, ToVec(result.m_hitPointLocal), ToVec(normal), triangle);
    if (all_) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

  Hits& Found() { return hits_; }

 private:
  Queries::Filter filter_;
  bool all_;
  Hits hits_;
  // Held by reference: the list must outlive the collector, as the local one in Sweep does.
  const std::vector<Ref<Collider>>& skip_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, Queries::Filter filter) : probe_(probe), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return AcceptsAny(filter_, proxy); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // A positive distance is a gap between the shapes; exact touching, at 0, counts as overlap.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the probe as either of the two objects, so the other object and its child
    // index have to be taken from the same side.
    bool probeFirst = wrap0->getCollisionObject() == &probe_;
    const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    const PhysicsObject* object = PhysicsObject::Of(other);
    if (object == nullptr) return 0;
    ColliderProxy* c = object->ColliderAt(probeFirst ? index1 : index0);
    if (c == nullptr || !Accepts(filter_, *c)) return 0;
    // One pair can report several contact points, but each collider is listed once.
    if (std::find(found.begin(), found.end(), &c->collider) == found.end()) found.push_back(&c->collider);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject& probe_;
  Queries::Filter filter_;
};

}  // namespace

// The direction must have length 1 for the reported distances to be true lengths, because the end
// point is direction times distance. Nothing hit gives an empty list.
std::vector<RaycastHit> Queries::Ray(Vec3 origin, Vec3 direction, float distance, Filter filter, bool all) const {
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction * distance);
  RayCollector collector(from, to, filter, all);
  scene_.World().rayTest(from, to, collector);
  return collector.Found().Result(distance);
}

std::vector<RaycastHit> Queries::Sweep(Vec3 origin, float radius, Vec3 direction, float distance, Filter filter,
                                       bool all, bool overlapsToo) const {
  btSphereShape sphere(radius);
  btTransform start = ToBt(origin, kIdentity);
  // What the sphere overlaps where it starts is either reported first or left out of the sweep.
  std::vector<Ref<Collider>> overlapping = Overlap(sphere, start, filter);
  std::vector<RaycastHit> out;
  if (overlapsToo) {
    for (const Ref<Collider>& c : overlapping) {
      // An overlap has no point of entry, so it is reported at distance 0 with a normal facing
      // back along the sweep and no triangle. If one hit is enough, the first overlap ends the
      // query before anything is swept.
      out.push_back(RaycastHit{c->ClosestPoint(origin), -direction, 0.0f, c, -1});
      if (!all) return out;
    }
  }
  // The overlaps are skipped in the sweep even when they are not reported. Appending the swept
  // hits after them keeps the list in order of distance.
  SweepCollector collector(filter, all, overlapping);
  btTransform end = ToBt(origin + direction * distance, kIdentity);
  scene_.World().convexSweepTest(&sphere, start, end, collector);
  auto swept = collector.Found().Result(distance);
  out.insert(out.end(), swept.begin(), swept.end());
  return out;
}

std::vector<Ref<Collider>> Queries::Overlap(btConvexShape& shape, const btTransform& pose, Filter filter) const {
  // The probe is never added to the world; it lives for this call only and borrows the caller's
  // shape, which it does not free.
  btCollisionObject probe;
  probe.setCollisionShape(&shape);
  probe.setWorldTransform(pose);
  OverlapCollector collector(probe, filter);
  scene_.World().contactTest(&probe, collector);
  std::vector<Ref<Collider>> out;
  out.reserve(collector.found.size());
  for (Collider* c : collector.found) out.emplace_back(c);
  return out;
}

}  // namespace engine::bullet
