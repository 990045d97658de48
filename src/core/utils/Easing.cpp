/*
 * Eases along half a cosine wave, so the speed is zero at both ends.
 */
#include "core/utils/Easing.h"

#include <cmath>

namespace borl {
namespace {

constexpr float kPi = 3.1415927f;

}  // namespace

float Easing::SineInOut(float t) {
  return 0.5f - 0.5f * std::cos(kPi * t);
}

}  // namespace borl
