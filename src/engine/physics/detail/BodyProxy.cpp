/*
 * Carries one Rigidbody's settings, shape and gathered input over to its Bullet body. The
 * constructor sets up the pose and stored velocity with an empty compound; drag, gravity, frozen
 * axes and the real inertia arrive with ApplySettings. RebuildCompound replaces the shape and then
 * calls ApplySettings itself, because inertia and sweep sizes are worked out from the children.
 * ApplyGathered runs before a step, turns the collected moves, impulses and forces into Bullet
 * state, and empties them so that they act once.
 */
#include "engine/physics/detail/BodyProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Scene.h"
#include "engine/scene/Time.h"

namespace engine::physdetail {
namespace {

// Below these speeds, for Bullet's two seconds, a body falls asleep.
constexpr float kSleepLinearSpeed = 0.15f;   // metres per second
constexpr float kSleepAngularSpeed = 0.15f;  // radians per second
// A continuous body sweeps when it moves more than half its smallest size in a step.
constexpr float kSweepShareOfSize = 0.5f;
constexpr float kSweepSphereShareOfSize = 0.4f;

/// Bullet's damping keeps (1 - d)^dt of the speed over dt seconds; drag keeps 1 / (1 + drag × step) per step.
float DampingFor(float drag) {
  if (drag <= 0) return 0;
  // Solves (1 - d)^step = 1 / (1 + drag × step) for d. With a step of 0.02 s and a drag of 1, kept
  // is 1.02^-50, about 0.37, so d is about 0.63.
  double kept = std::pow(1.0 + drag * Time::kFixedStep, -1.0 / Time::kFixedStep);
  return static_cast<float>(std::clamp(1.0 - kept, 0.0, 1.0));
}

// Bullet multiplies motion by these factors, so 0 freezes an axis: PositionY alone gives (1, 0,
// 1).
btVector3 Factor(Freeze constraints, Freeze x, Freeze y, Freeze z) {
  return btVector3(Has(constraints, x) ? 0 : 1, Has(constraints, y) ? 0 : 1, Has(constraints, z) ? 0 : 1);
}

}  // namespace

BodyProxy::BodyProxy(Rigidbody& body, Scene& scene) : body(body), scene(scene) {
  compound = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(body.Mass(), nullptr, compound.get(), btVector3(1, 1, 1));
  rigid = std::make_unique<btRigidBody>(info);
  record.object = rigid.get();
  record.body = this;
  // Bullet keeps this address, and Of finds the proxy through it, so the record must stay in place
  // as long as the rigid body.
  rigid->setUserPointer(&record);
  btTransform pose = PoseFromTransform();
  rigid->setWorldTransform(pose);
  rigid->setInterpolationWorldTransform(pose);
  previousPose = pose;
  if (!body.IsKinematic()) {
    rigid->setLinearVelocity(ToBt(body.velocity_));
    rigid->setAngularVelocity(ToBt(body.angularVelocity_));
  }
  rigid->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
  UpdateDepth();
}

BodyProxy::~BodyProxy() = default;

bool BodyProxy::IsKinematic() const {
  return body.IsKinematic();
}

btTransform BodyProxy::PoseFromTransform() const {
  const Transform& t = body.transform();
  return ToBt(t.Position(), t.Rotation());
}

void BodyProxy::UpdateDepth() {
  // Counted afresh from the parents: a root object has 0 and its grandchild 2.
  depth = 0;
  for (const Object* o = body.GetObject().Parent(); o != nullptr; o = o->Parent()) ++depth;
}

void BodyProxy::WakeUp() {
  // The argument forces the wake-up; without it Bullet ignores the call for kinematic bodies.
  rigid->activate(true);
}

void BodyProxy::ApplySettings() {
  btRigidBody& r = *rigid;
  bool kinematic = body.IsKinematic();
  // Read before the flags change below, as it tells a body that has just become kinematic from one
  // that already was.
  bool wasKinematic = r.isKinematicObject();
  int flags = r.getCollisionFlags();
  r.setCollisionFlags(kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT
                                : flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kinematic) {
    // Mass 0 gives an inverse mass of 0, so that contacts and forces cannot move the body.
    r.setMassProps(0, btVector3(0, 0, 0));
    if (!wasKinematic) {
      // A kinematic body starts at rest; its velocity comes from its moves from now on.
      r.setLinearVelocity(btVector3(0, 0, 0));
      r.setAngularVelocity(btVector3(0, 0, 0));
      r.setInterpolationWorldTransform(r.getWorldTransform());
    }
  } else {
    btVector3 inertia(1, 1, 1);
    float mass = body.Mass();
    // A single unrotated child can use its own shape's formula. In other cases the compound's
    // calculation treats the children as one box around their bounds.
    if (compound->getNumChildShapes() == 1 && compound->getChildTransform(0).getBasis() == btMatrix3x3::getIdentity()) {
      compound->getChildShape(0)->calculateLocalInertia(mass, inertia);
    } else if (compound->getNumChildShapes() > 0) {
      compound->calculateLocalInertia(mass, inertia);
    } else {
      // A solid box has m / 12 × (1² + 1²) about each axis, so a mass of 3 gives 0.5.
      inertia = btVector3(1, 1, 1) * (mass / 6.0f);  // a unit cube
    }
    r.setMassProps(mass, inertia);
  }
  // The world-space inertia is derived from the values just set, and ApplyGathered reads it for
  // angular impulses.
  r.updateInertiaTensor();
  r.setDamping(DampingFor(body.Drag()), DampingFor(body.AngularDrag()));
  if (body.UseGravity() && !kinematic) {
    r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(scene.World().getGravity());
  } else {
    // The flag keeps the world from giving the body its own gravity again when the body is added.
    r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r.setGravity(btVector3(0, 0, 0));
  }
  Freeze c = body.Constraints();
  r.setLinearFactor(Factor(c, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ));
  r.setAngularFactor(Factor(c, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ));
  if (body.GetCollisionDetection() == Rigidbody::CollisionDetection::Continuous && compound->getNumChildShapes() > 0) {
    // A smallest side of 0.2 sweeps from 0.1 of movement per step, with a sphere of radius 0.08. A
    // threshold of 0 turns sweeping off.
    btVector3 aabbMin, aabbMax;
    compound->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
    btVector3 size = aabbMax - aabbMin;
    float smallest = std::min({size.x(), size.y(), size.z()});
    r.setCcdMotionThreshold(smallest * kSweepShareOfSize);
    r.setCcdSweptSphereRadius(smallest * kSweepSphereShareOfSize);
  } else {
    r.setCcdMotionThreshold(0);
    r.setCcdSweptSphereRadius(0);
  }
  // A Bullet body holds one friction and one restitution, so the first collider's material stands
  // for the whole body.
  if (!record.colliders.empty()) {
    const PhysicsMaterial& material = record.colliders.front()->collider.Material();
    r.setFriction(material.friction);
    r.setRestitution(material.bounciness);
  }
  r.activate(true);
}

void BodyProxy::RebuildCompound() {
  auto fresh = std::make_unique<btCompoundShape>(true, static_cast<int>(record.colliders.size()));
  // Takes world poses into the body's frame. For an unrotated body at x = 2, a collider at x = 5
  // gets the offset 3.
  btTransform toBody = PoseFromTransform().inverse();
  for (size_t i = 0; i < record.colliders.size(); ++i) {
    ColliderProxy& c = *record.colliders[i];
    // Must equal the child's place in the compound, since poses and hits are looked up by it.
    c.childIndex = static_cast<int>(i);
    c.offset = toBody * c.PoseFromTransform();
    fresh->addChildShape(c.offset, c.BuiltShape()->Get());
  }
  // The body has to point at the new compound before the assignment below frees the old one.
  rigid->setCollisionShape(fresh.get());
  compound = std::move(fresh);
  if (btBroadphaseProxy* handle = rigid->getBroadphaseHandle()) {
    // Cached contacts refer to the old children; the pairs stay and are worked out again in the next step.
    scene.World().getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(handle,
                                                                                  scene.World().getDispatcher());
    scene.World().updateSingleAabb(rigid.get());
  }
  ApplySettings();
  record.stirredStep = scene.NextStep();
}

void BodyProxy::ApplyGathered() {
  btRigidBody& r = *rigid;
  if (movePosition || moveRotation) {
    btTransform pose = r.getWorldTransform();
    // Whichever half was not asked for keeps its simulated value.
    if (movePosition) pose.setOrigin(*movePosition);
    if (moveRotation) pose.setRotation(*moveRotation);
    r.activate(true);
    r.setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so the gap
    // is left open for it and closed for other bodies, which would merely jump.
    if (!IsKinematic()) r.setInterpolationWorldTransform(pose);
    moveWritesTransform = true;
    scene.World().updateSingleAabb(&r);
    record.stirredStep = scene.NextStep();
  }
  if (!IsKinematic()) {
    // Impulses are divided by mass, velocity changes are not: mass 2, impulse 10 and a change of 1
    // add 6. Frozen axes get 0.
    btVector3 dv = (impulse * r.getInvMass() + velocityChange) * r.getLinearFactor();
    btVector3 dw = (r.getInvInertiaTensorWorld() * angularImpulse + angularVelocityChange) * r.getAngularFactor();
    // A sleeping body with nothing gathered is left asleep.
    if (!dv.fuzzyZero() || !dw.fuzzyZero() || !force.fuzzyZero() || !torque.fuzzyZero()) r.activate(true);
    r.setLinearVelocity(r.getLinearVelocity() + dv);
    r.setAngularVelocity(r.getAngularVelocity() + dw);
    r.applyCentralForce(force);
    r.applyTorque(torque);
    CapAngularVelocity();
  }
  // Cleared for kinematic bodies as well, so forces given to one are dropped rather than saved
  // until it becomes dynamic.
  force = torque = impulse = angularImpulse = velocityChange = angularVelocityChange = btVector3(0, 0, 0);
  movePosition.reset();
  moveRotation.reset();
}

void BodyProxy::CapAngularVelocity() {
  btVector3 w = rigid->getAngularVelocity();
  float cap = body.MaxAngularVelocity();
  // Scales the whole vector, which keeps the axis: with a cap of 7, (0, 14, 0) becomes (0, 7, 0).
  if (w.length2() > cap * cap) rigid->setAngularVelocity(w * (cap / w.length()));
}

}  // namespace engine::physdetail
