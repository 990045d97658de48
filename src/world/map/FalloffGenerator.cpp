/*
 * Computes the mask cell by cell from the distance to the middle, passed through an S-shaped
 * curve.
 */
#include "world/map/FalloffGenerator.h"

#include <algorithm>
#include <cmath>

namespace borl {
namespace {
constexpr float kSteepness = 2.2f;

// A cube by two single-precision products, the same bits on every machine.
float Cube(float v) {
  return v * v * v;
}
}  // namespace

float FalloffGenerator::Evaluate(float value) {
  float a = Cube(value);
  float b = Cube(kSteepness - kSteepness * value);
  // For values in 0..1 the two cubes are never both zero, so the division is defined.
  return a / (a + b);
}

HeightMap FalloffGenerator::GenerateFalloffMap(int32_t size) {
  HeightMap map(size, size);
  float side = static_cast<float>(size);
  for (int i = 0; i < size; ++i) {
    for (int j = 0; j < size; ++j) {
      // For size 4, i = 0 gives 1, i = 2 gives 0 and i = 3 gives 0.5. Taking the larger of both
      // axes makes the mask's contours square.
      float a = std::abs(static_cast<float>(i) / side * 2.0f - 1.0f);
      float b = std::abs(static_cast<float>(j) / side * 2.0f - 1.0f);
      map(i, j) = Evaluate(std::max(a, b));
    }
  }
  return map;
}

}  // namespace borl
