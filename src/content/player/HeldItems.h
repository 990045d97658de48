// The local player's held item in both views: the first-person arms' user of the held item with its hit sweep,
// the view's sway and the camera's shake; and the third-person body's weapon in its right hand with the hit box
// that its swing opens.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class PlayerMovement;
}

namespace borl::content {

/// On the first-person arms (the animator's object) under the eye.
void MakeFirstPersonUse(engine::Object& eye, engine::Object& arms);
/// On the third-person body's model; `rig` is the camera rig.
void MakeThirdPersonWeapon(engine::Object& root, engine::Object& model, engine::Object& rig, PlayerMovement& movement);

}  // namespace borl::content
