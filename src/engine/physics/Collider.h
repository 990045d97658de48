// The base of every collider: a shape on an object that bodies bump into, rays hit and triggers notice.
//
// A collider moves with the nearest active Rigidbody on its object or a parent; without one it is static, and
// moving its transform moves it. It follows its transform's scale, including non-uniform scale. While its
// object is hidden or the collider is disabled it is out of the world, but its shape and bounds stay readable.
// Changes to the transform or to the shape are seen by the next query or physics step.
#pragma once

#include <memory>

#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

class PhysicsWorld;

namespace physdetail {
class ColliderProxy;
class ContactTracker;
class Scene;
class Shape;
}  // namespace physdetail

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports what enters, stays in and leaves it, and stops nothing.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  /// The shape's centre in the object's own frame, before scale.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);
  const PhysicsMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material);

  /// The body this collider moves with, or nullptr when it is static or out of the world.
  Rigidbody* AttachedRigidbody() const;
  /// Whether the collider is in the physics world now: active, enabled and with a shape.
  bool InWorld() const;
  /// The world-space box around the shape, also while the object is hidden.
  render::Bounds GetBounds() const;
  /// The point of the collider nearest to `position`, or `position` itself when it lies inside.
  Vec3 ClosestPoint(Vec3 position) const;

 protected:
  void OnEnable() final;
  void OnDisable() final;

  /// Subclasses call this when a parameter of the shape changed; the shape is rebuilt before the next use.
  void ShapeChanged();
  /// Builds the shape for the transform's world scale, centre excluded; nullptr when there is nothing to build.
  virtual std::unique_ptr<physdetail::Shape> BuildShape(Vec3 scale) const = 0;
  /// The world bounds of the shape for the current transform.
  virtual render::Bounds ComputeBounds() const = 0;

  /// The centre in world space.
  Vec3 WorldCenter() const;
  /// The box with this centre and these half sizes.
  static render::Bounds Around(Vec3 center, Vec3 extents) {
    return render::Bounds::FromMinMax(center - extents, center + extents);
  }

 private:
  friend class PhysicsWorld;
  friend class physdetail::ColliderProxy;
  friend class physdetail::ContactTracker;
  friend class physdetail::Scene;

  physdetail::ColliderProxy& Proxy() const;

  bool trigger_ = false;
  Vec3 center_{0.0f};
  PhysicsMaterial material_;
  mutable std::unique_ptr<physdetail::ColliderProxy> proxy_;
};

}  // namespace engine
