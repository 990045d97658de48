/*
 * Turns being started or shown into requests to the shared CameraShaker, and does without the
 * shake when there is none. Distance shakes measure from the main camera to the component, so
 * without a camera nothing shakes by distance.
 */
#include "presentation/effects/ShakeTriggers.h"

#include <glm/glm.hpp>

#include "combat/damage/HitboxDamage.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "presentation/effects/CameraShaker.h"

namespace borl {
namespace {

/// How far the local view is from `component`; nothing without a view.
std::optional<float> ViewDistance(const engine::Component& component) {
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return std::nullopt;
  return glm::distance(camera->transform().Position(), component.transform().Position());
}

}  // namespace

std::optional<float> DistanceShake(float distance, float maxDistance, float shakeM) {
  // Refusing a maxDistance of 0 or less also keeps the division below from dividing by zero.
  if (maxDistance <= 0 || distance > maxDistance) return std::nullopt;
  // At 10 of 50 with shakeM 1 this gives 0.8; exactly at maxDistance it gives 0, not nothing.
  return (1 - distance / maxDistance) * shakeM;
}

void ShakeCamera::OnStart() {
  auto* shaker = CameraShaker::Instance.TryGet();
  if (shaker == nullptr) return;
  if (customShake) {
    shaker->ShakeWithPreset(*customShake);
    return;
  }
  if (auto d = ViewDistance(*this)) {
    // StepShake has no cap, so a shakeM above 1 does make a nearby shake stronger.
    if (auto r = DistanceShake(*d, maxDistance, shakeM)) shaker->StepShake(*r);
  }
}

void JustShakeOnEnable::OnEnable() {
  auto* shaker = CameraShaker::Instance.TryGet();
  if (shaker == nullptr) return;
  if (customShake && !customAndDist) {
    shaker->ShakeWithPreset(*customShake);
    return;
  }
  auto d = ViewDistance(*this);
  auto r = d ? DistanceShake(*d, maxDistance, shakeM) : std::nullopt;
  if (!r) return;
  // Both shakes play, on different scales: a strength of 0.3 runs the preset at 0.6, doubled like
  // a hit, and the step shake at 0.3.
  if (customAndDist && customShake) shaker->ShakeWithPresetAndRatio(*customShake, *r);
  shaker->StepShake(*r);
}

void ShakeOnEnable::OnEnable() {
  if (auto* sound = sfx.TryGet()) sound->Play();
  if (auto* shaker = CameraShaker::Instance.TryGet()) shaker->ShakeWithPreset(preset);
  if (auto* box = hitbox.TryGet()) box->Reset();
}

void HandheldCamera::OnStart() {
  if (!shaker) shaker = GetObject().Get<engine::Shaker>();
  if (auto* s = shaker.TryGet()) s->Shake(cameraShake);
}

}  // namespace borl
