#include "engine/math/PerlinNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Cell coordinates are taken as 64-bit integers; a float this large has long lost its fraction anyway.
constexpr float kMaxCoordinate = 4611686018427387904.0f;  // 2^62

constexpr float kDiagonal = 0.70710678f;  // sqrt(1/2)

struct Gradient {
  float x, y;
};
// Eight unit directions, a hash picks one for each lattice point.
constexpr Gradient kGradients[8] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {kDiagonal, kDiagonal},
                                    {-kDiagonal, kDiagonal},
                                    {kDiagonal, -kDiagonal},
                                    {-kDiagonal, -kDiagonal}};

// With unit gradients the raw noise lies within +-sqrt(1/2); this maps that onto 0..1.
constexpr float kOutputScale = kDiagonal;

uint32_t Hash(uint32_t x, uint32_t y) {
  uint32_t h = (x * 0x8da6b343u) ^ (y * 0xd8163841u) ^ 0x2545f491u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// How far along a lattice point's gradient (dx, dy) from it lies.
float Ramp(uint32_t x, uint32_t y, float dx, float dy) {
  const Gradient& g = kGradients[Hash(x, y) >> 29];
  return g.x * dx + g.y * dy;
}

// 6t^5 - 15t^4 + 10t^3: flat at both ends up to the second derivative, so cells join without creases.
float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Mix(float a, float b, float t) {
  return a + t * (b - a);
}

// The integer cell of a coordinate, as the wrapped 32 bits that the hash takes.
uint32_t Cell(float floored) {
  return static_cast<uint32_t>(static_cast<int64_t>(floored));
}

}  // namespace

float PerlinNoise(float x, float y) {
  if (std::isnan(x) || std::isnan(y)) return 0.5f;
  x = std::clamp(x, -kMaxCoordinate, kMaxCoordinate);
  y = std::clamp(y, -kMaxCoordinate, kMaxCoordinate);

  float floorX = std::floor(x);
  float floorY = std::floor(y);
  float dx = x - floorX;  // exact, 0..1
  float dy = y - floorY;
  uint32_t cx = Cell(floorX);
  uint32_t cy = Cell(floorY);

  float n00 = Ramp(cx, cy, dx, dy);
  float n10 = Ramp(cx + 1u, cy, dx - 1.0f, dy);
  float n01 = Ramp(cx, cy + 1u, dx, dy - 1.0f);
  float n11 = Ramp(cx + 1u, cy + 1u, dx - 1.0f, dy - 1.0f);

  float u = Fade(dx);
  float v = Fade(dy);
  float n = Mix(Mix(n00, n10, u), Mix(n01, n11, u), v);
  return std::clamp(0.5f + n * kOutputScale, 0.0f, 1.0f);
}

}  // namespace engine
