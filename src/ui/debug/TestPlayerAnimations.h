// A test avatar for the player's animations: it wanders on the navigation mesh, walking every 5 s to a random
// ground point near it, and feeds the animator what the player's body would: its speed, whether it stands on
// the ground and how fast it falls. Its upper body leans forward, and it can swing and hold any item.
#pragma once

#include <cstdint>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "world/RaycastLayers.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace borl {

class TestPlayerAnimations : public engine::Component {
 public:
  static constexpr int32_t kNoItem = -1;
  static constexpr float kFirstWalk = 1;     // seconds after the start
  static constexpr float kWalkEvery = 5;     // seconds
  static constexpr float kWanderRange = 20;  // units each way in x and z
  static constexpr float kProbeHeight = 20;  // units above the avatar that the ground probe starts
  static constexpr float kProbeLength = 70;
  static constexpr float kGroundRay = 2.4f;
  static constexpr float kLeanDegrees = -60;

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> upperBody;
  /// The hand that holds the item of UpdateWeapon.
  engine::Ref<engine::Object> weapon;
  engine::LayerMask whatIsGround = kDefaultRaycastLayers;
  /// How fast the upper body turns towards its lean, share of the way per second.
  float rotationSpeed = 13;

  bool grounded = false;
  /// Vertical speed, units per second; negative while falling.
  float fallSpeed = 0;

  void AttackAnimation();
  /// Holds the item of `id`, its swing played at the item's attack speed; kNoItem empties the hand.
  void UpdateWeapon(int32_t id);

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void Wander();

  float lastHeight_ = 0;
};

}  // namespace borl
