/*
 * Ties a joint component to a proxy that exists while the component is enabled. Setters store
 * their value first, and those that call Changed flag the proxy as dirty; without a proxy the
 * value just stays in the field.
 */
#include "engine/physics/Joint.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/JointProxy.h"
#include "engine/physics/detail/Scene.h"

namespace engine {

Joint::Joint() = default;
// Defined here because destroying the proxy needs its complete type, which the header only
// forward-declares.
Joint::~Joint() = default;

void Joint::OnEnable() {
  proxy_ = std::make_unique<physdetail::JointProxy>(*this);
  PhysicsWorld::Get().Scene().AddJoint(*proxy_);
}

void Joint::OnDisable() {
  if (!proxy_) return;
  // Removal comes before the reset, so the scene is not left holding a destroyed proxy.
  if (proxy_->scene != nullptr) proxy_->scene->RemoveJoint(*proxy_);
  proxy_.reset();
}

void Joint::Changed() {
  if (proxy_) proxy_->dirty = true;
}

void Joint::SetConnectedBody(Ref<Rigidbody> body) {
  connectedBody_ = std::move(body);
  Changed();
}

void Joint::SetAnchor(Vec3 anchor) {
  anchor_ = anchor;
  Changed();
}

void Joint::SetAxis(Vec3 axis) {
  axis_ = axis;
  Changed();
}

void Joint::SetEnableCollision(bool enable) {
  enableCollision_ = enable;
  Changed();
}

void Joint::SetEnableProjection(bool enable) {
  enableProjection_ = enable;
}

void Joint::SetProjectionDistance(float metres) {
  if (!(metres >= 0) || !std::isfinite(metres)) throw std::invalid_argument("a projection distance must be 0 or more");
  projectionDistance_ = metres;
}

}  // namespace engine
