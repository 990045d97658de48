// A player's head picture as every screen shows it: the round head in a thin ring.
#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"

namespace borl::content {

/// A head picture `size` across under `parent`, showing head 0 until a screen sets its sprite. Returns the
/// picture; its parent, the ring, is the object to place.
engine::ui::Image& HeadPicture(engine::Object& parent, float size);

}  // namespace borl::content
