/*
 * Produces repeatable pseudo-random numbers from a table of 55 values and two indices that walk
 * around it. The constructor fills and mixes the table from the seed; after that each draw goes
 * through InternalSample, which overwrites one entry and moves both indices. The numbers therefore
 * depend on the order and number of earlier calls on the same object.
 */
#include "core/random/ConsistentRandom.h"

#include <limits>
#include <stdexcept>

#include "engine/math/Random.h"

namespace borl {
namespace {

// Additions and subtractions on the state wrap modulo 2^32; done unsigned, so that the wrap is defined.
int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Brings a wrapped difference back into 0..MBIG by adding MBIG once when it is negative.
int32_t Correct(int32_t value) {
  // For example, 5 - 10 gives -5, which becomes 2147483642.
  return value < 0 ? WrapAdd(value, ConsistentRandom::MBIG) : value;
}

constexpr int kTableEnd = 56;  // entries 1..55 hold the state
constexpr int kLag = 21;
constexpr int kMixingPasses = 4;
constexpr double kSampleScale = 1.0 / ConsistentRandom::MBIG;
constexpr double kLargeRangeOffset = ConsistentRandom::MBIG - 1;         // 2147483646
constexpr double kLargeRangeDivisor = 2.0 * ConsistentRandom::MBIG - 1;  // 4294967293

}  // namespace

ConsistentRandom::ConsistentRandom(int32_t seed) {
  // The smallest int32 has no positive counterpart, so negating it would overflow; MBIG stands in
  // for it.
  int32_t subtraction = seed == std::numeric_limits<int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
  int32_t mj = MSEED - subtraction;
  SeedArray[55] = mj;
  int32_t mk = 1;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so i = 1..54 reaches each of the entries 1..54 once: 21, 42, 8
    // and so on.
    int ii = (21 * i) % 55;
    SeedArray[ii] = mk;
    mk = Correct(WrapSub(mj, mk));
    mj = SeedArray[ii];
  }
  for (int pass = 0; pass < kMixingPasses; ++pass) {
    for (int i = 1; i < kTableEnd; ++i) {
      // The partner of entry 1 is 32 and that of entry 25 is 1. From 25 on, the partner has
      // already changed in this pass, so the loop must run upwards and in place.
      SeedArray[i] = Correct(WrapSub(SeedArray[i], SeedArray[1 + (i + 30) % 55]));
    }
  }
  inext = 0;
  inextp = kLag;
}

ConsistentRandom::ConsistentRandom()
    : ConsistentRandom(engine::Random::Global().Range(0, std::numeric_limits<int32_t>::max())) {}

int32_t ConsistentRandom::InternalSample() {
  int32_t locINext = inext + 1;
  if (locINext >= kTableEnd) locINext = 1;
  int32_t locINextp = inextp + 1;
  if (locINextp >= kTableEnd) locINextp = 1;

  int32_t r = WrapSub(SeedArray[locINext], SeedArray[locINextp]);
  // MBIG itself is lowered by one, which keeps Sample() below 1.
  if (r == MBIG) {
    r = MBIG - 1;
  } else {
    r = Correct(r);
  }
  SeedArray[locINext] = r;
  inext = locINext;
  inextp = locINextp;
  return r;
}

double ConsistentRandom::GetSampleForLargeRange() {
  // The first step gives the magnitude and the second only the sign, so their order matters. A
  // magnitude of 2147483646 maps to 0 when negated and to just under 1 otherwise.
  int32_t a = InternalSample();
  bool negate = InternalSample() % 2 == 0;
  double d = negate ? -static_cast<double>(a) : static_cast<double>(a);
  return (d + kLargeRangeOffset) / kLargeRangeDivisor;
}

double ConsistentRandom::Sample() {
  return static_cast<double>(InternalSample()) * kSampleScale;
}

int32_t ConsistentRandom::Next() {
  // Bypasses Sample(), so overriding that does not change these numbers.
  return InternalSample();
}

int32_t ConsistentRandom::Next(int32_t minValue, int32_t maxValue) {
  if (minValue > maxValue) throw std::out_of_range("minValue: must not be greater than maxValue");
  // Widened first, since the full int32 span of 4294967295 does not fit 32 bits.
  int64_t range = static_cast<int64_t>(maxValue) - minValue;
  // A range up to MBIG uses one step, a larger one two, which shifts all later draws.
  if (range <= MBIG) return static_cast<int32_t>(Sample() * static_cast<double>(range)) + minValue;
  auto offset = static_cast<int64_t>(GetSampleForLargeRange() * static_cast<double>(range));
  // The sum is taken on the low 32 bits and wraps.
  return static_cast<int32_t>(static_cast<uint32_t>(offset) + static_cast<uint32_t>(minValue));
}

int32_t ConsistentRandom::Next(int32_t maxValue) {
  if (maxValue < 0) throw std::out_of_range("maxValue: must not be negative");
  return static_cast<int32_t>(Sample() * static_cast<double>(maxValue));
}

double ConsistentRandom::NextDouble() {
  return Sample();
}

void ConsistentRandom::NextBytes(std::span<uint8_t> buffer) {
  for (uint8_t& byte : buffer) byte = static_cast<uint8_t>(InternalSample() & 0xFF);
}

}  // namespace borl
