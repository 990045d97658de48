#include "engine/physics/detail/ColliderProxy.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/Convert.h"

namespace engine::physdetail {
namespace {
uint64_t g_serial = 0;
}

ColliderProxy::ColliderProxy(Collider& collider) : collider(collider), serial(++g_serial) {}

ColliderProxy::~ColliderProxy() = default;

Shape* ColliderProxy::CurrentShape() {
  if (!shape_ || ShapeOutdated()) InstallShape(BuildFreshShape());
  return shape_.get();
}

bool ColliderProxy::ShapeOutdated() const {
  return shapeDirty_ || collider.transform().LossyScale() != shapeScale_;
}

std::unique_ptr<Shape> ColliderProxy::BuildFreshShape() const {
  return collider.BuildShape(collider.transform().LossyScale());
}

std::unique_ptr<Shape> ColliderProxy::InstallShape(std::unique_ptr<Shape> shape) {
  std::unique_ptr<Shape> old = std::move(shape_);
  shape_ = std::move(shape);
  shapeScale_ = collider.transform().LossyScale();
  shapeDirty_ = false;
  if (shape_) shape_->Get()->setUserPointer(this);
  return old;
}

btTransform ColliderProxy::PoseFromTransform() const {
  const Transform& t = collider.transform();
  return ToBt(t.TransformPoint(collider.Center()), t.Rotation());
}

btTransform ColliderProxy::SimulatedPose() const {
  if (host == nullptr) return PoseFromTransform();
  if (host->kind == PhysicsObject::Kind::Body) {
    return body->rigid->getWorldTransform() * body->compound->getChildTransform(childIndex);
  }
  return own->getWorldTransform();
}

Object& ColliderProxy::GetObject() const {
  return collider.GetObject();
}

int ColliderProxy::Layer() const {
  return collider.GetObject().Layer();
}

bool ColliderProxy::IsTrigger() const {
  return collider.IsTrigger();
}

bool ColliderProxy::Ignores(const ColliderProxy& other) const {
  return std::find(ignored.begin(), ignored.end(), &other.collider) != ignored.end();
}

}  // namespace engine::physdetail
