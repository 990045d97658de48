// A joint that holds two bodies, or a body and the world, in the pose they had when it was made.
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {};

}  // namespace engine
