/*
 * Pins down scalar helpers for clamping, interpolation, damped motion, wrapping, angles, rounding
 * and comparison. Simple calls and tables of inputs with expected results cover the stateless
 * functions. The damping tests call SmoothDamp frame by frame, feeding back the returned value and
 * a velocity that the call updates by reference, so both must be reset before a new run.
 */
#include "engine/math/Scalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// std::clamp has undefined behaviour when the minimum exceeds the maximum; here the order of the
// tests decides. 5 in 10..0 is below 10 and gives 10, while 15 passes that test, is above 0 and
// gives 0.
TEST(Scalar, ClampTestsTheMinimumFirstEvenWhenItIsTheLarger) {
  struct Case {
    float value, min, max, expected;
  };
  for (const Case& c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10}, Case{0, 0, 10, 0},
                        // min above max: below min gives min, otherwise above max gives max
                        Case{5, 10, 0, 10}, Case{15, 10, 0, 0}, Case{-5, 10, 0, 10}}) {
    SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
    EXPECT_EQ(engine::Clamp(c.value, c.min, c.max), c.expected);
    // The table holds whole numbers, so the casts lose nothing and the int results must agree.
    EXPECT_EQ(engine::Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
              static_cast<int>(c.expected));
  }
  EXPECT_EQ(engine::Clamp01(-0.5f), 0.0f);
  EXPECT_EQ(engine::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(engine::Clamp01(0.25f), 0.25f);
}

