/*
 * Pins the number sequence of ConsistentRandom, so that a seed goes on giving the same draws.
 * Fixed reference values come first; after them the tests count how many plain steps an operation
 * uses up and recompute ranged, wide and byte draws from those steps. The tests do not read the
 * generator's state directly: two generators count as standing in the same place when their next
 * four values agree. The last tests replace Sample and build generators without a seed.
 */
#include "core/random/ConsistentRandom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/math/Random.h"

namespace borl {
namespace {

std::vector<int32_t> FirstValues(int32_t seed, int n) {
  // A new generator on each call, so two calls with one seed can be compared without sharing
  // state.
  ConsistentRandom r(seed);
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(r.Next());
  return out;
}

// Where a generator stands: the next few values it would give.
std::vector<int32_t> Upcoming(ConsistentRandom& r) {
  // These draws move r itself on by four steps, so callers look at a generator this way only when
  // they are done with it.
  std::vector<int32_t> out;
  for (int i = 0; i < 4; ++i) out.push_back(r.Next());
  return out;
}

// A generator after `steps` plain steps.
std::vector<int32_t> UpcomingAfter(int32_t seed, int steps) {
  ConsistentRandom r(seed);
  for (int i = 0; i < steps; ++i) r.Next();
  return Upcoming(r);
}

TEST(ConsistentRandom, ReferenceValuesAfterSeeding) {
  struct Case {
    int32_t seed;
    std::vector<int32_t> values;
  };
  // It takes three values to tell seed 0 from INT_MAX: the first two agree, and the third is
  // 1649316166 against 1649316172.
  for (const Case& c : {
           Case{0, {1559595546, 1755192844, 1649316166}},
           Case{1, {534011718, 237820880, 1002897798}},
           Case{44430, {178139552, 872962595, 1727520904}},
           // The most negative seed counts as 2147483647; the wrap makes its first two equal those of seed 0.
           Case{INT_MIN, {1559595546, 1755192844, 1649316172}},
           Case{INT_MAX, {1559595546, 1755192844, 1649316172}},
           Case{-INT_MAX, {1559595546, 1755192844, 1649316172}},
           // Above 161803398 the seed makes the first table value negative and the mixing passes wrap.
           Case{161803399, {613510103, 1016357251, 1046844936}},
           Case{200000000, {1211330785, 720131416, 1854436260}},
           Case{1000000007, {1229119533, 990667485, 297471707}},
           Case{-1987654321, {1877020794, 2001571486, 790051231}},
       }) {
    EXPECT_EQ(FirstValues(c.seed, 3), c.values) << c.seed;
  }
  // 178139552 / 2147483647 is about 0.08295; times 10000 that is 829.5, cut down to 829.
  EXPECT_EQ(ConsistentRandom(44430).Next(0, 10000), 829);
}

TEST(ConsistentRandom, ReferenceValuesAfterTheLagPointersWrap) {
  // Steps 56, 57 and 1000: both pointers have come round the table, the second many times.
  for (auto [seed, at56, at57, at1000] : {std::tuple{44430, 1987343030, 1120970584, 1759556689},
                                          std::tuple{1000000007, 978891275, 1998547723, 7990846}}) {
    auto values = FirstValues(seed, 1000);
    EXPECT_EQ(values[55], at56) << seed;
    EXPECT_EQ(values[56], at57) << seed;
    EXPECT_EQ(values[999], at1000) << seed;
  }
}

TEST(ConsistentRandom, OnlyTheSeedsAbsoluteValueCounts) {
  // The seeds lie on both sides of 161803398, past which the mixing wraps. INT_MIN cannot be
  // listed, because negating it overflows an int32_t.
  for (int32_t seed : {1, 12345, 161803398, 161803399, 2000000000}) {
    EXPECT_EQ(FirstValues(seed, 60), FirstValues(-seed, 60)) << seed;
  }
  EXPECT_NE(FirstValues(2, 10), FirstValues(3, 10));
}

TEST(ConsistentRandom, DrawsStayInTheirRanges) {
  ConsistentRandom r(7);
  for (int i = 0; i < 20000; ++i) {
    int32_t n = r.Next();
    ASSERT_GE(n, 0);
    // INT_MAX itself must not come out: divided by 2147483647 it would make NextDouble return 1.0.
    ASSERT_LT(n, INT_MAX);
    double d = r.NextDouble();
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    int32_t ranged = r.Next(-100000, 100000);
    ASSERT_GE(ranged, -100000);
    ASSERT_LT(ranged, 100000);
    ASSERT_LT(r.Next(10), 10);
    // Only the upper bound needs a check here, as no int32_t lies below INT_MIN.
    int32_t wide = r.Next(INT_MIN, INT_MAX);
    ASSERT_LT(wide, INT_MAX);
  }
}

TEST(ConsistentRandom, EachOperationConsumesItsStatedSteps) {
  constexpr int32_t kSeed = 987;
  struct Case {
    const char* what;
    void (*draw)(ConsistentRandom&);
    int steps;
  };
  // The width of the range decides the steps: Next(0, INT_MAX) spans 2147483647 and takes one,
  // Next(-1, INT_MAX) spans 2147483648 and takes two. The empty range of Next(5, 5) still uses up
  // a step; returning early there would shift the values that follow.
  for (const Case& c : {
           Case{"Next(5, 5)", [](ConsistentRandom& r) { EXPECT_EQ(r.Next(5, 5), 5); }, 1},
           Case{"Next(-100000, 100000)", [](ConsistentRandom& r) { r.Next(-100000, 100000); }, 1},
           Case{"Next(0, INT_MAX)", [](ConsistentRandom& r) { r.Next(0, INT_MAX); }, 1},
           Case{"Next(-1, INT_MAX)", [](ConsistentRandom& r) { r.Next(-1, INT_MAX); }, 2},
           Case{"Next(INT_MIN, INT_MAX)", [](ConsistentRandom& r) { r.Next(INT_MIN, INT_MAX); }, 2},
           Case{"Next(0)", [](ConsistentRandom& r) { EXPECT_EQ(r.Next(0), 0); }, 1},
           Case{"NextDouble", [](ConsistentRandom& r) { r.NextDouble(); }, 1},
           Case{"7 bytes",
                [](ConsistentRandom& r) {
                  std::vector<uint8_t> bytes(7);
                  r.NextBytes(bytes);
                },
                7},
           Case{"no bytes", [](ConsistentRandom& r) { r.NextBytes({}); }, 0},
       }) {
    ConsistentRandom r(kSeed);
    c.draw(r);
    EXPECT_EQ(Upcoming(r), UpcomingAfter(kSeed, c.steps)) << c.what;
  }
}

TEST(ConsistentRandom, DerivedDrawsFollowTheFormulas) {
  constexpr int32_t kSeed = 44430;
  // A twin generator lists the eight steps r is about to use: one for each of the first three
  // draws, two for the wide one, three for the bytes. The draws below must keep this order to
  // match their indexes.
  auto steps = FirstValues(kSeed, 8);
  ConsistentRandom r(kSeed);
  EXPECT_EQ(r.NextDouble(), steps[0] * (1.0 / 2147483647));
  EXPECT_EQ(r.Next(1000), static_cast<int32_t>(steps[1] * (1.0 / 2147483647) * 1000.0));
  // The product is at least 0 and below 100, and is cut to a whole number before 50 comes off,
  // giving -50 to 49. Subtracting first would cut negative results towards zero instead.
  EXPECT_EQ(r.Next(-50, 50), static_cast<int32_t>(steps[2] * (1.0 / 2147483647) * 100.0) - 50);

  // Over 31 bits: two steps, the second's parity choosing the first's sign.
  double a = steps[3];
  // a is at most 2147483646, so the sum runs from 0 to 4294967292 and the quotient stays at or
  // above 0 and below 1.
  double large = ((steps[4] % 2 == 0 ? -a : a) + 2147483646.0) / 4294967293.0;
  int64_t offset = static_cast<int64_t>(large * 4294967295.0);
  // Unsigned addition of 0x80000000 shifts the offset by INT_MIN without signed overflow: offset 0
  // becomes INT_MIN, offset 2147483648 becomes 0.
  EXPECT_EQ(r.Next(INT_MIN, INT_MAX), static_cast<int32_t>(static_cast<uint32_t>(offset) + 0x80000000u));

  std::vector<uint8_t> bytes(3);
  r.NextBytes(bytes);
  EXPECT_EQ(bytes,
            (std::vector<uint8_t>{uint8_t(steps[5] & 0xFF), uint8_t(steps[6] & 0xFF), uint8_t(steps[7] & 0xFF)}));
}

TEST(ConsistentRandom, ArgumentErrorsNameTheArgumentAndLeaveTheStateUnchanged) {
  constexpr int32_t kSeed = 5;
  ConsistentRandom r(kSeed);
  r.Next();
  try {
    r.Next(3, 2);
    ADD_FAILURE() << "Next(3, 2) drew";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("minValue"), std::string::npos) << e.what();
  }
  try {
    r.Next(-1);
    ADD_FAILURE() << "Next(-1) drew";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("maxValue"), std::string::npos) << e.what();
  }
  // Only the plain step before the two failing calls counts; had either of them drawn before
  // throwing, these values would be those after two or three steps.
  EXPECT_EQ(Upcoming(r), UpcomingAfter(kSeed, 1));
}

