// The island's falloff mask: 0 in the middle, rising steeply towards 1 at the square border, so that the
// height map minus the mask sinks every edge into the sea.
#pragma once

#include <cstdint>

#include "world/map/HeightMap.h"

namespace borl {

class FalloffGenerator {
 public:
  /// A size x size mask; cells with i = 0 or j = 0 are exactly 1.
  static HeightMap GenerateFalloffMap(int32_t size);
  /// v^3 / (v^3 + (2.2 - 2.2 v)^3): 0 at 0, 0.5 at 2.2 / 3.2, 1 at 1.
  static float Evaluate(float value);
};

}  // namespace borl
