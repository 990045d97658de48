// Octave gradient noise with a domain warp, normalised to 0..1: the island's height map before its falloff,
// and the density noise of the resource scatter. Every peer computes the same map bit for bit from the same
// arguments: single-precision arithmetic in a fixed order, the engine's gradient noise, and the seeded
// generator for the octave offsets.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "world/map/HeightMap.h"

namespace borl {

class Noise {
 public:
  /// A map of mapWidth x mapHeight values in 0..1. A scale of 0 or less (or not a number) counts as 0.0001.
  static HeightMap GenerateNoiseMap(int32_t mapWidth, int32_t mapHeight, int32_t seed, float scale, int32_t octaves,
                                    float persistance, float lacunarity, float blend, float blendStrength,
                                    glm::vec2 offset);
  /// Adds the line that every map leaves on the debug console: its seed and the generator's first draw, which
  /// is made only for that line.
  static void ReportSeed(int32_t seed);
};

}  // namespace borl
