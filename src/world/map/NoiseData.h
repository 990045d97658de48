// Settings of one octave-noise map: the island's heights, or a resource scatter's density.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "world/map/UpdatableData.h"

namespace borl {

class NoiseData : public UpdateableData {
 public:
  /// Map cells per unit of noise; 0 or less counts as 0.0001.
  float noiseScale = 0;
  int32_t octaves = 0;
  /// Amplitude kept from one octave to the next.
  float persistance = 0;
  /// Frequency gained from one octave to the next.
  float lacunarity = 0;
  /// The domain warp: a second sample of each octave at `blend` times its frequency, weighted `blendStrength`.
  float blend = 0;
  float blendStrength = 0;
  /// Not read: the seed always comes from the caller.
  int32_t seed = 0;
  glm::vec2 offset{0.0f};
};

}  // namespace borl
