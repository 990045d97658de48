// Vector helpers in the engine's frame (x right, y up, z forward).
//
// A vector too short to have a direction normalises to zero rather than to NaN, so callers can normalise a
// difference of two positions without first testing that they differ.
#pragma once

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

namespace engine {

/// Below this length a vector has no usable direction.
inline constexpr float kMinDirectionLength = 1e-5f;

/// The unit vector along `v`, or zero when `v` is shorter than kMinDirectionLength.
Vec3 Normalized(Vec3 v);
Vec2 Normalized(Vec2 v);

/// `v` shortened to at most `maxLength`, keeping its direction.
Vec3 ClampMagnitude(Vec3 v, float maxLength);

/// From `a` towards `b` by `t`, with `t` clamped to 0..1.
Vec3 Lerp(Vec3 a, Vec3 b, float t);

/// `current` moved straight towards `target` by at most `maxDistance`, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

/// SmoothDamp on each axis, with `velocity` the caller's state between frames.
Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = kInfinity);

/// The part of `v` along `onNormal` (any length; zero gives zero).
Vec3 Project(Vec3 v, Vec3 onNormal);

/// The part of `v` in the plane through the origin with this normal (any length; zero gives `v`).
Vec3 ProjectOnPlane(Vec3 v, Vec3 planeNormal);

/// The distance between two points seen from above: height is ignored.
float FlatDistance(Vec3 a, Vec3 b);

/// The unit normal of a triangle's front, the side from which its corners a, b, c run clockwise; zero for a
/// triangle without area.
Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c);

}  // namespace engine
