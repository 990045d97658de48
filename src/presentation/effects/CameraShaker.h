// The local view's camera shake: a jolt for dealing or taking a hit, a tremor for releasing a drawn bow, a thud
// when something heavy lands, and any authored preset. One on the local player's camera; the shake moves the
// view, never the camera's object. Nothing shakes while the camera-shake setting is off, and a request made
// then is dropped, not kept for later. Each shake's handle carries its strength scale; an empty handle means
// nothing shook.
#pragma once

#include "engine/render/Shaker.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class CameraShaker : public engine::Component {
 public:
  static inline engine::Ref<CameraShaker> Instance;

  /// The weakest and strongest scale of a hit's or a charge's shake.
  static constexpr float kLeastScale = 0.2f;
  static constexpr float kMostScale = 1.0f;

  // --- authored ---
  engine::Ref<engine::Shaker> shaker;
  engine::ShakePreset damagePreset = engine::ShakePreset::Hit();
  engine::ShakePreset chargePreset = engine::ShakePreset::Charge();
  engine::ShakePreset stepShakePreset = engine::ShakePreset::Step();

  /// A hit's jolt; `shakeRatio` is the share of hp it took (or the blow's weight), doubled and kept to
  /// kLeastScale..kMostScale.
  engine::ShakeHandle DamageShake(float shakeRatio);
  /// A landing's thud at `shakeRatio`, without a cap: a boss's landing may shake harder than any hit.
  engine::ShakeHandle StepShake(float shakeRatio);
  /// The bow's release, by its charge, kept to kLeastScale..kMostScale.
  engine::ShakeHandle ChargeShake(float shakeRatio);
  engine::ShakeHandle ShakeWithPreset(const engine::ShakePreset& preset);
  /// `preset` scaled like a hit.
  engine::ShakeHandle ShakeWithPresetAndRatio(const engine::ShakePreset& preset, float shakeRatio);

  /// The scale a hit's shake of `shakeRatio` plays at.
  static float HitScale(float shakeRatio);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  engine::ShakeHandle Shake(const engine::ShakePreset& preset, float scale);
};

}  // namespace borl
