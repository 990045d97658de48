// The two templates of the local player: first person (the view from the eyes) and third person (a body seen
// from behind). Both make the same body, vitals and input, and a camera rig of their own that is not a child of
// the body, so the view can drift away from it at a death and orbit teammates while spectating.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

void MakeLocalPlayer(engine::Object& root);
void MakeLocalPlayerTps(engine::Object& root);

/// Sizes of the body: about 3.8 tall with its origin 2 above the feet.
inline constexpr float kPlayerHeight = 3.8f;
inline constexpr float kPlayerOriginAboveFeet = 2.0f;
inline constexpr float kPlayerRadius = 0.6f;
inline constexpr float kPlayerMass = 2.0f;

}  // namespace borl::content
