#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/Scene.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  if (!proxy_) return;
  if (proxy_->scene != nullptr) proxy_->scene->RemoveCollider(*proxy_);
  // Pairs told to ignore each other end with either collider.
  for (const Collider* other : proxy_->ignored) {
    if (other->proxy_) std::erase(other->proxy_->ignored, this);
  }
}

physdetail::ColliderProxy& Collider::Proxy() const {
  if (!proxy_) proxy_ = std::make_unique<physdetail::ColliderProxy>(const_cast<Collider&>(*this));
  return *proxy_;
}

void Collider::OnEnable() {
  PhysicsWorld::Get().Scene().AddCollider(Proxy());
}

void Collider::OnDisable() {
  if (proxy_ && proxy_->scene != nullptr) proxy_->scene->RemoveCollider(*proxy_);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // A trigger lives apart from its body's solid shape, so the collider takes its new place in the world.
  if (proxy_ && proxy_->scene != nullptr) proxy_->scene->Replace(*proxy_);
}

void Collider::SetCenter(Vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
  material_ = material;
}

void Collider::ShapeChanged() {
  if (!proxy_) return;
  if (proxy_->scene != nullptr) {
    proxy_->scene->ShapeChanged(*proxy_);
  } else {
    proxy_->MarkShapeDirty();
  }
}

Rigidbody* Collider::AttachedRigidbody() const {
  if (!proxy_) return nullptr;
  if (proxy_->scene != nullptr) proxy_->scene->Sync();  // a new parent may have brought another body
  return proxy_->body != nullptr ? &proxy_->body->body : nullptr;
}

bool Collider::InWorld() const {
  return proxy_ && proxy_->host != nullptr;
}

render::Bounds Collider::GetBounds() const {
  return ComputeBounds();
}

Vec3 Collider::WorldCenter() const {
  return transform().TransformPoint(center_);
}

Vec3 Collider::ClosestPoint(Vec3 position) const {
  physdetail::ColliderProxy& proxy = Proxy();
  if (proxy.scene != nullptr) proxy.scene->Sync();
  // In the world the shape is kept current by the world; outside it, it may be rebuilt here.
  physdetail::Shape* shape = proxy.host != nullptr ? proxy.BuiltShape() : proxy.CurrentShape();
  if (shape == nullptr) return position;
  return shape->ClosestPoint(proxy.SimulatedPose(), position);
}

}  // namespace engine
