/*
 * Answers rays, sphere sweeps and overlap tests against the colliders in the Bullet world. Ray and
 * FirstRay let the broadphase name candidates to RayCollector, which intersects boxes, spheres and
 * capsules by formula and leaves other shapes to Bullet. Sweep first calls Overlap at its start,
 * then lets Bullet move the sphere and skips what was overlapped. Colliders are filtered one at a
 * time, because one Bullet object can carry several. Ray and sweep hits pass through Hits, which
 * compares them by the fraction of the path covered and turns that into a distance at the end.
 */
#include "engine/physics/detail/Queries.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/PhysicsObject.h"
#include "engine/physics/detail/Scene.h"

namespace engine::physdetail {
namespace {

// A unit ray direction component below this runs parallel to a box's slab.
constexpr float kParallelComponent = 1e-12f;
// A ray whose squared sine against a capsule's axis (relative to the axis length) is below this runs along it and
// can meet only the caps.
constexpr float kAlongAxisSine2 = 1e-9f;

// The layer must be in the mask, and a trigger passes only if the filter asks for triggers.
bool Accepts(const Queries::Filter& filter, const ColliderProxy& c) {
  return Layers::Contains(filter.mask, c.Layer()) && (filter.triggers || !c.IsTrigger());
}

// A coarse test for the whole object: a body passes if one of its colliders does, so each hit must
// still go through Accepts. An object without colliders fails.
bool AcceptsAny(const Queries::Filter& filter, const btBroadphaseProxy* proxy) {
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
  // For a body the index in the shape info is the number of the child, so it selects the collider
  // and is not reported as a triangle.
  if (object.kind == PhysicsObject::Kind::Body) return object.ColliderAt(info ? info->m_triangleIndex : 0);
  if (info != nullptr) triangle = info->m_triangleIndex;
  return object.ColliderAt(0);
}

/// Keeps one hit for each collider, or only the nearest.
class Hits {
 public:
  // The mode decides which member Offer fills, so a collector built for all hits is read with All
  // and the other kind with Nearest.
  explicit Hits(bool all) : all_(all) {}
  void Offer(ColliderProxy& c, float fraction, Vec3 point, Vec3 normal, int triangle) {
    Entry entry{&c, fraction, point, normal, triangle};
    if (!all_) {
      // The strict comparison keeps the hit offered first when two are equally near.
      if (nearest_.collider == nullptr || fraction < nearest_.fraction) nearest_ = entry;
      return;
    }
    // A collider can be offered more than once, for instance for several triangles of a mesh:
    // struck at 0.6 and then at 0.4, it keeps the entry at 0.4.
    auto it = std::find_if(hits_.begin(), hits_.end(), [&](const Entry& e) { return e.collider == &c; });
    if (it == hits_.end()) {
      hits_.push_back(entry);
    } else if (fraction < it->fraction) {
      *it = entry;
    }
  }
  std::optional<RaycastHit> Nearest(float distance) const {
    if (nearest_.collider == nullptr) return std::nullopt;
    return Make(nearest_, distance);
  }
  std::vector<RaycastHit> All(float distance) {
    // Hits at the same fraction keep the order in which they were offered.
    std::stable_sort(hits_.begin(), hits_.end(),
                     [](const Entry& a, const Entry& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    out.reserve(hits_.size());
    for (const Entry& e : hits_) out.push_back(Make(e, distance));
    return out;
  }

 private:
  struct Entry {
    ColliderProxy* collider = nullptr;
    float fraction = 0;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    int triangle = -1;
  };
  static RaycastHit Make(const Entry& e, float distance) {
    // A normal of zero length is passed on unchanged instead of being divided by zero. The
    // fraction is scaled by the full distance, so 0.25 of a ray of 8 reports 2.
    float length = glm::length(e.normal);
    return RaycastHit{e.point, length > 0 ? e.normal / length : e.normal, e.fraction * distance,
                      Ref<Collider>(&e.collider->collider), e.triangle};
  }

  bool all_;
  Entry nearest_;
  std::vector<Entry> hits_;
};

// --- exact rays against the primitive shapes, in the shape's own frame: origin o, unit direction d, hits in
// 0..length; a ray that starts inside reports nothing ---

struct LocalHit {
  // Distance along the ray, since the direction has unit length.
  float t;
  // Unit length, pointing out of the surface, still in the shape's frame.
  btVector3 normal;
};

// Cuts the ray by the three pairs of parallel faces and keeps the span that lies within all of
// them. From (-3, 0, 0) along +x against half extents of 1, x gives 2 to 4, y and z are parallel
// and inside, so the hit is at 2 with normal (-1, 0, 0).
std::optional<LocalHit> RayBox(const btVector3& o, const btVector3& d, float length, const btVector3& half) {
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Dividing by such a small component would overflow or give no number. A parallel ray either
    // lies between the two faces, which sets no limit, or misses the box.
    if (std::abs(d[i]) < kParallelComponent) {
      if (std::abs(o[i]) > half[i]) return std::nullopt;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    // A ray running towards the negative side meets the far face first.
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      // The slab entered last holds the face that is struck.
      axis = i;
    }
    leave = std::min(leave, t2);
    // The ray has left one slab before entering another, so it never is inside all three.
    if (enter > leave) return std::nullopt;
  }
  // A negative entry means that the ray starts inside the box or that the box lies behind it. No
  // axis is set when all components were parallel.
  if (axis < 0 || enter < 0 || enter > length) return std::nullopt;
  btVector3 normal(0, 0, 0);
  // The struck face looks against the ray.
  normal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  return LocalHit{enter, normal};
}

// Solves t*t + 2*b*t + c = 0, which needs a unit direction. From (-5, 0, 0) along +x against
// radius 1 at the origin, b is -5, c is 24 and disc is 1, so t is 4.
std::optional<LocalHit> RaySphere(const btVector3& o, const btVector3& d, float length, const btVector3& center,
                                  float radius) {
  btVector3 oc = o - center;
  float b = oc.dot(d);
  float c = oc.length2() - radius * radius;
  if (c <= 0) return std::nullopt;  // starts inside
  float disc = b * b - c;
  if (disc < 0) return std::nullopt;
  // The smaller root is the entry. It is negative when the sphere lies behind the start.
  float t = -b - std::sqrt(disc);
  if (t < 0 || t > length) return std::nullopt;
  return LocalHit{t, (o + d * t - center) / radius};
}

// Treats the capsule as all points within radius of a segment between the cap centres a and b: the
// side is tried first, then the two end spheres.
std::optional<LocalHit> RayCapsule(const btVector3& o, const btVector3& d, float length, int upAxis, float radius,
                                   float halfHeight) {
  btVector3 a(0, 0, 0), b(0, 0, 0);
  a[upAxis] = -halfHeight;
  b[upAxis] = halfHeight;
  btVector3 ba = b - a;
  float baba = ba.length2();
  auto closestOnSegment = [&](const btVector3& p) {
    // With a half height of zero the segment is a single point, and the guard avoids dividing by
    // its length.
    float f = baba > 0 ? std::clamp((p - a).dot(ba) / baba, 0.0f, 1.0f) : 0.0f;
    return a + ba * f;
  };
  if ((o - closestOnSegment(o)).length2() <= radius * radius) return std::nullopt;  // starts inside
  std::optional<float> best;
  btVector3 oa = o - a;
  float bard = ba.dot(d);
  // The squared segment length times the squared sine between ray and axis. It nears zero as the
  // ray turns parallel to the axis, and the side formula divides by it.
  float k2 = baba - bard * bard;
  if (k2 > kAlongAxisSine2 * std::max(baba, 1.0f)) {
    // The side: a cylinder about the segment, between its ends.
    float baoa = ba.dot(oa);
    // The same quadratic as for a sphere, with the part along the axis taken out. For radius and
    // half height 1, from (-3, 0, 0) along +x across an upright capsule, k2 is 4, k1 is -12, k0 is
    // 32 and h is 16, so t is 2.
    float k1 = baba * oa.dot(d) - baoa * bard;
    float k0 = baba * oa.length2() - baoa * baoa - radius * radius * baba;
    float h = k1 * k1 - k2 * k0;
    if (h >= 0) {
      float t = (-k1 - std::sqrt(h)) / k2;
      float y = baoa + t * bard;
      // y runs from 0 at a to baba at b. Outside that range the ray meets the endless cylinder
      // beyond the capsule's side, and the caps decide.
      if (t >= 0 && y > 0 && y < baba) best = t;
    }
  }
  if (!best) {
    for (const btVector3& end : {a, b}) {
      // Both ends are tried and the nearer entry is kept, as a slanted ray can pass through both
      // spheres.
      if (auto cap = RaySphere(o, d, length, end, radius); cap && (!best || cap->t < *best)) best = cap->t;
    }
  }
  if (!best || *best > length) return std::nullopt;
  btVector3 p = o + d * *best;
  // Measured from the nearest point of the segment, so one formula serves the side and the caps.
  return LocalHit{*best, (p - closestOnSegment(p)) / radius};
}

/// Walks the broadphase along the ray and tests each collider on it: the primitives exactly, other shapes
/// through Bullet (triangle meshes from the front only).
class RayCollector : public btBroadphaseRayCallback {
 public:
  RayCollector(const btVector3& from, const btVector3& to, Queries::Filter filter, bool all)
      : from_(from), to_(to), filter_(filter), hits_(all) {
    btVector3 direction = to - from;
    length_ = direction.length();
    // Needs from and to to lie apart, since the direction is divided by their distance.
    direction_ = direction / length_;
    for (int i = 0; i < 3; ++i) {
      // The broadphase tests bounding boxes with the inverse direction; a component of zero gets a
      // very large number in place of a division by zero.
      m_rayDirectionInverse[i] = direction_[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction_[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = length_;
  }

  // The broadphase passes objects whose bounding box may meet the ray, so each still needs an
  // exact test.
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsObject* record = PhysicsObject::Of(object);
    if (record == nullptr) return true;
    if (record->kind == PhysicsObject::Kind::Body) {
      auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
      // Child i of the compound belongs to collider i of the record. Each child is tested with its
      // own pose and filter, and the loop stops at the shorter of the two lists.
      for (int i = 0; i < compound->getNumChildShapes() && static_cast<size_t>(i) < record->colliders.size(); ++i) {
        Test(*object, *record->colliders[static_cast<size_t>(i)], *compound->getChildShape(i),
             object->getWorldTransform() * compound->getChildTransform(i));
      }
    } else if (!record->colliders.empty()) {
      Test(*object, *record->colliders.front(), *object->getCollisionShape(), object->getWorldTransform());
    }
    return true;
  }

  Hits& Found() { return hits_; }

 private:
  void Test(const btCollisionObject& object, ColliderProxy& c, const btCollisionShape& shape, const btTransform& pose) {
    if (!Accepts(filter_, c)) return;
    btVector3 o = pose.invXform(from_);
    // The rotation's transpose is its inverse. No scale is involved, so a distance found in the
    // shape's frame holds along the world ray too.
    btVector3 d = pose.getBasis().transpose() * direction_;
    std::optional<LocalHit> hit;
    switch (shape.getShapeType()) {
      case BOX_SHAPE_PROXYTYPE:
        // The margin is part of the box's full size; without it the ray would meet a smaller box.
        hit = RayBox(o, d, length_, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
        break;
      case SPHERE_SHAPE_PROXYTYPE:
        hit = RaySphere(o, d, length_, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius());
        break;
      case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        hit = RayCapsule(o, d, length_, capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight());
        break;
      }
      default:
        TestThroughBullet(object, c, shape, pose);
        return;
    }
    if (hit) {
      hits_.Offer(c, hit->t / length_, ToVec(from_ + direction_ * hit->t), ToVec(pose.getBasis() * hit->normal), -1);
    }
  }

  void TestThroughBullet(const btCollisionObject& object, ColliderProxy& c, const btCollisionShape& shape,
                         const btTransform& pose) {
    // Keeps the rule of the formulas above: a ray that starts inside a convex shape does not
    // report it.
    if (shape.isConvex() && c.BuiltShape() != nullptr && c.BuiltShape()->Contains(pose, ToVec(from_))) return;
    struct Nearest : btCollisionWorld::RayResultCallback {
      btVector3 normal{0, 0, 0};
      int triangle = -1;
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // The callback must store the fraction itself, as hasHit looks at the object and the
        // closest fraction bounds the rest of Bullet's search.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace
                     ? result.m_hitNormalLocal
                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        triangle = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return result.m_hitFraction;
      }
    } nearest;
    nearest.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btTransform from(btQuaternion::getIdentity(), from_);
    btTransform to(btQuaternion::getIdentity(), to_);
    // Bullet asks for an object that is not const. The shape and pose are passed separately, so
    // one child of a compound can be tested alone.
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object), &shape, pose, nearest);
    if (!nearest.hasHit()) return;
    // An index says something about a triangle only for a concave shape.
    int triangle = shape.isConcave() ? nearest.triangle : -1;
    btVector3 normal = nearest.normal;
    // A scaled triangle mesh reports the normal of its unscaled triangle; under uneven scale the stretched
    // surface's normal is that one divided by the scale.
    if (shape.getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE) {
      // With a scale of (2, 1, 1), the normal (0.71, 0.71, 0) becomes (0.35, 0.71, 0), which
      // normalizes to (0.45, 0.89, 0). The division has to happen in the shape's frame, where the
      // scale applies.
      const btVector3& scale = static_cast<const btScaledBvhTriangleMeshShape&>(shape).getLocalScaling();
      btVector3 local = pose.getBasis().transpose() * normal;
      local = btVector3(local.x() / scale.x(), local.y() / scale.y(), local.z() / scale.z());
      if (local.length2() > 0) normal = (pose.getBasis() * local).normalized();
    }
    hits_.Offer(c, nearest.m_closestHitFraction, ToVec(from_.lerp(to_, nearest.m_closestHitFraction)), ToVec(normal),
                triangle);
  }

