// The local view's camera shake: a jolt for dealing or taking a hit, a tremor for releasing a drawn bow, a thud
// when something heavy lands. One on the local player's camera; the shake moves the view, never the camera's
// object.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Shaker;
}

namespace borl {

class CameraShaker : public engine::Component {
 public:
  static inline engine::Ref<CameraShaker> Instance;

  engine::Ref<engine::Shaker> shaker;  // authored

  /// A hit's jolt, `strength` 0..1 (more is clamped).
  void DamageShake(float strength);
  /// The bow's release, scaled by its charge 0..1.
  void ChargeShake(float charge);
  /// The thud of something heavy landing nearby, `strength` 0..1 (more is clamped).
  void StepShake(float strength);

 protected:
  void OnCreate() override { Instance = *this; }
};

}  // namespace borl
