// Private to the physics folder: the physics world's side of one Rigidbody, that is the Bullet body, the compound shape
// of its solid colliders, the objects that follow it, and the forces, impulses and moves gathered for the next step.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/detail/PhysicsObject.h"

namespace engine {
class Rigidbody;
}

namespace engine::physdetail {

class ColliderProxy;
class JointProxy;
class Scene;

class BodyProxy {
 public:
  BodyProxy(Rigidbody& body, Scene& scene);
  ~BodyProxy();
  BodyProxy(const BodyProxy&) = delete;
  BodyProxy& operator=(const BodyProxy&) = delete;

  static BodyProxy* Of(const btCollisionObject* object) {
    PhysicsObject* record = PhysicsObject::Of(object);
    return record && record->kind == PhysicsObject::Kind::Body ? record->body : nullptr;
  }

  Rigidbody& body;
  Scene& scene;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
  PhysicsObject record{PhysicsObject::Kind::Body};
  std::vector<ColliderProxy*> attached;  // triggers and triangle meshes that follow the body
  std::vector<JointProxy*> joints;
  int depth = 0;  // in the object tree, so that parents are written back before children

  // --- gathered until the step, in world space ---
  btVector3 force{0, 0, 0};
  btVector3 torque{0, 0, 0};
  btVector3 impulse{0, 0, 0};
  btVector3 angularImpulse{0, 0, 0};
  btVector3 velocityChange{0, 0, 0};
  btVector3 angularVelocityChange{0, 0, 0};
  std::optional<btVector3> movePosition;
  std::optional<btQuaternion> moveRotation;
  bool pending = false;              // listed in the scene's pending bodies
  bool moveWritesTransform = false;  // a kinematic move whose end pose goes to the transform

  // --- the last step ---
  btVector3 velocityBeforeStep{0, 0, 0};
  btTransform previousPose = btTransform::getIdentity();  // for interpolation
  btVector3 writtenPosition{0, 0, 0};                     // what the transform was last given
  btQuaternion writtenRotation = btQuaternion::getIdentity();
  bool settled = true;  // the transform shows the final pose of a body that is interpolated
  uint64_t syncedStamp = 0;

  bool IsKinematic() const;
  /// Mass, drag, gravity, frozen axes, sweeping and material from the component.
  void ApplySettings();
  /// Applies what was gathered for the step about to run.
  void ApplyGathered();
  void CapAngularVelocity();
  void UpdateDepth();
  /// Makes the compound shape again from the children, in their order.
  void RebuildCompound();
  /// The pose of the body's object as its transform says.
  btTransform PoseFromTransform() const;
  void WakeUp();
};

}  // namespace engine::physdetail
