// The marker that a ping leaves in the world: the pinger's name (and what was pinged, in smaller type) over the
// point. It pops in, keeps about one size on screen between 7 and 100 m from the local camera, and shrinks
// away after five seconds.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class WorldLabel;
}

namespace borl {

class PlayerPing : public engine::Component {
 public:
  /// Seconds from the ping to the start of its shrinking.
  static constexpr float kLifetime = 5;
  /// The scale eases towards its goal at this rate, per second.
  static constexpr float kEaseRate = 10;
  /// The marker keeps its screen size between these distances from the camera, in metres.
  static constexpr float kNearDistance = 7;
  static constexpr float kFarDistance = 100;

  engine::Ref<engine::ui::WorldLabel> pingText;
  float desiredScale = 0;
  float localScale = 0;

  void SetPing(const std::string& username, const std::string& item);
  void HidePing() { desiredScale = 0; }
  /// The marker's uniform scale at `distance` from the camera.
  float ScaleAt(float distance) const;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  /// The labels' type sizes as authored, at full scale and within the kept-size band.
  std::vector<std::pair<engine::Ref<engine::ui::WorldLabel>, float>> labels_;
};

}  // namespace borl
