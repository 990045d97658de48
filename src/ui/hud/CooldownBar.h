// The HUD bar that fills while a timed action runs (eating, charging, holding a revive). Hidden when idle.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class CooldownBar : public engine::Component {
 public:
  static inline engine::Ref<CooldownBar> Instance;

  /// The fill; its x scale is 0..1.
  engine::Ref<engine::Object> cooldownBar;
  /// The bar shown and hidden; this object when not set.
  engine::Ref<engine::Object> bar;
  float time = 1;
  float t = 0;
  float timeToReachTarget = 0;
  bool stayOnScreen = false;

  void ResetCooldownTime(float time, bool stayOnScreen);
  void ResetCooldown(float speedMultiplier);
  void HideBar();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void Show(bool shown);
  void SetFill(float fill);
};

}  // namespace borl
