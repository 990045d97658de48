// The ground warning of an attack that is about to land: a red patch laid on the ground, along its slope, that
// grows to the size of the blow, turns slowly so the eye catches it, and vanishes when the blow falls. Boss jumps,
// guardian spikes and fireballs place one where they will strike; every peer draws its own.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Decal;
}

namespace borl {

class EnemyAttackIndicator : public engine::Component {
 public:
  /// The scale eases towards the warning's size at this rate, per second.
  static constexpr float kGrowRate = 7;
  /// Degrees a second of the turn about the projection axis.
  static constexpr float kSpinRate = 100;
  /// The ground is looked for from this far above, this far down.
  static constexpr float kRayAbove = 10;
  static constexpr float kRayLength = 50;

  // --- authored ---
  /// Added to the ground point, in units of the warning's scale.
  glm::vec3 offset{0, -0.25f, 0};
  engine::LayerMask whatIsGround = engine::kAllLayers;
  /// Paints the patch; its footprint is one unit across before the object's scale.
  engine::Ref<engine::Decal> projector;

  glm::vec3 desiredScale{0};
  /// Half the width of the painted patch, in world units.
  float orthographicSize = 0;

  /// Grows to `scale` across and removes itself after `time` seconds.
  void SetWarning(float time, float scale);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void PlaceOnGround();
  void Remove();
};

}  // namespace borl
