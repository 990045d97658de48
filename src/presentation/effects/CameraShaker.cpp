#include "presentation/effects/CameraShaker.h"

#include <algorithm>

#include "engine/render/Shaker.h"

namespace borl {

void CameraShaker::DamageShake(float strength) {
  if (auto* s = shaker.TryGet()) s->Shake(engine::ShakePreset::Hit(), std::clamp(strength, 0.0f, 1.0f));
}

void CameraShaker::ChargeShake(float charge) {
  if (auto* s = shaker.TryGet()) s->Shake(engine::ShakePreset::Charge(), std::clamp(charge, 0.0f, 1.0f));
}

void CameraShaker::StepShake(float strength) {
  if (auto* s = shaker.TryGet()) s->Shake(engine::ShakePreset::Step(), std::clamp(strength, 0.0f, 1.0f));
}

}  // namespace borl
