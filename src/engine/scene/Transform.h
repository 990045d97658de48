// Where an object is: position, rotation and scale relative to its parent.
#pragma once

#include <cstdint>

#include "engine/math/Rotation.h"

namespace engine {

class Object;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Object& GetObject() const { return owner_; }
  Transform* Parent() const;

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  Vec3 LocalEulerAngles() const { return engine::EulerAngles(localRotation_); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }
  void SetLocal(Vec3 position, Quat rotation);

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return engine::EulerAngles(Rotation()); }
  /// The world scale, ignoring any shear that rotated parents introduce.
  Vec3 LossyScale() const;
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  void SetPositionAndRotation(Vec3 p, Quat q);

  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void SetForward(Vec3 forward) { SetRotation(LookRotation(forward)); }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 p) const;
  Vec3 InverseTransformPoint(Vec3 p) const;
  /// Rotates a direction; scale does not apply.
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return glm::inverse(Rotation()) * d; }
  /// Rotates and scales a vector; position does not apply.
  Vec3 TransformVector(Vec3 v) const;

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 up = kUp);

  /// Grows whenever this transform or any parent changes; readers compare it to see whether to resync.
  uint64_t Stamp() const;

  // --- watching: a service that mirrors poses (the physics world) hears of the changes that concern it ---
  /// Called with the transform that changed, when it or a transform below it is watched; `reparented` is set
  /// when the change is a new parent. One listener at a time.
  using Listener = void (*)(Transform& changed, bool reparented);
  static void SetListener(Listener listener);
  /// Counts one watcher more or less here; a change of this transform or of a parent is reported while any is.
  void AddWatcher();
  void RemoveWatcher();
  /// Watchers counted at this transform and below it.
  int Watchers() const { return watchers_; }

 private:
  friend class Object;
  void Touch(bool reparented = false);
  void ShiftParentWatchers(int delta);

  Object& owner_;
  Vec3 localPosition_{0.0f};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1.0f};
  uint64_t ownStamp_ = 0;
  int watchers_ = 0;
  mutable uint64_t cachedStamp_ = ~0ull;
  mutable Mat4 cachedWorld_{1.0f};
};

}  // namespace engine
