#include "presentation/effects/CameraShaker.h"

#include <algorithm>

#include "core/settings/CurrentSettings.h"

namespace borl {

void CameraShaker::OnCreate() {
  Instance = *this;
  if (!shaker) shaker = GetObject().Get<engine::Shaker>();
}

void CameraShaker::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

float CameraShaker::HitScale(float shakeRatio) {
  return std::clamp(2 * shakeRatio, kLeastScale, kMostScale);
}

void CameraShaker::Shake(const engine::ShakePreset& preset, float scale) {
  if (!CurrentSettings::cameraShake) return;
  if (auto* s = shaker.TryGet()) s->Shake(preset, scale);
}

void CameraShaker::DamageShake(float shakeRatio) {
  Shake(damagePreset, HitScale(shakeRatio));
}

void CameraShaker::StepShake(float shakeRatio) {
  Shake(stepShakePreset, shakeRatio);
}

void CameraShaker::ChargeShake(float shakeRatio) {
  Shake(chargePreset, std::clamp(shakeRatio, kLeastScale, kMostScale));
}

void CameraShaker::ShakeWithPreset(const engine::ShakePreset& preset) {
  Shake(preset, 1);
}

void CameraShaker::ShakeWithPresetAndRatio(const engine::ShakePreset& preset, float shakeRatio) {
  Shake(preset, HitScale(shakeRatio));
}

}  // namespace borl
