// The small effects of the players' bodies: a puff and a footstep's sound at each step (wood on built floors),
// dust on a hard landing and on a jump, a splash going into or out of the sea, and the bubbles of a drowning
// second. Each plays once and removes itself.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

void MakeFootstepPuff(engine::Object& root);
void MakeLandingDust(engine::Object& root);
void MakeJumpDust(engine::Object& root);
void MakeDrownBubbles(engine::Object& root);
/// Spray and a splash where something crosses the sea's surface.
void MakeWaterSplash(engine::Object& root);

}  // namespace borl::content
