// Private to the physics folder: conversions between the engine's vectors and Bullet's. Both use the same numbers for
// the same pose, so a conversion only copies components.
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/math/Rotation.h"

namespace engine::physdetail {

inline btVector3 ToBt(const Vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 ToVec(const btVector3& v) {
  return Vec3(v.x(), v.y(), v.z());
}
inline Quat ToQuat(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}
inline Vec3 PositionOf(const btTransform& t) {
  return ToVec(t.getOrigin());
}
inline Quat RotationOf(const btTransform& t) {
  return glm::normalize(ToQuat(t.getRotation()));
}

}  // namespace engine::physdetail
