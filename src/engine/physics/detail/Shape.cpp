/*
 * Turns sizes and render meshes into Bullet collision shapes, then answers closest-point and
 * containment queries on them. Boxes, spheres and capsules are made directly, hulls get their own
 * copy of the scaled points, and triangle meshes go through a cache so that colliders of one mesh
 * share a tree. Queries take a world-space point and a pose. They try exact formulas for the
 * primitives first, then Bullet's GJK solver for other convex shapes; for concave ones the closest
 * point comes from a search over triangles.
 */
#include "engine/physics/detail/Shape.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <unordered_map>

#include "engine/physics/detail/Convert.h"
#include "engine/render/Mesh.h"

namespace engine::physdetail {
namespace {

// Bullet rounds convex shapes by a margin; large margins round small boxes away, so the margin shrinks with
// the shape.
constexpr float kConvexMargin = 0.04f;
constexpr float kMarginShareOfSmallestSide = 0.2f;
// The hull is shrunk by this much and the margin puts it back, so hulls keep their size.
constexpr float kHullMargin = 0.01f;

// The margin is a fifth of the smallest half extent until it reaches the cap: 0.1 gives 0.02,
// while 0.2 and above give 0.04.
float MarginFor(float smallestHalfExtent) {
  return std::max(0.0f, std::min(kConvexMargin, smallestHalfExtent * kMarginShareOfSmallestSide));
}

// A static triangle tree over a copy of a mesh's triangles. Colliders of one mesh share one tree, each
// through its own scaled view.
struct MeshTree {
  // Bullet's vertex array keeps pointers into these two vectors, so they must not be resized once
  // it is built. Members are destroyed in reverse order, so the tree goes first, then the array,
  // then the data both read.
  std::vector<btScalar> positions;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> arrays;
  std::unique_ptr<btBvhTriangleMeshShape> tree;
  // Mesh version at the time of the copy; SharedTree compares it to notice that the mesh has
  // changed since.
  uint64_t version = 0;
};

std::shared_ptr<MeshTree> BuildTree(const render::Mesh& mesh) {
  auto built = std::make_shared<MeshTree>();
  built->version = mesh.Version();
  built->positions.reserve(mesh.positions.size() * 3);
  for (const Vec3& p : mesh.positions) {
    built->positions.push_back(p.x);
    built->positions.push_back(p.y);
    built->positions.push_back(p.z);
  }
  const size_t vertexCount = mesh.positions.size();
  built->indices.reserve(mesh.indices.size());
  // One or two leftover indices at the end are dropped: 7 indices make 2 triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // Bullet reads vertices through these indices without checking them, so a bad one has to be
    // stopped here.
    if (a >= vertexCount || b >= vertexCount || c >= vertexCount) {
      throw std::invalid_argument("mesh index out of range for a collision mesh");
    }
    built->indices.push_back(static_cast<int>(a));
    built->indices.push_back(static_cast<int>(b));
    built->indices.push_back(static_cast<int>(c));
  }
  if (built->indices.empty()) throw std::invalid_argument("a collision mesh needs at least one triangle");
  built->arrays = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(built->indices.size() / 3), built->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertexCount), built->positions.data(), static_cast<int>(3 * sizeof(btScalar)));
  built->tree = std::make_unique<btBvhTriangleMeshShape>(built->arrays.get(), true, true);
  return built;
}

// The cache holds weak references, so a tree lives only as long as something else holds it. A
// changed mesh gets a new tree in the same entry, while holders of the old tree keep theirs.
std::shared_ptr<MeshTree> SharedTree(const std::shared_ptr<const render::Mesh>& mesh) {
  static std::unordered_map<const render::Mesh*, std::weak_ptr<MeshTree>> cache;
  auto it = cache.find(mesh.get());
  if (it != cache.end()) {
    if (auto tree = it->second.lock(); tree && tree->version == mesh->Version()) return tree;
  }
  std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
  auto tree = BuildTree(*mesh);
  cache[mesh.get()] = tree;
  return tree;
}