  btVector3 from_, to_, direction_;
  float length_ = 0;
  Queries::Filter filter_;
  Hits hits_;
};

class SweepCollector : public btCollisionWorld::ConvexResultCallback {
 public:
  // The skip list is held by reference and must outlive the collector.
  SweepCollector(Queries::Filter filter, bool all, const std::vector<Ref<Collider>>& skip)
      : filter_(filter), all_(all), hits_(all), skip_(skip) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return AcceptsAny(filter_, proxy); }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    const PhysicsObject* object = PhysicsObject::Of(result.m_hitCollisionObject);
    // Returning the closest fraction unchanged ignores this hit without shortening the sweep.
    if (object == nullptr) return m_closestHitFraction;
    int triangle = -1;
    ColliderProxy* c = ColliderOf(*object, result.m_localShapeInfo, triangle);
    if (c == nullptr || !Accepts(filter_, *c)) return m_closestHitFraction;
    for (const Ref<Collider>& s : skip_) {
      // Already overlapped at the start, and dealt with there by Sweep.
      if (s.TryGet() == &c->collider) return m_closestHitFraction;
    }
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // The hit point is taken as world coordinates as it stands, although its name says local.
    hits_.Offer(*c, result.m_hitFraction, ToVec(result.m_hitPointLocal), ToVec(normal), triangle);
    // Leaving the fraction alone keeps Bullet reporting colliders behind this one. For the nearest
    // hit, shortening it below lets Bullet pass over what is farther.
    if (all_) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    return result.m_hitFraction;
  }

