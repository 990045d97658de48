#include "engine/math/Scalar.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A smooth time of 0 would divide by zero; this is short enough to read as "at once".
constexpr float kMinSmoothTime = 0.0001f;
constexpr float kApproximatelyRelative = 1e-6f;
constexpr float kApproximatelyFloor = std::numeric_limits<float>::min() * 8.0f;

}  // namespace

float MoveTowards(float current, float target, float maxDelta) {
  float gap = target - current;
  if (std::abs(gap) <= maxDelta) return target;
  return current + (gap > 0 ? maxDelta : -maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0)) return current;
  smoothTime = std::max(kMinSmoothTime, smoothTime);
  // The spring's exact decay e^-x, by a polynomial that is accurate for the x of a frame.
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  float goal = target;
  float maxChange = maxSpeed * smoothTime;
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;

  // Arrived past the goal: stop exactly on it.
  if ((goal - current > 0.0f) == (result > goal)) {
    result = goal;
    velocity = 0.0f;
  }
  return result;
}

float Repeat(float t, float length) {
  if (length == 0) return 0;
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float RoundHalfToEven(float value) {
  if (!std::isfinite(value)) return value;
  float down = std::floor(value);
  float fraction = value - down;  // exact for every float
  if (fraction > 0.5f) return down + 1.0f;
  if (fraction < 0.5f) return down;
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

int RoundToInt(float value) {
  if (std::isnan(value)) return 0;
  float r = RoundHalfToEven(value);
  // 2^31 is exactly representable; anything at or beyond it does not fit.
  if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (r < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}

bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(kApproximatelyRelative * std::max(std::abs(a), std::abs(b)), kApproximatelyFloor);
}

}  // namespace engine