Vec3 ClosestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
  // Regions of the triangle in turn: the three corners, the three edges, then the face.
  Vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  // vc, vb and va are the unnormalised weights of corners c, b and a; one that is zero or less
  // puts the point beyond the opposite edge. With a=(0,0,0), b=(4,0,0), c=(0,4,0) and p=(1,-2,0),
  // d1=4, d3=-12 and vc=-128, so the result lies 4/16 along ab, at (1,0,0).
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Keeps the nearest point over all the triangles it is shown, across several searches if need be.
// An infinite distance means that no triangle has been seen yet.
struct NearestTriangle : btTriangleCallback {
  Vec3 target{0.0f};
  Vec3 best{0.0f};
  float bestDistance2 = std::numeric_limits<float>::infinity();
  void processTriangle(btVector3* triangle, int, int) override {
    Vec3 q = ClosestOnTriangle(target, ToVec(triangle[0]), ToVec(triangle[1]), ToVec(triangle[2]));
    float d2 = glm::dot(q - target, q - target);
    if (d2 < bestDistance2) {
      bestDistance2 = d2;
      best = q;
    }
  }
};

}  // namespace

std::unique_ptr<Shape> Shape::Box(Vec3 halfExtents) {
  halfExtents = glm::abs(halfExtents);
  auto box = std::make_unique<btBoxShape>(ToBt(halfExtents));
  // Bullet takes a box's margin out of its inside, so changing it here leaves the outer size
  // alone.
  box->setMargin(MarginFor(std::min({halfExtents.x, halfExtents.y, halfExtents.z})));
  return std::make_unique<Shape>(std::move(box));
}

std::unique_ptr<Shape> Shape::Sphere(float radius) {
  return std::make_unique<Shape>(std::make_unique<btSphereShape>(std::abs(radius)));
}

std::unique_ptr<Shape> Shape::Capsule(int axis, float radius, float height) {
  radius = std::abs(radius);
  // The height includes both round caps, but Bullet wants only the length between their centres.
  // Height 2 with radius 0.5 gives 1; a height below twice the radius gives 0, which is a sphere.
  float cylinder = std::max(0.0f, std::abs(height) - 2.0f * radius);
  std::unique_ptr<btCollisionShape> capsule;
  switch (axis) {
    case 0:
      capsule = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      break;
    case 2:
      capsule = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
    default:
      capsule = std::make_unique<btCapsuleShape>(radius, cylinder);
      break;
  }
  return std::make_unique<Shape>(std::move(capsule));
}

std::unique_ptr<Shape> Shape::TriangleMesh(const std::shared_ptr<const render::Mesh>& mesh, Vec3 scale) {
  auto tree = SharedTree(mesh);
  auto view = std::make_unique<btScaledBvhTriangleMeshShape>(tree->tree.get(), ToBt(scale));
  // The scaled view only points at the tree, so the shape is handed the shared tree as well.
  return std::make_unique<Shape>(std::move(view), tree);
}

std::unique_ptr<Shape> Shape::ConvexHull(const render::Mesh& mesh, Vec3 scale) {
  if (mesh.positions.size() < 4) throw std::invalid_argument("a convex collision mesh needs at least 4 points");
  std::vector<float> points;
  points.reserve(mesh.positions.size() * 3);
  for (const Vec3& p : mesh.positions) {
    // Scaling comes before the hull is computed, so the shrink and the margin are in final units.
    Vec3 s = p * scale;
    points.insert(points.end(), {s.x, s.y, s.z});
  }
  btConvexHullComputer hull;
  // The last argument is a share of the hull's inner radius, not a length: an inner radius of 0.5
  // limits the shrink to 0.005. The margin must therefore use the returned amount.
  float shrunk = hull.compute(points.data(), static_cast<int>(3 * sizeof(float)),
                              static_cast<int>(mesh.positions.size()), kHullMargin, kHullMargin);
  auto shape = std::make_unique<btConvexHullShape>();
  if (hull.vertices.size() < 4) {
    // Flat or degenerate: no shrunk hull exists, so take the points as they are.
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
      shape->addPoint(btVector3(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]), false);
    }
    // These points were not shrunk, so a margin would make the shape larger than the mesh.
    shape->setMargin(0.0f);
  } else {
    for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
    shape->setMargin(std::max(0.0f, shrunk));
  }
  // Adding points with false skips the bounds update, so it is done once here.
  shape->recalcLocalAabb();
  return std::make_unique<Shape>(std::move(shape));
}

