// A pool of grass objects laid out in a square around this object's position and dropped onto the ground
// below it many times a second, for scenes that carry grass as objects rather than as a point mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class Grass : public engine::Component {
 public:
  /// Side of the square; world units.
  float length = 10;
  /// Objects along each side.
  int32_t thicc = 10;
  ObjectTemplate grass;
  /// thicc x thicc objects, row by row.
  std::vector<engine::Ref<engine::Object>> grassPool;
  engine::LayerMask whatIsGround = 1;
  float updateRate = 0.02f;

  void MakeGrass();

 protected:
  void OnCreate() override;
};

}  // namespace borl
