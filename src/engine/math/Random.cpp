#include "engine/math/Random.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include "engine/math/Scalar.h"

namespace engine {
namespace {

// The top 24 bits of a draw fill a float's mantissa exactly.
constexpr int kFloatBits = 24;
constexpr float kFractionScale = 1.0f / 16777216.0f;  // 2^-24: the largest fraction is 1 - 2^-24
constexpr float kValueDivisor = 16777215.0f;          // 2^24 - 1: the largest draw gives exactly 1

// Below this squared length a point has no direction worth normalising.
constexpr float kMinDirectionLength2 = 1e-4f;

constexpr uint32_t RotateLeft(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

// Spreads a 64-bit seed into well-mixed words, so that neighbouring seeds start far apart.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random() {
  std::random_device entropy;
  State s;
  do {
    for (uint32_t& w : s.words) w = entropy();
  } while (s == State{});
  state_ = s;
}

Random& Random::Global() {
  static Random instance;
  return instance;
}

void Random::Seed(int32_t seed) {
  uint64_t x = static_cast<uint32_t>(seed);
  uint64_t a = SplitMix(x);
  uint64_t b = SplitMix(x);
  state_.words = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                  static_cast<uint32_t>(b >> 32)};
  if (state_ == State{}) state_.words[0] = 1;
}

void Random::SetState(const State& state) {
  if (state == State{}) throw std::invalid_argument("random state of all zeros");
  state_ = state;
}

uint32_t Random::NextBits() {
  // xoshiro128**: four words of state, a scrambled output and a linear update.
  auto& s = state_.words;
  uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

int Random::Range(int first, int second) {
  if (first == second) return first;
  bool down = first > second;
  // The span fits in 32 bits unsigned for any two ints.
  uint32_t span = down ? static_cast<uint32_t>(first) - static_cast<uint32_t>(second)
                       : static_cast<uint32_t>(second) - static_cast<uint32_t>(first);
  // An unbiased draw in [0, span): multiply up, and reject the few low parts that would favour some results.
  uint64_t m = static_cast<uint64_t>(NextBits()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextBits()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  uint32_t offset = static_cast<uint32_t>(m >> 32);
  // Unsigned, so the sum wraps back into the int range instead of overflowing.
  uint32_t base = static_cast<uint32_t>(first);
  return static_cast<int>(down ? base - offset : base + offset);
}

float Random::Range(float first, float second) {
  float lo = first < second ? first : second;
  float hi = first < second ? second : first;
  float v = Value();
  // Weighted so that the extreme draws give the bounds exactly; the clamp catches rounding in between.
  return Clamp(first * (1.0f - v) + second * v, lo, hi);
}

float Random::Value() {
  return static_cast<float>(NextBits() >> (32 - kFloatBits)) / kValueDivisor;
}

float Random::Fraction() {
  return static_cast<float>(NextBits() >> (32 - kFloatBits)) * kFractionScale;
}

Vec2 Random::InsideUnitCircle() {
  // Rejection from the square keeps the disc uniform and the result never outside it.
  while (true) {
    Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  while (true) {
    Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  while (true) {
    Vec3 p = InsideUnitSphere();
    float length2 = glm::dot(p, p);
    if (length2 >= kMinDirectionLength2) return p / std::sqrt(length2);
  }
}

}  // namespace engine
