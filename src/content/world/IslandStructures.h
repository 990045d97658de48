// The island's structure spawners and zone generators, in the order they are switched on: what each places, how
// often, and on which ground; and the zones' own tuning (population, reach, respawn) and their food and mobs.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Object;
}

namespace borl {

/// Makes one inactive object per spawner and zone generator under `parent`, and returns them in order.
std::vector<engine::Ref<engine::Object>> MakeIslandStructures(engine::Object& parent);
/// Makes the inactive object that puts the wrecked boat on the shore when it is switched on.
engine::Ref<engine::Object> MakeBoatPlacement(engine::Object& parent);

}  // namespace borl
