// A test probe for the ground: a primary click casts a ray from the pointer into the ground and looks up the
// three corners of the triangle it met. Nothing changes on screen; the corners are kept for a debugger to read.
#pragma once

#include <array>
#include <optional>

#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "world/RaycastLayers.h"

namespace borl {

class PunchHole : public engine::Component {
 public:
  static constexpr float kReach = 1000;  // units

  engine::LayerMask whatIsGround = kDefaultRaycastLayers;
  /// The world-space corners of the last triangle met, when the click met a mesh.
  std::optional<std::array<engine::Vec3, 3>> lastTriangle;

 protected:
  void OnUpdate() override;
};

}  // namespace borl
