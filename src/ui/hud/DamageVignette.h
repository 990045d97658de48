// The red screen edge that shows how hurt the local player is: it deepens as hp and shield fall below three
// quarters, flashes on each hit and eases back, and clears while spectating.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Image;
}

namespace borl {

class DamageVignette : public engine::Component {
 public:
  static inline engine::Ref<DamageVignette> Instance;
  /// Alpha added by one hit, without a cap.
  static constexpr float kHitAlpha = 0.8f;

  /// A full-screen image whose alpha is the vignette's strength.
  engine::Ref<engine::ui::Image> vignette;

  void VignetteHit();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
