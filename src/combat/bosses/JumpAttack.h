// A boss's leap onto where its target stands. The jump clip calls Jump at take-off and Land at touch-down: in
// between the agent lets go and the body flies an arc from where it stood to the ground under the target, while
// a warning grows on that spot. A jump with no target, or whose aim misses, comes down where it began. A body that
// comes down on this peer's own player throws it out from under itself, as a blow knocks a player back: the
// player is never left standing inside the boss, out of reach of its blows.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine {
class NavMeshAgent;
}

namespace borl {

class Mob;

class JumpAttack : public engine::Component {
 public:
  /// The warning on the landing spot: how long it stands, how wide it grows.
  static constexpr float kWarningTime = 1;
  static constexpr float kWarningSize = 13.5f;
  /// The aim ray's and the ground ray's lengths.
  static constexpr float kAimLength = 200;
  static constexpr float kGroundLength = 500;
  /// Upward speed of the arc at take-off, units a second; the arc's height is twice its ballistic height.
  static constexpr float kLiftSpeed = 10;
  static constexpr float kArcScale = 2;
  /// The speed, away from the body's middle and up, at which a player it lands on is thrown out from under it.
  static constexpr float kShoveOut = 14;
  static constexpr float kShoveUp = 5;

  // --- authored ---
  /// The mob's turn towards its target while shooting; let go during the jump.
  engine::Ref<engine::Component> rangedRotation;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<Mob> mob;
  /// Carries an EnemyAttackIndicator.
  ObjectTemplate warningPrefab;
  ObjectTemplate jumpFx;
  ObjectTemplate landingFx;
  /// Seconds from take-off to the landing spot.
  float jumpTime = 1;
  /// Where the aim ray starts; the object itself when none.
  engine::Ref<engine::Object> raycastPos;
  engine::LayerMask whatIsHittable = engine::kAllLayers;
  engine::LayerMask whatIsGroundOnly = engine::kAllLayers;

  float currentTime = 0;
  glm::vec3 startJumpPos{0};
  glm::vec3 desiredPos{0};

  /// Take-off (clip event).
  void Jump();
  /// Touch-down (clip event).
  void Land();
  bool Airborne() const { return airborne_; }

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  glm::vec3 LandingSpot() const;
  /// Throws this peer's player out when it stands within the body's footprint.
  void ShoveLocalPlayer();

  bool airborne_ = false;
};

}  // namespace borl
