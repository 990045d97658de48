// A label that the boat hangs over one of its objectives (the ship while it is marked, the wheel once it can
// sail). It stands in the world on its own, keeps one size on screen at any distance, and vanishes within
// 5 m of the local camera so it never covers what the player is standing at. It lives until the boat removes it.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class WorldLabel;
}

namespace borl {

class ObjectivePing : public engine::Component {
 public:
  /// Nearer than this the label counts as at distance 0 and vanishes; farther than the far one as that far.
  static constexpr float kNearDistance = 5;
  static constexpr float kFarDistance = 5000;

  engine::Ref<engine::ui::WorldLabel> text;
  float defaultScale = 0.4f;

  void SetText(const std::string& s);
  /// The marker's uniform scale at `distance` from the camera.
  float ScaleAt(float distance) const;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace borl
