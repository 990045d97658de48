// The layers a ray of world generation meets unless it is given a mask: every layer but the one set aside for
// volumes that rays pass through (the versus zone's sphere).
#pragma once

#include "engine/physics/Layers.h"

namespace borl {

inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr engine::LayerMask kDefaultRaycastLayers = engine::kAllLayers & ~(1u << kIgnoreRaycastLayer);

}  // namespace borl
