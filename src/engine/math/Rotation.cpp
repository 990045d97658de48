#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

// Below this horizontal length the forward points straight up or down and has no yaw of its own.
constexpr float kGimbalHorizontal = 1e-6f;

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
  Quat unit = glm::normalize(q);
  Vec3 forward = unit * kForward;
  float horizontal = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  // atan2 rather than asin: it keeps its precision near straight up and down.
  float x = std::atan2(-forward.y, horizontal);
  float y;
  if (horizontal > kGimbalHorizontal) {
    y = std::atan2(forward.x, forward.z);
  } else {
    // Straight up or down: yaw and roll share an axis; put it all in yaw, read from where the right side points.
    Vec3 right = unit * kRight;
    y = std::atan2(-right.z, right.x);
  }
  // Roll is what remains once pitch and yaw are undone, so the three angles always rebuild `q`, even close to
  // straight up or down where yaw alone is poorly determined.
  float xDegrees = x * kRadToDeg;
  float yDegrees = y * kRadToDeg;
  Vec3 rolled = glm::conjugate(Euler(xDegrees, yDegrees, 0)) * unit * kRight;
  float z = std::atan2(rolled.y, rolled.x);
  return {Wrap360(xDegrees), Wrap360(yDegrees), Wrap360(z * kRadToDeg)};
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
  // The rotation from a to b, measured by atan2 so that small angles keep their precision (acos of a dot
  // product near 1 cannot tell apart anything below about a tenth of a degree).
  Quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
  float sine = glm::length(Vec3(d.x, d.y, d.z));
  return 2.0f * std::atan2(sine, std::abs(d.w)) * kRadToDeg;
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
