// The wrecked ship on the shore: its hull, the seven kinds of repair point with their broken and repaired looks,
// the wheel, the deck's count of players aboard, the ship's chest with the gem map, the final boss's spawn and
// landing places, the flood's water sound, and the cut-scene camera that wakes when the boss appears.
#pragma once

#include "world/WorldTemplate.h"

namespace engine {
class Object;
}

namespace borl::content {

/// Fills an inactive object with the boat.
void MakeBoat(engine::Object& root);
/// The boat's hull alone, with no rules: the wreck on the menu's beach.
void MakeBoatWreck(engine::Object& root);

}  // namespace borl::content
