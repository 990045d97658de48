/*
 * The public shakes differ only in their preset and in how a ratio becomes a scale; the private
 * Shake they end in checks the setting and the shaker. Instance is whichever shaker was created
 * last.
 */
#include "presentation/effects/CameraShaker.h"

#include <algorithm>

#include "core/settings/CurrentSettings.h"

namespace borl {

void CameraShaker::OnCreate() {
  Instance = *this;
  if (!shaker) shaker = GetObject().Get<engine::Shaker>();
}

void CameraShaker::OnDestroy(engine::DestroyReason) {
  // A newer shaker may have taken Instance by now, and its entry must survive this one's removal.
  if (Instance.TryGet() == this) Instance.Reset();
}

float CameraShaker::HitScale(float shakeRatio) {
  // A ratio of 0.05 doubles to 0.1 and is raised to 0.2; 0.3 gives 0.6; from 0.5 upwards the scale
  // stays at 1.
  return std::clamp(2 * shakeRatio, kLeastScale, kMostScale);
}

engine::ShakeHandle CameraShaker::Shake(const engine::ShakePreset& preset, float scale) {
  auto* s = shaker.TryGet();
  if (!CurrentSettings::cameraShake || s == nullptr) return {};
  engine::ShakeHandle handle = s->Shake(preset);
  handle.SetStrengthScale(scale);
  return handle;
}

engine::ShakeHandle CameraShaker::DamageShake(float shakeRatio) {
  return Shake(damagePreset, HitScale(shakeRatio));
}

engine::ShakeHandle CameraShaker::StepShake(float shakeRatio) {
  return Shake(stepShakePreset, shakeRatio);
}

engine::ShakeHandle CameraShaker::ChargeShake(float shakeRatio) {
  return Shake(chargePreset, std::clamp(shakeRatio, kLeastScale, kMostScale));
}

engine::ShakeHandle CameraShaker::ShakeWithPreset(const engine::ShakePreset& preset) {
  return Shake(preset, 1);
}

engine::ShakeHandle CameraShaker::ShakeWithPresetAndRatio(const engine::ShakePreset& preset, float shakeRatio) {
  return Shake(preset, HitScale(shakeRatio));
}

}  // namespace borl
