// Reports the local player's continuous state to the host: where its body stands, where its camera looks and
// its hit points. Each is checked at its own fixed rate and sent, unreliably, only when it changed by more than
// a threshold, so a player who stands still and looks one way sends nothing. Discrete events (armour, deaths,
// the item held) are sent where they happen.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class PlayerStatus;

class ServerCommunication : public engine::Component {
 public:
  /// Checks a second of the position, the angles and the hit points; read when a component is made.
  static inline float updatesPerSecond = 12;
  static inline float slowUpdatesPerSecond = 8;
  static inline float slowerUpdatesPerSecond = 2;

  // --- authored ---
  /// The local player's body, whose world position is sent.
  engine::Ref<engine::Object> root;
  /// The local player's camera, whose yaw and pitch are sent.
  engine::Ref<engine::Object> cam;
  /// The local player's vitals.
  engine::Ref<PlayerStatus> playerStatus;

  // --- what was sent last, and when a change is worth sending ---
  int32_t lastSentHp = 0;
  /// Hit points.
  float hpThreshold = 1;
  /// World units.
  float posThreshold = 0.075f;
  /// Degrees.
  float rotThreshold = 6;
  glm::vec3 lastSentPosition{0};
  float lastSentRotationY = 0;
  float lastSentRotationX = 0;
  /// Seconds between checks.
  float updateFrequency = 1 / updatesPerSecond;
  float slowUpdateFrequency = 1 / slowUpdatesPerSecond;
  float slowerUpdateFrequency = 1 / slowerUpdatesPerSecond;

  /// Sends the body's position when it moved more than posThreshold from the last one sent.
  void QuickUpdate();
  /// Sends the camera's yaw and pitch when either turned more than rotThreshold from the last sent.
  void SlowUpdate();
  /// Sends the vitals' hit points.
  void SlowerUpdate();
  /// Sends hit points plus shield, with their maximum, when they changed by more than hpThreshold, or by any
  /// amount that makes the player whole.
  void ReportHp(int32_t hpAndShield, int32_t maxHpAndShield, bool fullyHealed);

 protected:
  void OnCreate() override;
};

}  // namespace borl