TEST(Scalar, InterpolationClampsItsFactorUnlessUnclamped) {
  EXPECT_EQ(engine::Lerp(2, 4, 0.5f), 3.0f);
  EXPECT_EQ(engine::Lerp(2, 4, -1), 2.0f);
  EXPECT_EQ(engine::Lerp(2, 4, 3), 4.0f);
  EXPECT_EQ(engine::LerpUnclamped(2, 4, 3), 8.0f);
  EXPECT_EQ(engine::LerpUnclamped(2, 4, -1), 0.0f);

  EXPECT_EQ(engine::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(engine::InverseLerp(2, 4, 10), 1.0f);
  // With the ends reversed, (3.5 - 4) / (2 - 4) = 0.25.
  EXPECT_EQ(engine::InverseLerp(4, 2, 3.5f), 0.25f);
  EXPECT_EQ(engine::InverseLerp(3, 3, 3), 0.0f);  // no span, no division by zero
}

TEST(Scalar, MoveTowardsNeverPassesTheTarget) {
  EXPECT_EQ(engine::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_EQ(engine::MoveTowards(0, -10, 3), -3.0f);
  EXPECT_EQ(engine::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_EQ(engine::MoveTowards(10, 10, 3), 10.0f);
  EXPECT_EQ(engine::MoveTowards(0, 10, -2), -2.0f);  // a negative step moves away
}

TEST(Scalar, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
  float value = 0;
  float velocity = 0;
  float previous = value;
  for (int frame = 0; frame < 120; ++frame) {
    value = engine::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60.0f);
    EXPECT_LE(value, 10.0f);
    EXPECT_GE(value, previous);  // approaches monotonically
    previous = value;
  }
  EXPECT_NEAR(value, 10.0f, 1e-3f);
  // About half way after its smooth time (a critically damped spring covers ~60% in that time).
  value = 0;
  velocity = 0;
  // 18 frames of 1/60 second are 0.3 seconds, exactly one smooth time.
  for (int frame = 0; frame < 18; ++frame) value = engine::SmoothDamp(value, 10, velocity, 0.3f, 1.0f / 60.0f);
  EXPECT_GT(value, 4.0f);
  EXPECT_LT(value, 8.0f);
}

TEST(Scalar, SmoothDampIgnoresAFrameOfNoTimeAndCapsItsSpeed) {
  float velocity = 4;
  EXPECT_EQ(engine::SmoothDamp(1, 10, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 4.0f);
  EXPECT_EQ(engine::SmoothDamp(1, 10, velocity, 0.3f, -0.1f), 1.0f);
  EXPECT_EQ(velocity, 4.0f);

  velocity = 0;
  float value = 0;
  for (int frame = 0; frame < 60; ++frame) {
    float next = engine::SmoothDamp(value, 1000, velocity, 0.1f, 1.0f / 60.0f, 5.0f);
    // A speed limit of 5 allows 5/60, about 0.083, per frame; the small addition absorbs rounding.
    EXPECT_LE(next - value, 5.0f / 60.0f + 1e-4f);
    value = next;
  }
  // A smooth time of zero is treated as very short, never as a division by zero.
  velocity = 0;
  float instant = engine::SmoothDamp(0, 1, velocity, 0.0f, 1.0f / 60.0f);
  EXPECT_TRUE(std::isfinite(instant));
  EXPECT_NEAR(instant, 1.0f, 1e-3f);
}

TEST(Scalar, RepeatAndPingPong) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Negative input wraps upwards: -1 repeats to 2, where fmod would give -1. PingPong has a period
  // of twice the length, so 4 is on its way back at 2 and 7.5 becomes 1.5.
  for (const Case& c : {Case{0, 3, 0, 0}, Case{1, 3, 1, 1}, Case{4, 3, 1, 2}, Case{5, 3, 2, 1}, Case{6, 3, 0, 0},
                        Case{-1, 3, 2, 1}, Case{7.5f, 3, 1.5f, 1.5f}}) {
    SCOPED_TRACE(c.t);
    EXPECT_FLOAT_EQ(engine::Repeat(c.t, c.length), c.repeat);
    EXPECT_FLOAT_EQ(engine::PingPong(c.t, c.length), c.pingPong);
  }
}

TEST(Scalar, AnglesTakeTheShortWayRound) {
  struct Case {
    float from, to, delta;
  };
  // 10 - 350 = -340 wraps to 20. An exact half turn could go either way and is expected as +180.
  for (const Case& c : {Case{0, 90, 90}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{720, 45, 45},
                        Case{-90, 90, 180}, Case{30, -330, 0}}) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    EXPECT_NEAR(engine::DeltaAngle(c.from, c.to), c.delta, 1e-4f);
  }
  // The result is not wrapped into one turn: 350 + 20 * 0.5 = 360, not 0.
  EXPECT_NEAR(engine::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(engine::LerpAngle(350, 10, 2.0f), 370.0f, 1e-4f);  // clamped: stops at the target
  EXPECT_NEAR(engine::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
}

TEST(Scalar, RoundingTakesHalvesToTheEvenNeighbour) {
  struct Case {
    float value, rounded;
  };
  // From 2^23 up floats are whole numbers, so 8388609 must come back unchanged, whereas adding 0.5
  // first would round it to 8388610.
  for (const Case& c :
       {Case{0.5f, 0}, Case{1.5f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-0.5f, 0}, Case{-1.5f, -2}, Case{-2.5f, -2},
        Case{2.4999998f, 2}, Case{2.5000002f, 3}, Case{-3.7f, -4}, Case{7, 7}, Case{8388609.0f, 8388609.0f}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(engine::RoundHalfToEven(c.value), c.rounded);
    EXPECT_EQ(engine::RoundToInt(c.value), static_cast<int>(c.rounded));
  }
  // Converting an out-of-range float or NaN to int is undefined in C++, so these cases need chosen
  // results: the nearer limit, and 0 for NaN.
  EXPECT_EQ(engine::RoundToInt(3e9f), std::numeric_limits<int>::max());
  EXPECT_EQ(engine::RoundToInt(-3e9f), std::numeric_limits<int>::min());
  EXPECT_EQ(engine::RoundToInt(std::nanf("")), 0);
}

TEST(Scalar, ApproximatelyToleratesRoundingOnly) {
  EXPECT_TRUE(engine::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(engine::Approximately(0.1f + 0.2f, 0.3f));
  // The tolerance grows with the values: 0.5 passes at a million, while 0.001 fails at 1. Near
  // zero it is tiny, so 1e-6 still differs from 0.
  EXPECT_TRUE(engine::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(engine::Approximately(1.0f, 1.001f));
  EXPECT_FALSE(engine::Approximately(0.0f, 1e-6f));
  EXPECT_TRUE(engine::Approximately(0.0f, 0.0f));
}

}  // namespace