// Works in the shape's own frame and returns a point inside unchanged, which Contains relies on.
// Shapes without an exact formula give nullopt.
std::optional<btVector3> Shape::ClosestOnPrimitive(const btVector3& local) const {
  switch (shape_->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      btVector3 half = static_cast<const btBoxShape&>(*shape_).getHalfExtentsWithMargin();
      return btVector3(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                       std::clamp(local.z(), -half.z(), half.z()));
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      float radius = static_cast<const btSphereShape&>(*shape_).getRadius();
      float length = local.length();
      return length <= radius ? local : local * (radius / length);
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(*shape_);
      int up = capsule.getUpAxis();
      btVector3 axisPoint(0, 0, 0);
      // Nearest point on the segment between the cap centres; from there the capsule is handled
      // like a sphere.
      axisPoint[up] = std::clamp(local[up], -capsule.getHalfHeight(), capsule.getHalfHeight());
      btVector3 out = local - axisPoint;
      float length = out.length();
      return length <= capsule.getRadius() ? local : axisPoint + out * (capsule.getRadius() / length);
    }
    default:
      return std::nullopt;
  }
}

// A point inside a convex shape comes back as it is, as does any point when there is no triangle
// to measure against.
Vec3 Shape::ClosestPoint(const btTransform& pose, Vec3 point) const {
  if (auto exact = ClosestOnPrimitive(pose.invXform(ToBt(point)))) return ToVec(pose * *exact);
  if (IsConvex()) {
    btGjkEpaSolver2::sResults result;
    btScalar distance =
        btGjkEpaSolver2::SignedDistance(ToBt(point), 0, static_cast<const btConvexShape*>(Get()), pose, result);
    if (distance <= 0) return point;
    // The solver's witness is already in world space, so the pose is not applied again.
    return ToVec(result.witnesses[0]);
  }
  if (!IsConcave()) return point;
  // Look for triangles in a growing box around the point, in the shape's own frame.
  auto* concave = static_cast<const btConcaveShape*>(Get());
  btVector3 local = pose.invXform(ToBt(point));
  btVector3 aabbMin, aabbMax;
  concave->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
  // A box of this half size around the point covers the whole mesh, so a search beyond it can find
  // nothing new. With a reach of 10 the half sizes tried are 1, 4 and 16.
  btScalar reach = (aabbMax - aabbMin).length() + (local - (aabbMin + aabbMax) * 0.5f).length();
  NearestTriangle nearest;
  nearest.target = ToVec(local);
  for (btScalar half = 1; nearest.bestDistance2 == std::numeric_limits<float>::infinity(); half *= 4) {
    btVector3 h(half, half, half);
    concave->processAllTriangles(&nearest, local - h, local + h);
    if (half > reach) break;
  }
  if (nearest.bestDistance2 == std::numeric_limits<float>::infinity()) return point;
  // A nearer triangle may lie outside the first box that found one, but never outside a box of that radius.
  float radius = std::sqrt(nearest.bestDistance2);
  btVector3 h(radius, radius, radius);
  // The first box may catch a triangle only at its corner, 1.73 away for half size 1, and miss one
  // 1.2 straight ahead. The earlier best is kept, so this pass can only improve on it.
  concave->processAllTriangles(&nearest, local - h, local + h);
  return ToVec(pose * ToBt(nearest.best));
}

bool Shape::Contains(const btTransform& pose, Vec3 point) const {
  if (!IsConvex()) return false;
  btVector3 local = pose.invXform(ToBt(point));
  // Exact comparison works because points inside come back untouched. Points on the surface of a
  // primitive count as contained, whereas the solver's test below needs a distance under zero.
  if (auto exact = ClosestOnPrimitive(local)) return *exact == local;
  btGjkEpaSolver2::sResults result;
  return btGjkEpaSolver2::SignedDistance(ToBt(point), 0, static_cast<const btConvexShape*>(Get()), pose, result) < 0;
}

}  // namespace engine::physdetail
