#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

/// Reduces an angle to 0..360 before it meets sine or cosine, so large angles stay exact enough.
float Reduce(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

float Wrap360(float degrees) {
  float r = Reduce(degrees);
  return r >= 360.0f ? 0.0f : r;
}

}  // namespace

Quat AngleAxis(float degrees, Vec3 axis) {
  float len = glm::length(axis);
  if (len < 1e-12f) return kIdentity;
  axis /= len;
  float half = Reduce(degrees) * kDegToRad * 0.5f;
  float s = std::sin(half);
  return Quat(std::cos(half), axis.x * s, axis.y * s, axis.z * s);
}

Quat Euler(float x, float y, float z) {
  return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Vec3 EulerAngles(const Quat& q) {
  // Decomposes q = Ry(y) * Rx(x) * Rz(z) from its rotation matrix.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float sinX = -m[2][1];
  sinX = glm::clamp(sinX, -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y;
  float z;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Straight up or down: yaw and roll share an axis; put it all in yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  float len = glm::length(forward);
  if (len < 1e-12f) return kIdentity;
  Vec3 f = forward / len;
  Vec3 u = glm::length(up) < 1e-12f ? kUp : glm::normalize(up);
  Vec3 r = glm::cross(u, f);
  if (glm::length(r) < 1e-6f) {
    // Looking along the up vector: choose a right vector from the world's forward instead.
    r = glm::cross(std::abs(f.z) < 0.9f ? kForward : kRight, f);
    if (f.y > 0) r = -r;
  }
  r = glm::normalize(r);
  u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  float lf = glm::length(from);
  float lt = glm::length(to);
  if (lf < 1e-12f || lt < 1e-12f) return kIdentity;
  from /= lf;
  to /= lt;
  float d = glm::dot(from, to);
  if (d > 0.999999f) return kIdentity;
  if (d < -0.999999f) {
    // Opposite directions: turn half way round any axis at right angles to `from`.
    Vec3 axis = glm::cross(kRight, from);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, from);
    return AngleAxis(180.0f, axis);
  }
  Vec3 axis = glm::cross(from, to);
  return glm::normalize(Quat(1.0f + d, axis.x, axis.y, axis.z));
}

float Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * kRadToDeg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  return glm::slerp(a, b, glm::clamp(t, 0.0f, 1.0f));
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 0.0f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Yaw(Vec3 direction) {
  return std::atan2(direction.x, direction.z) * kRadToDeg;
}

}  // namespace engine
