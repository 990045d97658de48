// Keeps a hostile mob of a camp or zone peaceful until it notices a player: it wanders like a neutral mob, and
// wakes for good, with its enemy AI, when a player comes very close, is seen within its view, or hurts it from
// afar. Host only; added right after the mob is created.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class Mob;
class MobServerNeutral;

class DontAttackUntilPlayerSpotted : public engine::Component {
 public:
  /// Seconds between looks around.
  static constexpr float kCheckInterval = 0.5f;
  /// A player this close wakes it whatever it faces.
  static constexpr float kTouchDistance = 5;
  /// Players this far or nearer (nearer in the creative mode), within this angle of its facing, can be seen.
  static constexpr float kSightDistance = 40;
  static constexpr float kCreativeSightDistance = 20;
  static constexpr float kSightAngle = 55;

  // --- authored ---
  /// What hides a player from its eyes.
  engine::LayerMask whatIsGroundAndObject = engine::kAllLayers;
  int32_t mobZoneId = -1;

  engine::Ref<Mob> mob;
  /// Its eyes, above its origin.
  glm::vec3 headOffset{0};
  engine::Ref<MobServerNeutral> neutral;

  void CheckForPlayers();
  /// Wakes it: its enemy AI takes over; at most once.
  void FoundPlayer();

 protected:
  void OnStart() override;

 private:
  bool woken_ = false;
};

}  // namespace borl
