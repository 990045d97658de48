/*
 * Scales whole vectors by ratios of lengths or dot products, and the functions that divide by a
 * length test it first, so a degenerate input gives zero or comes back unchanged instead of NaN.
 * Lerp and SmoothDamp rest on the scalar helpers, and FaceNormal on Normalized.
 */
#include "engine/math/VectorMath.h"

#include <cmath>

namespace engine {
namespace {

// Squared length below which a normal has no direction to project on.
constexpr float kMinNormalLength2 = 1e-12f;

}  // namespace

Vec3 Normalized(Vec3 v) {
  float length = glm::length(v);
  return length < kMinDirectionLength ? Vec3(0.0f) : v / length;
}

Vec2 Normalized(Vec2 v) {
  float length = glm::length(v);
  return length < kMinDirectionLength ? Vec2(0.0f) : v / length;
}

Vec3 ClampMagnitude(Vec3 v, float maxLength) {
  float length = glm::length(v);
  // The zero test matters when maxLength is negative, where the first test alone would let a zero
  // length through to the division.
  if (length <= maxLength || length == 0.0f) return v;
  return v * (maxLength / length);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  Vec3 gap = target - current;
  float distance = glm::length(gap);
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + gap * (maxDistance / distance);
}

// The axes are damped independently, so maxSpeed applies to each axis and not to the length of the
// whole velocity.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
          SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

// Dividing by the squared length spares the caller a unit normal: (3, 4, 0) on (0, 2, 0) gives 8 /
// 4 = 2, hence (0, 4, 0).
Vec3 Project(Vec3 v, Vec3 onNormal) {
  float length2 = glm::dot(onNormal, onNormal);
  if (length2 < kMinNormalLength2) return Vec3(0.0f);
  return onNormal * (glm::dot(v, onNormal) / length2);
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal) {
  float length2 = glm::dot(planeNormal, planeNormal);
  if (length2 < kMinNormalLength2) return v;
  return v - planeNormal * (glm::dot(v, planeNormal) / length2);
}

float FlatDistance(Vec3 a, Vec3 b) {
  float dx = a.x - b.x;
  float dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) {
  // In a left-handed frame the plain cross product of the two edges points at the viewer who sees them turn
  // clockwise.
  return Normalized(glm::cross(b - a, c - a));
}

}  // namespace engine
