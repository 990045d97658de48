// Private to the physics folder: the Bullet shape built for one collider at one scale, together with whatever the shape
// reads from (the triangle arrays of a mesh) so that both live exactly as long.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/math/Rotation.h"

namespace engine::render {
class Mesh;
}

namespace engine::physdetail {

class Shape {
 public:
  explicit Shape(std::unique_ptr<btCollisionShape> shape) : shape_(std::move(shape)) {}
  /// A scaled view of a shared triangle tree, which keeps the tree alive.
  Shape(std::unique_ptr<btCollisionShape> shape, std::shared_ptr<void> keepAlive)
      : keepAlive_(std::move(keepAlive)), shape_(std::move(shape)) {}

  btCollisionShape* Get() const { return shape_.get(); }
  bool IsConvex() const { return shape_->isConvex(); }
  bool IsConcave() const { return shape_->isConcave(); }

  /// The point of the shape at `pose` nearest to `point`; `point` itself when it is inside a convex shape.
  Vec3 ClosestPoint(const btTransform& pose, Vec3 point) const;
  /// Whether `point` lies inside the convex shape at `pose`. Concave shapes have no inside.
  bool Contains(const btTransform& pose, Vec3 point) const;

  static std::unique_ptr<Shape> Box(Vec3 halfExtents);
  static std::unique_ptr<Shape> Sphere(float radius);
  /// `axis` 0, 1 or 2; `height` is the whole length, caps included.
  static std::unique_ptr<Shape> Capsule(int axis, float radius, float height);
  /// A static triangle tree over the mesh, shared between colliders of the same mesh, scaled by `scale`.
  static std::unique_ptr<Shape> TriangleMesh(const std::shared_ptr<const render::Mesh>& mesh, Vec3 scale);
  /// The convex hull of the mesh's positions, scaled by `scale`.
  static std::unique_ptr<Shape> ConvexHull(const render::Mesh& mesh, Vec3 scale);

 private:
  /// The exact nearest point of a box, sphere or capsule in its own frame; nothing for other shapes.
  std::optional<btVector3> ClosestOnPrimitive(const btVector3& local) const;

  std::shared_ptr<void> keepAlive_;  // declared first so that it outlives the view in shape_
  std::unique_ptr<btCollisionShape> shape_;
};

}  // namespace engine::physdetail
