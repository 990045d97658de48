// The small effects of the local player's body: a puff at each step, dust on a hard landing and on a jump,
// and the bubbles of a drowning second. Each plays once and removes itself.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

void MakeFootstepPuff(engine::Object& root);
void MakeLandingDust(engine::Object& root);
void MakeJumpDust(engine::Object& root);
void MakeDrownBubbles(engine::Object& root);

}  // namespace borl::content
