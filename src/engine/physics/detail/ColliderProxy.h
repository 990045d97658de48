// Private to the physics folder: the physics world's side of one collider, that is its Bullet shape at the current
// scale, and its membership in the world (which Bullet object carries it and where).
#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/PhysicsObject.h"
#include "engine/physics/detail/Shape.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace engine::physdetail {

class Scene;
struct ContactPair;

class ColliderProxy {
 public:
  explicit ColliderProxy(Collider& collider);
  ~ColliderProxy();
  ColliderProxy(const ColliderProxy&) = delete;
  ColliderProxy& operator=(const ColliderProxy&) = delete;

  static ColliderProxy* Of(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderProxy*>(shape->getUserPointer()) : nullptr;
  }

  Collider& collider;
  /// Order of creation: pairs are kept in a fixed order so that every peer reports them alike.
  const uint64_t serial;

  /// The shape for the transform's current scale, rebuilt when outdated; nullptr when the collider has none.
  /// Only while Bullet holds no pointer to the old one.
  Shape* CurrentShape();
  /// The shape as last built.
  Shape* BuiltShape() const { return shape_.get(); }
  void MarkShapeDirty() { shapeDirty_ = true; }
  /// True when the transform's scale or a parameter changed since the shape was built.
  bool ShapeOutdated() const;
  /// A shape for the parameters and scale as they are now, not yet in use.
  std::unique_ptr<Shape> BuildFreshShape() const;
  /// Puts `shape` in use and hands back the one it replaces.
  std::unique_ptr<Shape> InstallShape(std::unique_ptr<Shape> shape);

  /// The shape's pose in the world for the transform as it is now.
  btTransform PoseFromTransform() const;
  /// The shape's pose in the world as the simulation has it.
  btTransform SimulatedPose() const;

  Object& GetObject() const;
  int Layer() const;
  bool IsTrigger() const;
  bool Ignores(const ColliderProxy& other) const;

  // --- membership, managed by the Scene ---
  Scene* scene = nullptr;                           // set while registered
  PhysicsObject* host = nullptr;                    // the Bullet object carrying the shape, if any
  int childIndex = -1;                              // within a body's compound shape
  BodyProxy* body = nullptr;                        // the body it moves with
  btTransform offset = btTransform::getIdentity();  // pose relative to the body
  std::unique_ptr<btCollisionObject> own;           // Static and Attached colliders
  std::unique_ptr<PhysicsObject> ownRecord;
  uint64_t syncedStamp = 0;  // the transform stamp last brought up to date
  std::vector<ContactPair*> contacts;
  std::vector<const Collider*> ignored;

 private:
  std::unique_ptr<Shape> shape_;
  Vec3 shapeScale_{0.0f};
  bool shapeDirty_ = true;
};

}  // namespace engine::physdetail