  Hits& Found() { return hits_; }

 private:
  Queries::Filter filter_;
  bool all_;
  Hits hits_;
  const std::vector<Ref<Collider>>& skip_;
};

class OverlapCollector : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCollector(const btCollisionObject& probe, Queries::Filter filter) : probe_(probe), filter_(filter) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return AcceptsAny(filter_, proxy); }

  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                           const btCollisionObjectWrapper* wrap1, int, int index1) override {
    // Points with a gap are dropped; exact contact at distance zero counts as an overlap.
    if (point.getDistance() > 0) return 0;
    // Bullet may pass the probe on either side, and the index has to come from the other one.
    bool probeFirst = wrap0->getCollisionObject() == &probe_;
    const btCollisionObject* other = probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    const PhysicsObject* object = PhysicsObject::Of(other);
    if (object == nullptr) return 0;
    ColliderProxy* c = object->ColliderAt(probeFirst ? index1 : index0);
    if (c == nullptr || !Accepts(filter_, *c)) return 0;
    // One collider can yield many points but is listed once.
    if (std::find(found.begin(), found.end(), &c->collider) == found.end()) found.push_back(&c->collider);
    return 0;
  }

  std::vector<Collider*> found;

 private:
  const btCollisionObject& probe_;
  Queries::Filter filter_;
};

}  // namespace

