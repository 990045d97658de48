// The start-up scene's loader: shows the spinner, waits half a second of real time, then loads the scene
// "Menu" in the background, holding its activation until the load is ready, and reports once that it was.
#pragma once

#include "engine/scene/Runtime.h"

namespace borl {

class Startup : public engine::Component {
 public:
  static constexpr const char* kMenuScene = "Menu";
  /// Seconds of real time, whatever the time scale.
  static inline float logoInitialDelay = 0.5f;

  /// Shown when the routine starts (authored).
  engine::Ref<engine::Object> spinner;
  /// Set the first time the load reached the ready mark.
  bool isLoadingOK = false;

  engine::Routine ShowLogos();
  engine::Routine LoadGameScene();

 protected:
  void OnStart() override { StartRoutine(ShowLogos()); }
};

}  // namespace borl
