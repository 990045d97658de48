// A trigger in the world that carries the local player up: inside it the body's weight is cancelled, and
// pushing the stick forward lifts it at six times its weight.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class Ladder : public engine::Component {
 public:
  /// Drag of a body on the ladder, so it does not overshoot the top.
  static constexpr float kClimbDrag = 3;
  static constexpr float kClimbLift = 6;

  bool onLadder = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void OnFixedUpdate() override;
};

/// Sums the distance the local player walks and swims, reported to the statistics every `interval` seconds.
class DistanceTravelled : public engine::Component {
 public:
  float interval = 5;
  float groundTravelled = 0;
  float waterTravelled = 0;
  glm::vec3 lastPos{0};

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;

 private:
  void SlowUpdate();
};

}  // namespace borl
