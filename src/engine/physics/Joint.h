// The base of joints: a link between the Rigidbody on this object and a connected body, or the world when
// none is given. Joints can be added to bones at run time, after the bones' bodies, to build a ragdoll.
//
// The anchor is a point in this object's frame; where the connected body holds it is taken when the joint
// is made, so the bodies keep the pose they had. Bodies linked by a joint do not collide unless asked.
#pragma once

#include <memory>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace engine {

namespace physdetail {
class JointProxy;
class Scene;
}  // namespace physdetail

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  const Ref<Rigidbody>& ConnectedBody() const { return connectedBody_; }
  void SetConnectedBody(Ref<Rigidbody> body);
  Vec3 Anchor() const { return anchor_; }
  void SetAnchor(Vec3 anchor);
  /// The joint's main axis in this object's frame: the hinge axis, or the twist axis of a cone joint.
  Vec3 Axis() const { return axis_; }
  void SetAxis(Vec3 axis);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool enable);
  /// Projection puts the body back onto the joint when the solver leaves it more than `projectionDistance`
  /// metres away, which keeps ragdoll limbs from stretching.
  bool EnableProjection() const { return enableProjection_; }
  void SetEnableProjection(bool enable);
  float ProjectionDistance() const { return projectionDistance_; }
  void SetProjectionDistance(float metres);

 protected:
  void OnEnable() final;
  void OnDisable() final;

  /// Parameters changed: the link is made again before the next step.
  void Changed();

 private:
  friend class physdetail::JointProxy;
  friend class physdetail::Scene;

  Ref<Rigidbody> connectedBody_;
  Vec3 anchor_{0.0f};
  Vec3 axis_{1.0f, 0.0f, 0.0f};
  bool enableCollision_ = false;
  bool enableProjection_ = false;
  float projectionDistance_ = 0.1f;
  std::unique_ptr<physdetail::JointProxy> proxy_;
};

}  // namespace engine
