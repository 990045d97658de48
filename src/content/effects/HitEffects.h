// The feedback templates of hits: chips and the hit's sound for wood, stone and flesh, the floating damage
// number, a felled tree's fall and a broken rock's burst. Each plays once and removes itself.
#pragma once

#include <string>

#include "world/WorldTemplate.h"

namespace engine {
class Object;
}

namespace borl::content {

enum class HitMaterial { Wood, Stone, Flesh };

/// Chips of the material flying off the hit point, with its hit sound.
ObjectTemplate HitChips(HitMaterial material);
/// A large burst of the material where the object stood.
ObjectTemplate BreakBurst(HitMaterial material);
/// The trunk of a felled tree drawn with `model`, falling over and sinking away.
ObjectTemplate FallingTree(std::string model);
void MakeHitNumber(engine::Object& root);

}  // namespace borl::content
