/*
 * Each frame the local player's vitals and water state become a goal frequency, and the sound
 * device's one low-pass value moves part of the way towards it.
 */
#include "presentation/audio/AudioFreqController.h"

#include <algorithm>

#include "engine/audio/SoundDevice.h"
#include "engine/scene/Time.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {

float AudioFreqController::TargetCutoff(float hp, int hpAndShield, int maxHpAndShield, bool underWater) {
  if (underWater) return kUnderWaterHz;
  if (hp <= 0) return kOpenHz;
  auto h = static_cast<float>(hpAndShield);
  auto m = static_cast<float>(maxHpAndShield);
  if (m <= 0 || h / m > kHurtBelow) return kOpenHz;
  // Joins the open value without a jump: 75 of 100 gives 22000, and 30 of 100 gives 30 / 75 *
  // 22000 = 8800.
  return h / (kHurtBelow * m) * kOpenHz;
}

void AudioFreqController::OnUpdate() {
  auto& device = engine::SoundDevice::Get();
  auto* status = PlayerStatus::Instance.TryGet();
  if (status == nullptr) {
    device.lowPassHz = kOpenHz;
    return;
  }
  auto* movement = PlayerMovement::Instance.TryGet();
  float target = TargetCutoff(status->hp, status->HpAndShield(), status->MaxHpAndShield(),
                              movement != nullptr && movement->IsUnderWater());
  // Without the clamp a slow frame would overshoot the goal: 0.2 s would give a factor of 1.6.
  float t = std::clamp(engine::Time::DeltaTime() * kEaseRate, 0.0f, 1.0f);
  device.lowPassHz += (target - device.lowPassHz) * t;
}

void AudioFreqController::OnDisable() {
  engine::SoundDevice::Get().lowPassHz = kOpenHz;
}

}  // namespace borl
