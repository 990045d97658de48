// The safe zone of a versus match: a glowing lattice sphere about the island that the match hub places at the
// origin, with its border and burn sounds, and the red vignette of the HUD shown while the player is outside.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

/// Fills an inactive object with the zone: its sphere, sounds and ZoneController.
void VersusZoneTemplate(engine::Object& o);
/// Adds the zone's vignette, transparent, under the HUD.
void BuildZoneVignette(engine::Object& hud);

}  // namespace borl::content
