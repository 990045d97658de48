// A spinner: turns about its own z axis at a steady speed on real time, so it turns on while the game is
// paused, and rests while the group above it is fully transparent.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace borl {

class UIRotateContinuous : public engine::Component {
 public:
  /// Degrees a second, clockwise.
  float clockwiseSpeed = 0;  // authored

  engine::Quat initRotation{1, 0, 0, 0};
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  bool hasCanvasGroup = false;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace borl
