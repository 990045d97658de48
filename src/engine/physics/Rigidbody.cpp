/*
 * Keeps a body's settings in the component and mirrors them to a BodyProxy, which exists from
 * OnEnable to OnDisable and gives access to the Bullet body. Setters store the value before
 * touching the proxy, so they also work while the component is disabled. Poses are read after a
 * scene sync and written by a teleport, or left as targets by the Move calls. Forces and torques
 * add up in the proxy, and MarkPending tells the scene about them; without a proxy, or on a
 * kinematic body, they are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Scene.h"
#include "engine/scene/Time.h"

namespace engine {

using physdetail::ToBt;
using physdetail::ToVec;

namespace {
// Zero passes, since no drag is a valid setting; negative values, infinities and NaN throw.
void CheckFinite(float value, const char* what) {
  if (!std::isfinite(value) || value < 0) throw std::invalid_argument(std::string(what) + " must be 0 or more");
}
}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  physdetail::Scene& scene = PhysicsWorld::Get().Scene();
  proxy_ = std::make_unique<physdetail::BodyProxy>(*this, scene);
  scene.AddBody(*proxy_);
}

void Rigidbody::OnDisable() {
  if (!proxy_) return;
  // Out of the component first, so that the colliders it carried find their new place without it.
  auto proxy = std::move(proxy_);
  // The local pointer keeps the proxy alive through the removal and destroys it on return. InWorld
  // already answers nullptr while RemoveBody runs.
  proxy->scene.RemoveBody(*proxy);
}

physdetail::BodyProxy* Rigidbody::InWorld() const {
  return proxy_.get();
}

void Rigidbody::SetMass(float mass) {
  // Unlike drag, mass may not be 0: Bullet treats a body of zero mass as static.
  if (!(mass > 0) || !std::isfinite(mass)) throw std::invalid_argument("a body's mass must be above 0");
  mass_ = mass;
  // Out of the world there is nothing to update, and the value stays in the field.
  if (proxy_) proxy_->ApplySettings();
}

void Rigidbody::SetDrag(float drag) {
  CheckFinite(drag, "drag");
  drag_ = drag;
  if (proxy_) proxy_->ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
  CheckFinite(drag, "angular drag");
  angularDrag_ = drag;
  if (proxy_) proxy_->ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
  if (useGravity_ == use) return;
  useGravity_ = use;
  if (proxy_) proxy_->ApplySettings();
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (proxy_) proxy_->ApplySettings();
}

void Rigidbody::SetConstraints(Freeze constraints) {
  constraints_ = constraints;
  if (proxy_) proxy_->ApplySettings();
}

void Rigidbody::SetInterpolation(Interpolation interpolation) {
  interpolation_ = interpolation;
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
  collisionDetection_ = mode;
  if (proxy_) proxy_->ApplySettings();
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  CheckFinite(radiansPerSecond, "the angular speed cap");
  maxAngularVelocity_ = radiansPerSecond;
  // A kinematic body is left alone, as its velocity is not set through this class either.
  if (proxy_ && !kinematic_) proxy_->CapAngularVelocity();
}

Vec3 Rigidbody::Velocity() const {
  // In the world this is the simulated velocity, which forces and contacts change; outside it, the
  // value last set.
  return proxy_ ? ToVec(proxy_->rigid->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
  // Stored even when the body is kinematic or out of the world, although the Bullet body is then
  // not touched.
  velocity_ = velocity;
  if (!proxy_ || kinematic_) return;
  // Frozen axes keep no speed, or the step would still move the body along them.
  btRigidBody& rigid = *proxy_->rigid;
  // The factor is multiplied in axis by axis: with a factor of (1, 0, 1), a velocity of (2, 3, 4)
  // becomes (2, 0, 4).
  rigid.setLinearVelocity(ToBt(velocity) * rigid.getLinearFactor());
  // Bullet does not move a sleeping body, so without waking it the new velocity would have no
  // effect until something else did.
  rigid.activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  return proxy_ ? ToVec(proxy_->rigid->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
  angularVelocity_ = velocity;
  if (!proxy_ || kinematic_) return;
  btRigidBody& rigid = *proxy_->rigid;
  rigid.setAngularVelocity(ToBt(velocity) * rigid.getAngularFactor());
  // Has to follow the assignment, because it limits the velocity the Bullet body holds at that
  // moment.
  proxy_->CapAngularVelocity();
  rigid.activate(true);
}

Vec3 Rigidbody::Position() const {
  if (!proxy_) return transform().Position();
  // A transform moved earlier in the frame has not reached the Bullet body yet; the sync brings it
  // over before the pose is read.
  proxy_->scene.Sync();
  return ToVec(proxy_->rigid->getWorldTransform().getOrigin());
}

Quat Rigidbody::Rotation() const {
  if (!proxy_) return transform().Rotation();
  proxy_->scene.Sync();
  return physdetail::RotationOf(proxy_->rigid->getWorldTransform());
}

void Rigidbody::SetPosition(Vec3 position) {
  if (!proxy_) {
    transform().SetPosition(position);
    return;
  }
  proxy_->scene.Sync();
  // Starts from the current pose so that the rotation survives. Without the sync above, a pending
  // change to the transform's rotation would be overwritten with the old one.
  btTransform pose = proxy_->rigid->getWorldTransform();
  pose.setOrigin(ToBt(position));
  proxy_->scene.Teleport(*proxy_, pose);
}

void Rigidbody::SetRotation(Quat rotation) {
  if (!proxy_) {
    transform().SetRotation(rotation);
    return;
  }
  proxy_->scene.Sync();
  btTransform pose = proxy_->rigid->getWorldTransform();
  // Replaces the rotation and keeps the origin, the mirror image of SetPosition.
  pose.setRotation(ToBt(glm::normalize(rotation)));
  proxy_->scene.Teleport(*proxy_, pose);
}

void Rigidbody::MovePosition(Vec3 position) {
  if (!proxy_) {
    transform().SetPosition(position);
    return;
  }
  // Assigned, not added: a second call before the target is used replaces the first. Position and
  // rotation have separate targets, so MovePosition and MoveRotation can be combined.
  proxy_->movePosition = ToBt(position);
  proxy_->scene.MarkPending(*proxy_);
}

void Rigidbody::MoveRotation(Quat rotation) {
  if (!proxy_) {
    transform().SetRotation(rotation);
    return;
  }
  proxy_->moveRotation = ToBt(glm::normalize(rotation));
  proxy_->scene.MarkPending(*proxy_);
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!proxy_ || kinematic_) return;
  btVector3 f = ToBt(force);
  // Each mode adds to a sum in the proxy, so several calls before a step combine. Force and
  // impulse are kept apart from velocityChange, which does not depend on mass.
  switch (mode) {
    case ForceMode::Force:
      proxy_->force += f;
      break;
    case ForceMode::Acceleration:
      // An acceleration over one fixed step is a change of velocity: 10 m/s² for 0.02 s adds 0.2
      // m/s.
      proxy_->velocityChange += f * Time::kFixedStep;
      break;
    case ForceMode::Impulse:
      proxy_->impulse += f;
      break;
    case ForceMode::VelocityChange:
      proxy_->velocityChange += f;
      break;
  }
  proxy_->scene.MarkPending(*proxy_);
}

void Rigidbody::AddRelativeForce(Vec3 force, ForceMode mode) {
  // Turns the force from the body's frame into world space. Rotation() syncs first, so a turn made
  // earlier in the frame counts.
  AddForce(Rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 position, ForceMode mode) {
  if (!proxy_ || kinematic_) return;
  AddForce(force, mode);
  // The push also turns the body, by the arm from Position() crossed with the force: an arm of (1,
  // 0, 0) and a force of (0, 10, 0) give a torque of (0, 0, 10). A force through Position() gives
  // none.
  AddTorque(glm::cross(position - Position(), force), mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!proxy_ || kinematic_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::Force:
      proxy_->torque += t;
      break;
    case ForceMode::Acceleration:
      // The same conversion as in AddForce, for angular speed: 5 rad/s² becomes a change of 0.1
      // rad/s.
      proxy_->angularVelocityChange += t * Time::kFixedStep;
      break;
    case ForceMode::Impulse:
      proxy_->angularImpulse += t;
      break;
    case ForceMode::VelocityChange:
      proxy_->angularVelocityChange += t;
      break;
  }
  proxy_->scene.MarkPending(*proxy_);
}

void Rigidbody::AddRelativeTorque(Vec3 torque, ForceMode mode) {
  AddTorque(Rotation() * torque, mode);
}

bool Rigidbody::IsSleeping() const {
  // A body out of the world counts as not sleeping.
  return proxy_ && proxy_->rigid->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
  if (!proxy_) return;
  btRigidBody& rigid = *proxy_->rigid;
  // Both velocities are cleared before the state changes, so the body does not resume its old
  // motion when it wakes.
  rigid.setLinearVelocity(btVector3(0, 0, 0));
  rigid.setAngularVelocity(btVector3(0, 0, 0));
  rigid.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (proxy_) proxy_->WakeUp();
}

}  // namespace engine
