/*
 * Checks a two-argument noise function that maps a point to a float from 0 to 1, through calls
 * that share no state here. Dense grids test range, mean and smoothness, while fixed points test
 * values that must be exact. Other cases cover coordinates where floats get coarse, bit-for-bit
 * results, and NaN, infinite or huge arguments.
 */
#include "engine/math/PerlinNoise.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

namespace {

using engine::PerlinNoise;

TEST(PerlinNoise, StaysInZeroToOneAndUsesTheRange) {
  float low = 1;
  float high = 0;
  double sum = 0;
  int count = 0;
  for (int i = 0; i < 300; ++i) {
    for (int j = 0; j < 300; ++j) {
      float n = PerlinNoise(i * 0.137f - 20.0f, j * 0.173f - 25.0f);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      low = std::min(low, n);
      high = std::max(high, n);
      sum += n;
      ++count;
    }
  }
  EXPECT_LT(low, 0.2f);
  EXPECT_GT(high, 0.8f);
  EXPECT_NEAR(sum / count, 0.5, 0.03);
}

TEST(PerlinNoise, IsOneHalfAtWholeCoordinates) {
  for (float x : {0.0f, 1.0f, -7.0f, 123.0f, 300000.0f, -250000.0f}) {
    // Gradient noise is zero at its grid points, which becomes the middle of a 0 to 1 range, so
    // exact equality holds here.
    for (float y : {0.0f, 3.0f, -1.0f, 499999.0f}) EXPECT_EQ(PerlinNoise(x, y), 0.5f) << x << "," << y;
  }
}

TEST(PerlinNoise, IsSmoothAndVariesAlongBothAxes) {
  constexpr float kStep = 1e-3f;
  for (int i = 0; i < 2000; ++i) {
    float x = i * 0.0731f - 50.0f;
    float y = i * 0.0419f + 10.0f;
    float n = PerlinNoise(x, y);
    // A step of 0.001 must change the value by less than 0.005, which limits the slope to about 5
    // per unit and catches jumps at cell borders.
    ASSERT_LT(std::abs(PerlinNoise(x + kStep, y) - n), 0.005f) << x << "," << y;
    ASSERT_LT(std::abs(PerlinNoise(x, y + kStep) - n), 0.005f) << x << "," << y;
  }
  std::set<float> alongX;
  std::set<float> alongY;
  for (int k = 0; k < 20; ++k) {
    // Half coordinates avoid the grid points, where each sample would be 0.5 and the set would
    // hold one value.
    alongX.insert(PerlinNoise(k + 0.5f, 0.5f));
    alongY.insert(PerlinNoise(0.5f, k + 0.5f));
  }
  EXPECT_GT(alongX.size(), 10u);
  EXPECT_GT(alongY.size(), 10u);
  EXPECT_NE(PerlinNoise(2.3f, 7.9f), PerlinNoise(7.9f, 2.3f));
}

TEST(PerlinNoise, KeepsWorkingAtSeveralHundredThousand) {
  // At 300,000 a float resolves 1/32, so steps of a quarter are exact and still move through the field.
  std::set<float> values;
  for (int k = 1; k < 40; ++k) {
    // When k is a multiple of 8 both coordinates are whole, as with k = 8 giving 300002 and
    // -419997, so four of the 39 samples are 0.5.
    float n = PerlinNoise(300000.0f + k * 0.25f, -420000.0f + k * 0.375f);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    values.insert(n);
  }
  EXPECT_GT(values.size(), 25u);
}

TEST(PerlinNoise, GivesTheSameBitsOnEveryMachine) {
  // Terrain is built from these values on each peer; a change here changes every island.
  struct Case {
    float x, y;
    uint32_t bits;
  };
  for (const Case& c : {
           Case{0.5f, 0.5f, 1062641822u},
           Case{3.25f, -1.75f, 1060470336u},
           Case{-117.3f, 42.9f, 1053247282u},
           Case{1234.5678f, 8765.4321f, 1052955192u},
           Case{-99999.12f, 31415.93f, 1058475620u},
           Case{300000.40625f, 299999.15625f, 1051804244u},
       }) {
    EXPECT_EQ(std::bit_cast<uint32_t>(PerlinNoise(c.x, c.y)), c.bits)
        << c.x << "," << c.y << " = " << PerlinNoise(c.x, c.y);
  }
}

TEST(PerlinNoise, UnusableArgumentsGiveAValueInRange) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(PerlinNoise(nan, 1.5f), 0.5f);
  EXPECT_EQ(PerlinNoise(1.5f, nan), 0.5f);
  for (float n : {PerlinNoise(inf, 0.5f), PerlinNoise(-inf, -inf), PerlinNoise(3e38f, 0.25f)}) {
    // NaN fails both comparisons, so these also reject a NaN result.
    EXPECT_GE(n, 0.0f);
    EXPECT_LE(n, 1.0f);
  }
}

}  // namespace
