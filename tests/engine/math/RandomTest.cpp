/*
 * Tests a seedable random generator by replaying its stream and by gathering statistics over many
 * draws. Fixed seeds make a run repeatable, and saved states let a test rewind or choose the next
 * output. Since a draw moves the generator on, the test of extremes restores its crafted state
 * before each check.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using engine::Random;

constexpr int kDraws = 20000;

// A state whose next 32-bit draw is `bits`: the output is rotl(s1 * 5, 7) * 9, and 5 and 9 are invertible
// modulo 2^32, so s1 can be solved for.
Random::State StateThatDraws(uint32_t bits) {
  constexpr uint32_t kInverseOf9 = 954437177u;   // 9 * 954437177 = 1 mod 2^32
  constexpr uint32_t kInverseOf5 = 3435973837u;  // 5 * 3435973837 = 1 mod 2^32
  // Undoes the output steps in reverse order: the multiplication by 9, the rotation, then the
  // multiplication by 5. A target of 0 gives s1 = 0, and the other words are non-zero, so the
  // state is not all zeros.
  uint32_t rotated = bits * kInverseOf9;
  uint32_t times5 = (rotated >> 7) | (rotated << 25);
  return Random::State{{0x1234u, times5 * kInverseOf5, 0x5678u, 0x9abcu}};
}

std::vector<uint32_t> Draw(Random& r, int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.NextBits());
  return out;
}

TEST(Random, SeedsRepeatAndStatesRestore) {
  Random a(42);
  Random b(42);
  EXPECT_EQ(Draw(a, 10), Draw(b, 10));
  Random c(43);
  EXPECT_NE(Draw(a, 10), Draw(c, 10));

  Random::State saved = a.GetState();
  auto first = Draw(a, 50);
  a.SetState(saved);
  EXPECT_EQ(Draw(a, 50), first);
  Random other;
  other.SetState(saved);
  EXPECT_EQ(Draw(other, 50), first);

  a.Seed(42);
  b.Seed(42);
  EXPECT_EQ(a.GetState(), b.GetState());
  EXPECT_THROW(a.SetState(Random::State{}), std::invalid_argument);
  // The refused state must leave a as it was, still equal to b.
  EXPECT_EQ(a.GetState(), b.GetState());
}

TEST(Random, TheGlobalInstanceIsSharedAndSeedable) {
  EXPECT_EQ(&Random::Global(), &Random::Global());
  Random::Global().Seed(7);
  Random seeded(7);
  EXPECT_EQ(Random::Global().Range(0, 1000000), seeded.Range(0, 1000000));
}

TEST(Random, IntegersIncludeTheFirstBoundAndExcludeTheSecond) {
  // Bounds may run downwards: Range(3, 0) keeps 3 and drops 0. Equal bounds give that bound,
  // although the second is otherwise excluded.
  struct Case {
    int first, second;
    std::set<int> values;
  };
  Random r(1);
  for (const Case& c :
       {Case{0, 3, {0, 1, 2}}, Case{3, 0, {1, 2, 3}}, Case{-2, 1, {-2, -1, 0}}, Case{5, 5, {5}}, Case{7, 8, {7}}}) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(r.Range(c.first, c.second));
    EXPECT_EQ(seen, c.values);
  }
  for (int i = 0; i < 1000; ++i) {
    // The span from INT_MIN to INT_MAX does not fit in an int, so subtracting the bounds as ints
    // would overflow.
    EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_GT(r.Range(INT_MAX, INT_MIN), INT_MIN);
  }
}

TEST(Random, IntegersAreUniform) {
  Random r(99);
  std::vector<int> counts(10, 0);
  for (int i = 0; i < kDraws * 5; ++i) ++counts[r.Range(0, 10)];
  // 100,000 draws over ten values should give about 10,000 each, with 1,000 allowed either way.
  for (int n : counts) EXPECT_NEAR(n, kDraws / 2, kDraws / 20);
  // Over the whole int range the halves are even too (a draw reduced without care clusters low).
  int negative = 0;
  for (int i = 0; i < kDraws; ++i) negative += r.Range(INT_MIN, INT_MAX) < 0;
  EXPECT_NEAR(negative, kDraws / 2, kDraws / 20);
}

TEST(Random, FloatDrawsKeepTheirBoundsAtTheExtremes) {
  Random r;
  r.SetState(StateThatDraws(0xFFFFFFFFu));
  // Converted to float, 0xFFFFFFFF rounds up to 2^32, so a plain division by 2^32 would give
  // exactly 1.
  EXPECT_LT(r.Fraction(), 1.0f);
  r.SetState(StateThatDraws(0xFFFFFFFFu));
  EXPECT_EQ(r.Value(), 1.0f);
  r.SetState(StateThatDraws(0xFFFFFFFFu));
  EXPECT_TRUE(r.Chance(1.0f));
  r.SetState(StateThatDraws(0xFFFFFFFFu));
  EXPECT_EQ(r.Range(2.0f, 5.0f), 5.0f);
  r.SetState(StateThatDraws(0xFFFFFFFFu));
  // 0.1 and 0.7 have no exact float form, so interpolating between them can miss the upper bound
  // by a rounding step.
  EXPECT_EQ(r.Range(0.1f, 0.7f), 0.7f);
  r.SetState(StateThatDraws(0xFFFFFFFFu));
  EXPECT_EQ(r.Range(5.0f, 2.0f), 2.0f);

  r.SetState(StateThatDraws(0));
  EXPECT_EQ(r.Value(), 0.0f);
  r.SetState(StateThatDraws(0));
  EXPECT_FALSE(r.Chance(0.0f));
  r.SetState(StateThatDraws(0));
  EXPECT_EQ(r.Range(2.0f, 5.0f), 2.0f);
}

TEST(Random, FloatDrawsStayInRangeAndSpreadOverIt) {
  Random r(5);
  float low = 1;
  float high = 0;
  for (int i = 0; i < kDraws; ++i) {
    float f = r.Fraction();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    float v = r.Range(-3.0f, -1.0f);
    ASSERT_GE(v, -3.0f);
    ASSERT_LE(v, -1.0f);
    low = std::min(low, f);
    high = std::max(high, f);
  }
  // About 20 of the 20,000 draws should fall below 0.001, and as many above 0.999.
  EXPECT_LT(low, 0.001f);
  EXPECT_GT(high, 0.999f);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(Random, DiscAndSpherePointsAreInsideOrOnAndSpreadByArea) {
  Random r(11);
  int outerDisc = 0;
  int outerBall = 0;
  for (int i = 0; i < kDraws; ++i) {
    engine::Vec2 d = r.InsideUnitCircle();
    ASSERT_LE(glm::dot(d, d), 1.0f);
    outerDisc += glm::length(d) > 0.9f;
    engine::Vec3 b = r.InsideUnitSphere();
    ASSERT_LE(glm::dot(b, b), 1.0f);
    outerBall += glm::length(b) > 0.9f;
    ASSERT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-6f);
  }
  // Uniform over the area: the outer tenth of the radius holds 19% of a disc and 27% of a ball.
  EXPECT_NEAR(outerDisc / double(kDraws), 0.19, 0.02);
  // The shares are 1 - 0.9^2 and 1 - 0.9^3; a radius drawn evenly would put 10% there in both
  // shapes.
  EXPECT_NEAR(outerBall / double(kDraws), 0.271, 0.02);

  engine::Vec3 mean(0);
  for (int i = 0; i < kDraws; ++i) mean += r.OnUnitSphere();
  mean /= float(kDraws);
  // Directions without bias cancel out, leaving a mean length near 1 / sqrt(20000) = 0.007.
  EXPECT_LT(glm::length(mean), 0.03f);
}

}  // namespace
