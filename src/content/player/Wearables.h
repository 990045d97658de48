// Where worn things sit on the castaway's body model: the anchor of each armour slot on its bone, sized so the
// armour models fit the body, and the straw hat that a helmet replaces. The third-person body and the bag's
// preview figure are dressed through the same anchors.
#pragma once

#include <array>

#include "engine/scene/Ref.h"

namespace engine {
class Object;
}

namespace borl::content {

inline constexpr int kArmourSlots = 4;
using ArmourAnchors = std::array<engine::Ref<engine::Object>, kArmourSlots>;

/// Adds the armour anchors, in slot order (helmet, torso, legs, feet), to a body built from the "player"
/// model; each starts empty and hidden.
ArmourAnchors AddArmourAnchors(engine::Object& model);
/// The body's straw hat, which a worn helmet hides.
engine::Object& HatOf(engine::Object& model);

}  // namespace borl::content