// The drawing operations are virtual, and the derived ones draw through the overridden Sample.
class FixedSample : public ConsistentRandom {
 public:
  FixedSample() : ConsistentRandom(1) {}

 protected:
  double Sample() override { return 0.75; }
};

TEST(ConsistentRandom, DerivedDrawsGoThroughAnOverriddenSample) {
  FixedSample fixed;
  ConsistentRandom& r = fixed;
  // With Sample fixed at 0.75, Next(100) is 75, and Next(10, 20) is 10 plus 7.5 cut to 7.
  EXPECT_EQ(r.NextDouble(), 0.75);
  EXPECT_EQ(r.Next(100), 75);
  EXPECT_EQ(r.Next(10, 20), 17);
  EXPECT_EQ(r.Next(), 534011718);  // plain steps do not use Sample
}

TEST(ConsistentRandom, UnseededGeneratorsStillDrawInRange) {
  ConsistentRandom r;
  for (int i = 0; i < 100; ++i) {
    int32_t n = r.Next(3, 9);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 9);
  }
}

// An unseeded generator follows the engine's global random, not the clock: a game whose global random is
// seeded draws the same loot however long its frames take, and another seed draws other numbers.
TEST(ConsistentRandom, UnseededGeneratorsFollowTheGlobalRandomNotTheClock) {
  auto unseeded = [](int32_t globalSeed) {
    // The seed has to be set before r is built, since the constructor takes its start from the
    // global random.
    engine::Random::Global().Seed(globalSeed);
    ConsistentRandom r;
    return Upcoming(r);
  };
  std::vector<int32_t> first = unseeded(7);
  // Lets the clock move on between the two generators, so that a seed taken from the time in
  // milliseconds would show up as a difference.
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(unseeded(7), first);
  EXPECT_NE(unseeded(8), first);
}

}  // namespace
}  // namespace borl
