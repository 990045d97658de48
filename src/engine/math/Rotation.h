// Rotations in the engine's frame: left-handed, x right, y up, z forward.
//
// Euler angles are in degrees and apply z first, then x, then y (so yaw is the outermost rotation). Positive
// pitch looks down; yaw is atan2(x, z) of the forward vector. Angles read back lie in 0..360.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kRight{1, 0, 0};
inline const Quat kIdentity{1, 0, 0, 0};

/// The rotation of the given Euler angles in degrees (order z, x, y).
Quat Euler(float x, float y, float z);
inline Quat Euler(Vec3 degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

/// Euler angles in degrees, each in 0..360, that give back the rotation.
Vec3 EulerAngles(const Quat& q);

/// The rotation that turns +z to `forward` with +y as near `up` as it can. A zero forward gives the identity;
/// a forward along `up` uses another reference so that the result is still defined.
Quat LookRotation(Vec3 forward, Vec3 up = kUp);

/// The rotation by `degrees` about `axis` (normalised here; a zero axis gives the identity).
Quat AngleAxis(float degrees, Vec3 axis);

/// The smallest rotation that turns `from` into `to`.
Quat FromToRotation(Vec3 from, Vec3 to);

/// The angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

/// Spherical interpolation with the factor clamped to 0..1.
Quat Slerp(const Quat& a, const Quat& b, float t);

/// Rotates `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);

/// Yaw in degrees of a direction, atan2(x, z).
float Yaw(Vec3 direction);

}  // namespace engine