std::vector<RaycastHit> Queries::Ray(Vec3 origin, Vec3 direction, float distance, Filter filter, bool all) const {
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction * distance);
  RayCollector collector(from, to, filter, all);
  scene_.World().getBroadphase()->rayTest(from, to, collector);
  if (all) return collector.Found().All(distance);
  auto nearest = collector.Found().Nearest(distance);
  // Without `all` the result holds one hit or none.
  return nearest ? std::vector<RaycastHit>{*nearest} : std::vector<RaycastHit>{};
}

// The same walk as Ray for the nearest hit, without a vector for the result.
std::optional<RaycastHit> Queries::FirstRay(Vec3 origin, Vec3 direction, float distance, Filter filter) const {
  btVector3 from = ToBt(origin);
  btVector3 to = ToBt(origin + direction * distance);
  RayCollector collector(from, to, filter, false);
  scene_.World().getBroadphase()->rayTest(from, to, collector);
  return collector.Found().Nearest(distance);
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
      // An overlap has no point of impact, so it reports distance 0, a normal against the movement
      // and the collider's closest point to the centre.
      out.push_back(RaycastHit{c->ClosestPoint(origin), -direction, 0.0f, c, -1});
      // This is the first overlap found, not necessarily the one whose surface is nearest.
      if (!all) return out;
    }
  }
  // The overlapped colliders are skipped in both modes: they are either in the result already or
  // not wanted.
  SweepCollector collector(filter, all, overlapping);
  btTransform end = ToBt(origin + direction * distance, kIdentity);
  scene_.World().convexSweepTest(&sphere, start, end, collector);
  auto swept = all ? collector.Found().All(distance) : std::vector<RaycastHit>{};
  if (!all) {
    if (auto nearest = collector.Found().Nearest(distance)) swept.push_back(*nearest);
  }
  // Overlaps stand at distance 0 and the swept hits come sorted, so the whole list runs from near
  // to far.
  out.insert(out.end(), swept.begin(), swept.end());
  return out;
}

// Tests a temporary object that is not added to the world and only borrows the caller's shape. The
// result follows the order in which Bullet reports contacts, not distance.
std::vector<Ref<Collider>> Queries::Overlap(btConvexShape& shape, const btTransform& pose, Filter filter) const {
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

}  // namespace engine::physdetail
