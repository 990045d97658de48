/*
 * Keeps each pose relative to its parent and derives world values by walking up the parents. The
 * local setters store a value and call Touch, which stamps the change and tells the listener if a
 * watcher is concerned; world setters convert into the parent's space and end in those same
 * setters. LocalToWorld compares stamps to decide whether its cached matrix still holds, so
 * nothing is pushed down to children.
 */
#include "engine/scene/Transform.h"

#include <bit>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Object.h"

namespace engine {
namespace {
// Shared by all transforms, so a new stamp is higher than any given before, whichever transform
// gets it.
uint64_t g_transformStamp = 0;
Transform::Listener g_listener = nullptr;

/// The same bits, so that a write of what is stored already (also -0 over 0) changes nothing at all.
template <class T>
bool Same(const T& a, const T& b) {
  // Comparing bits means a NaN equals itself when its bits match, while 0 and -0 differ.
  for (typename T::length_type i = 0; i < T::length(); ++i) {
    if (std::bit_cast<uint32_t>(a[i]) != std::bit_cast<uint32_t>(b[i])) return false;
  }
  return true;
}
}  // namespace

Transform* Transform::Parent() const {
  Object* parent = owner_.Parent();
  return parent ? &parent->transform() : nullptr;
}

void Transform::Touch(bool reparented) {
  ownStamp_ = ++g_transformStamp;
  // Parents' counts include watchers below them, so moving a parent calls the listener once, with
  // the parent and not its children.
  if (watchers_ > 0 && g_listener != nullptr) g_listener(*this, reparented);
}

void Transform::SetListener(Listener listener) {
  g_listener = listener;
}

void Transform::AddWatcher() {
  ++watchers_;
  ShiftParentWatchers(1);
}

void Transform::RemoveWatcher() {
  // Returning here also keeps the parents' counts from being lowered for a watcher that was not
  // counted.
  if (watchers_ <= 0) return;
  --watchers_;
  ShiftParentWatchers(-1);
}

void Transform::ShiftParentWatchers(int delta) {
  for (Transform* p = Parent(); p != nullptr; p = p->Parent()) p->watchers_ += delta;
}

uint64_t Transform::Stamp() const {
  uint64_t stamp = ownStamp_;
  // With own stamp 3 and a parent at 5 the result is 5; moving the child next gives it at least 6,
  // so either change shows.
  for (const Transform* p = Parent(); p != nullptr; p = p->Parent()) stamp = std::max(stamp, p->ownStamp_);
  return stamp;
}

// A write that leaves the pose as it was is no change: the stamp stays, and nobody that mirrors the pose (the
// physics world, the crowd, the renderer) has anything to bring up to date. Code that eases a value towards its
// goal each frame writes the goal again and again once there.

void Transform::SetLocalPosition(Vec3 p) {
  if (Same(localPosition_, p)) return;
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(Quat q) {
  // Normalized before the comparison, because the stored rotation is of unit length.
  Quat unit = glm::normalize(q);
  if (Same(localRotation_, unit)) return;
  localRotation_ = unit;
  Touch();
}

void Transform::SetLocalScale(Vec3 s) {
  if (Same(localScale_, s)) return;
  localScale_ = s;
  Touch();
}

void Transform::SetLocal(Vec3 position, Quat rotation) {
  Quat unit = glm::normalize(rotation);
  if (Same(localPosition_, position) && Same(localRotation_, unit)) return;
  localPosition_ = position;
  localRotation_ = unit;
  // One Touch covers both values, so the listener hears of a single change.
  Touch();
}

const Mat4& Transform::LocalToWorld() const {
  uint64_t stamp = Stamp();
  if (stamp == cachedStamp_) return cachedWorld_;
  // Scale applies first, then rotation, then translation: with scale 2 and position x = 5, local x
  // = 1 lands at 7.
  Mat4 local =
      glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1.0f), localScale_);
  const Transform* parent = Parent();
  cachedWorld_ = parent ? parent->LocalToWorld() * local : local;
  cachedStamp_ = stamp;
  return cachedWorld_;
}

Mat4 Transform::WorldToLocal() const {
  // Inverted anew on each call; a zero scale anywhere up the chain leaves no inverse.
  return glm::inverse(LocalToWorld());
}

Vec3 Transform::Position() const {
  if (Parent() == nullptr) return localPosition_;
  return Vec3(LocalToWorld()[3]);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 p) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  const Transform* parent = Parent();
  // Undoes the parent's rotation: under a parent turned 90 degrees about an axis, a world turn of
  // 120 about it stores 30.
  SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(Vec3 p) const {
  return Vec3(LocalToWorld() * Vec4(p, 1.0f));
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
  return Vec3(WorldToLocal() * Vec4(p, 1.0f));
}

Vec3 Transform::TransformVector(Vec3 v) const {
  return Vec3(LocalToWorld() * Vec4(v, 0.0f));
}

void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  Quat r = Euler(eulerDegrees);
  if (space == Space::Self) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    SetLocalRotation(localRotation_ * r);
  } else {
    SetRotation(r * Rotation());
  }
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
  Quat q = AngleAxis(degrees, axis);
  // Turns the offset from the pivot: x = 3 around x = 1 by 180 degrees about y ends at x = -1.
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(Vec3 target, Vec3 up) {
  Vec3 forward = target - Position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (glm::length(forward) > 1e-12f) SetRotation(LookRotation(forward, up));
}

}  // namespace engine
