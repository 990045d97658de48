// Scalar helpers the game leans on for movement, timers, angles and blending.
//
// Every interpolation clamps its factor to 0..1 unless its name says Unclamped. Angles are in degrees. Nothing
// here reads the clock: functions that integrate over a frame take its length in seconds.
#pragma once

#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Below `min` gives `min`, else above `max` gives `max`, else `value`. When `min` is the larger bound the
/// first test still wins, so the result is not necessarily between the two.
constexpr float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}
constexpr float Clamp01(float value) {
  return Clamp(value, 0.0f, 1.0f);
}

/// From `a` towards `b` by `t`, with `t` clamped to 0..1.
constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}

/// Where `value` lies between `a` and `b`, clamped to 0..1; 0 when `a` equals `b`.
constexpr float InverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

/// `current` moved towards `target` by at most `maxDelta`, never past it. A negative `maxDelta` moves away.
float MoveTowards(float current, float target, float maxDelta);

/// A critically damped spring from `current` towards `target` that arrives in about `smoothTime` seconds.
/// `velocity` is the caller's state between frames (units per second). `deltaTime` is the frame's length; a
/// frame of no time (or less) changes nothing. The speed is capped at `maxSpeed`, and the result never
/// overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

/// `t` wrapped into 0..length (0 included, `length` excluded up to rounding).
float Repeat(float t, float length);

/// `t` bouncing between 0 and `length`: rises for `length`, falls for `length`, and so on.
float PingPong(float t, float length);

/// The shortest signed difference from `current` to `target`, in -180..180 degrees.
float DeltaAngle(float current, float target);

/// Interpolates between two angles the short way round, `t` clamped to 0..1.
float LerpAngle(float a, float b, float t);

/// The nearest whole number; a value exactly half way goes to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2).
float RoundHalfToEven(float value);
/// RoundHalfToEven as an integer; values beyond the int range saturate.
int RoundToInt(float value);

/// True when the two differ by less than a millionth of the larger magnitude (or by a hair when both are near 0).
bool Approximately(float a, float b);

}  // namespace engine
