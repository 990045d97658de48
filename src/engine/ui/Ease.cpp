/*
 * Computes each curve directly from the progress value, with no state kept between calls. Evaluate
 * clamps the input and settles both ends before choosing a formula, and the elastic curves are all
 * built from OutElastic.
 */
#include "engine/ui/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::ui {
namespace {

// Makes InBack dip to about -0.1, near t = 0.42, before it rises.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOut = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;
constexpr float kPi = std::numbers::pi_v<float>;

// A sine that fades out around 1. The quarter-period shift makes it -1 at t = 0, so the curve
// starts at 0. At t = 1 a remainder below 0.001 is left, which is why Evaluate returns the end
// values itself.
float OutElastic(float t, float period) {
  return std::pow(2.0f, -10.0f * t) * std::sin((t - period / 4.0f) * (2.0f * kPi) / period) + 1.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InBack:
      return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack: {
      // Stretches t to 0..2; the second half then shifts to -1..0 and reuses the OutBack shape at
      // half height.
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
      u -= 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
    case Ease::InElastic:
      // The out curve turned around in both time and value.
      return 1.0f - OutElastic(1.0f - t, kElasticPeriod);
    case Ease::OutElastic:
      return OutElastic(t, kElasticPeriod);
    case Ease::InOutElastic:
      if (t < 0.5f) return (1.0f - OutElastic(1.0f - 2.0f * t, kElasticInOutPeriod)) / 2.0f;
      return (OutElastic(2.0f * t - 1.0f, kElasticInOutPeriod) + 1.0f) / 2.0f;
  }
  return t;
}

}  // namespace engine::ui
