// A sword wave: a blade of light that runs along the ground away from the swing, tilting to the slope, in a
// fan of five (the first wave and four side waves) that each run on by themselves. Its speed is the projectile
// speed of its item; its damage volume rides on the same object.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class Rigidbody;
}

namespace borl {

class InventoryItem;

class GroundSwordAttack : public engine::Component {
 public:
  /// Degrees of yaw of the side waves from the first.
  static constexpr float kSideYaws[] = {-25, 25, -50, 50};
  static constexpr float kRayAbove = 50;
  static constexpr float kRayLength = 100;
  /// The slope under the blade is looked for from this far above, this far down.
  static constexpr float kTiltRayAbove = 2;
  static constexpr float kTiltRayLength = 4;
  /// The blade eases into the slope at this rate, per second.
  static constexpr float kTiltRate = 15;

  // --- authored ---
  engine::Ref<engine::Rigidbody> rb;
  float speed = 60;
  engine::LayerMask whatIsGround = engine::kAllLayers;
  /// The visual blade.
  engine::Ref<engine::Object> rollRock;
  ObjectTemplate rollPrefab;
  /// Its projectile speed drives the wave.
  const InventoryItem* projectile = nullptr;
  bool child = false;
  float rollSpeed = 10;

  glm::vec3 rollAxis{0};

  float Speed() const;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void SpawnSides();
  void TiltToSlope();
};

}  // namespace borl
