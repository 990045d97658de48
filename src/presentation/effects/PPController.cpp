/*
 * Writes the effect switches straight into the volume's profile, which Edit hands out, or null
 * without a volume, when the setters do nothing. A switch set before the volume is found is
 * therefore not remembered.
 */
#include "presentation/effects/PPController.h"

namespace borl {

void PPController::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    // The run keeps its first controller.
    GetObject().Destroy();
    // Going on would let the duplicate take over Instance just as its object is being destroyed.
    return;
  }
  Instance = this;
  if (!volume) volume = GetObject().Get<engine::PostProcessVolume>();
}

void PPController::OnDestroy(engine::DestroyReason) {
  // A rejected duplicate is destroyed too, and must not clear the first controller's entry.
  if (Instance.TryGet() == this) Instance.Reset();
}

engine::PostProcessProfile* PPController::Edit() {
  auto* v = volume.TryGet();
  return v != nullptr ? &v->profile : nullptr;
}

const engine::PostProcessProfile& PPController::Profile() const {
  // Static, because the caller gets a reference that has to outlive this call.
  static const engine::PostProcessProfile kNone;
  auto* v = volume.TryGet();
  return v != nullptr ? v->profile : kNone;
}

void PPController::SetMotionBlur(bool on) {
  if (auto* p = Edit()) p->motionBlur.enabled = on;
}

void PPController::SetBloom(int value) {
  auto* p = Edit();
  if (p == nullptr) return;
  switch (value) {
    case kBloomOff:
      p->bloom.enabled = false;
      break;
    case kBloomFast:
      p->bloom.enabled = true;
      p->bloom.fastMode = true;
      break;
    case kBloomFull:
      p->bloom.enabled = true;
      p->bloom.fastMode = false;
      break;
    default:
      break;
  }
}

void PPController::SetAO(bool on) {
  auto* p = Edit();
  if (p == nullptr) return;
  p->ambientOcclusion.enabled = on;
  // Only the form changes here; whether fringing is on at all stays with SetChromaticAberration.
  p->chromaticAberration.fastMode = !on;
}

void PPController::SetChromaticAberration(float intensity) {
  auto* p = Edit();
  if (p == nullptr) return;
  if (intensity <= 0) {
    p->chromaticAberration.enabled = false;
    return;
  }
  p->chromaticAberration.enabled = true;
  p->chromaticAberration.intensity = intensity;
}

void PPController::Reset() {
  SetChromaticAberration(0);
}

}  // namespace borl
