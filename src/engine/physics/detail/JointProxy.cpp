/*
 * Turns a joint into a Bullet constraint between its own body and either a second body or the
 * world. Build places one frame at the anchor, expresses it in each body's space and picks a
 * hinge, cone or fixed constraint by the joint's type. Unbuild takes the constraint out of the
 * world and out of both bodies' lists, and Build calls it first so that a joint never has two.
 * Project uses the frames left by Build to pull the joint's own body back when the anchors have
 * drifted apart.
 */
#include "engine/physics/detail/JointProxy.h"

#include <algorithm>

#include "engine/physics/ConeJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Scene.h"

namespace engine::physdetail {
namespace {

/// A frame whose `axisIndex` axis (0 x, 1 y, 2 z) points along `axis`.
Quat FrameAlong(Vec3 axis, int axisIndex) {
  Vec3 from = axisIndex == 0 ? kRight : axisIndex == 1 ? kUp : kForward;
  return FromToRotation(from, axis);
}

}  // namespace

// The world and the bodies hold plain pointers to this proxy and its constraint, so both must be
// taken out before they are freed.
JointProxy::~JointProxy() {
  Unbuild();
}

bool JointProxy::Build(Scene& world) {
  Unbuild();
  scene = &world;
  Rigidbody* own = joint.GetObject().Get<Rigidbody>();
  // Each early return leaves the joint without a constraint and does not clear the dirty mark.
  if (own == nullptr || own->InWorld() == nullptr) return false;
  Rigidbody* other = joint.ConnectedBody().TryGet();
  if (other != nullptr && other->InWorld() == nullptr) return false;
  if (other == own) return false;
  bodyA = own->InWorld();
  bodyB = other != nullptr ? other->InWorld() : nullptr;

  const Transform& t = joint.transform();
  Vec3 anchor = t.TransformPoint(joint.Anchor());
  Vec3 axis = t.TransformDirection(joint.Axis());
  // Replaced before normalizing, which would divide by zero for an axis of no length.
  if (glm::length(axis) < 1e-6f) axis = t.Right();
  axis = glm::normalize(axis);

  btRigidBody& a = *bodyA->rigid;
  // Without a second body, Bullet's shared fixed body stands in, and the identity pose leaves
  // frame B in world coordinates.
  btRigidBody& b = bodyB != nullptr ? *bodyB->rigid : btTypedConstraint::getFixedBody();
  btTransform poseB = bodyB != nullptr ? b.getWorldTransform() : btTransform::getIdentity();

  // One frame in the world at the anchor, seen from each body.
  auto frames = [&](int axisIndex, float twistDegrees) {
    Quat rotation = FrameAlong(axis, axisIndex);
    btTransform world = ToBt(anchor, rotation);
    // Both frames come from the same world pose, so apart from the twist the constraint is at rest
    // in the pose the bodies have now.
    frameA = a.getWorldTransform().inverse() * world;
    btTransform twisted = ToBt(anchor, rotation * AngleAxis(twistDegrees, kRight));
    frameB = poseB.inverse() * twisted;
  };

  if (const auto* hinge = dynamic_cast<const HingeJoint*>(&joint)) {
    frames(2, 0);  // Bullet hinges turn about the frames' z axis
    auto made = std::make_unique<btHingeConstraint>(a, b, frameA, frameB);
    if (hinge->UseLimits()) made->setLimit(glm::radians(hinge->MinAngle()), glm::radians(hinge->MaxAngle()));
    constraint = std::move(made);
  } else if (const auto* cone = dynamic_cast<const ConeJoint*>(&joint)) {
    // Bullet twists about the frames' x axis within a span either side of zero: turning frame B by the middle of
    // the twist limits centres that span on them.
    float middle = (cone->LowTwistLimit() + cone->HighTwistLimit()) * 0.5f;
    // Limits of -20 and 70 degrees give a middle of 25 and a span of 45; swapped limits give the
    // same.
    float span = std::abs(cone->HighTwistLimit() - cone->LowTwistLimit()) * 0.5f;
    frames(0, middle);
    auto made = std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB);
    // Bullet's first swing span turns about the frames' z axis and the second about y, hence 2
    // before 1.
    made->setLimit(glm::radians(cone->SwingLimit2()), glm::radians(cone->SwingLimit1()), glm::radians(span));
    constraint = std::move(made);
  } else {
    frames(0, 0);
    constraint = std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
  }
  // Bullet's flag asks whether to disable collisions between the two, so the setting is negated.
  world.World().addConstraint(constraint.get(), !joint.EnableCollision());
  bodyA->joints.push_back(this);
  if (bodyB != nullptr) bodyB->joints.push_back(this);
  // A sleeping body would not respond to the new constraint until something else woke it.
  a.activate(true);
  b.activate(true);
  dirty = false;
  return true;
}

void JointProxy::Unbuild() {
  // Without a constraint nothing was registered, and scene may still be null.
  if (!constraint) return;
  scene->World().removeConstraint(constraint.get());
  if (bodyA != nullptr) std::erase(bodyA->joints, this);
  if (bodyB != nullptr) std::erase(bodyB->joints, this);
  constraint.reset();
  bodyA = nullptr;
  bodyB = nullptr;
}

void JointProxy::Project() {
  if (!joint.EnableProjection() || bodyA == nullptr) return;
  btRigidBody& a = *bodyA->rigid;
  btVector3 anchorA = a.getWorldTransform() * frameA.getOrigin();
  // With no second body, frame B is already in world coordinates.
  btVector3 anchorB = bodyB != nullptr ? bodyB->rigid->getWorldTransform() * frameB.getOrigin() : frameB.getOrigin();
  btVector3 gap = anchorB - anchorA;
  float allowed = joint.ProjectionDistance();
  // Also returns for a gap of zero, so the division below has a length to divide by.
  if (gap.length2() <= allowed * allowed) return;
  btTransform pose = a.getWorldTransform();
  // Moves the body just far enough to leave the allowed distance: a gap of 0.5 with 0.1 allowed
  // moves it 0.4. Rotation and velocity stay as they are.
  pose.setOrigin(pose.getOrigin() + gap * (1.0f - allowed / gap.length()));
  a.setWorldTransform(pose);
}

}  // namespace engine::physdetail
