// Private to the physics folder: the physics world's side of one Joint, that is the Bullet constraint between two
// bodies, made when both are in the world and made again after either leaves and returns.
#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>

namespace engine {
class Joint;
}

namespace engine::physdetail {

class BodyProxy;
class Scene;

class JointProxy {
 public:
  explicit JointProxy(Joint& joint) : joint(joint) {}
  ~JointProxy();

  /// Makes the constraint if both bodies are there; returns whether it exists.
  bool Build(Scene& scene);
  /// Removes the constraint from the world, keeping the joint registered.
  void Unbuild();
  /// Moves this joint's body back onto the joint when it drifted too far.
  void Project();

  Joint& joint;
  Scene* scene = nullptr;
  BodyProxy* bodyA = nullptr;
  BodyProxy* bodyB = nullptr;  // nullptr: the world
  std::unique_ptr<btTypedConstraint> constraint;
  btTransform frameA = btTransform::getIdentity();
  btTransform frameB = btTransform::getIdentity();
  bool dirty = true;
};

}  // namespace engine::physdetail
