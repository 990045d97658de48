/*
 * Holds the Bullet shape of one collider and tells where that collider is. The shape is built when
 * first asked for, and again once it is marked dirty or the scale has drifted; installing one
 * records its scale and clears the mark together, so the next check compares with what was really
 * built. Poses come from the transform until a host object simulates the collider.
 */
#include "engine/physics/detail/ColliderProxy.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/Convert.h"

namespace engine::physdetail {
namespace {
uint64_t g_serial = 0;
// A shape is rebuilt when its transform's scale has moved by more than this share of itself. Blended animation
// leaves rounding in scales that its clips key constant, and a rebuilt shape starts its contacts over.
constexpr float kScaleTolerance = 1e-5f;
}  // namespace

ColliderProxy::ColliderProxy(Collider& collider) : collider(collider), serial(++g_serial) {}

ColliderProxy::~ColliderProxy() = default;

Shape* ColliderProxy::CurrentShape() {
  if (!shape_ || ShapeOutdated()) InstallShape(BuildFreshShape());
  return shape_.get();
}

bool ColliderProxy::ShapeOutdated() const {
  if (shapeDirty_) return true;
  const Vec3 scale = collider.transform().LossyScale();
  for (int i = 0; i < 3; ++i) {
    // The tolerance is relative: near a scale of 100, a change above 0.001 counts. Two zeros
    // compare as equal because the test is strict.
    if (std::abs(scale[i] - shapeScale_[i]) >
        kScaleTolerance * std::max(std::abs(scale[i]), std::abs(shapeScale_[i]))) {
      return true;
    }
  }
  return false;
}

std::unique_ptr<Shape> ColliderProxy::BuildFreshShape() const {
  return collider.BuildShape(collider.transform().LossyScale());
}

// Hands back the old shape, so that the caller decides when it is freed.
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
    // The child's offset is fixed when the compound is built, so this follows the simulation and
    // not the transform.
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
