// Muffles everything heard while the local player is under water or badly hurt: a low-pass over the listener
// whose cut-off eases towards its goal. Above three quarters of hp and shield the sound is untouched; below, the
// cut-off falls with them; under water it is low whatever the vitals. When the player is gone (or the
// component is), the sound opens up again, so a match left under water does not muffle the menu.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class AudioFreqController : public engine::Component {
 public:
  /// Hz: untouched, and the muffle under water.
  static constexpr float kOpenHz = 22000.0f;
  static constexpr float kUnderWaterHz = 1100.0f;
  /// Share of hp and shield above which nothing is muffled.
  static constexpr float kHurtBelow = 0.75f;
  /// The cut-off's ease, per second.
  static constexpr float kEaseRate = 8.0f;

  /// The cut-off asked for by the vitals (hp, hp and shield, and their most) and the water.
  static float TargetCutoff(float hp, int hpAndShield, int maxHpAndShield, bool underWater);

 protected:
  void OnUpdate() override;
  void OnDisable() override;
};

}  // namespace borl
