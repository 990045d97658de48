// The island's resource generators, in the order they are switched on: what each scatters, by which weights,
// over which band of the island's heights and how thickly.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Object;
}

namespace borl {

class MapGenerator;

/// Makes one inactive object per resource generator, each with its own chunk culler, and returns them in order.
std::vector<engine::Ref<engine::Object>> MakeIslandScatter(MapGenerator& maps, engine::Object& parent);

}  // namespace borl
