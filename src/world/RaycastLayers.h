// The layers a ray of world generation meets unless it is given a mask: every layer but the one set aside for
// volumes that rays pass through (the versus zone's sphere) and the sea's surface, so that what is scattered
// near the shore comes to rest on the sea floor and not on the water.
#pragma once

#include "engine/physics/Layers.h"

namespace borl {

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kWaterLayer = 4;
inline constexpr engine::LayerMask kDefaultRaycastLayers =
    engine::kAllLayers & ~(1u << kIgnoreRaycastLayer) & ~(1u << kWaterLayer);

}  // namespace borl
