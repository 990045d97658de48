/*
 * Turns the local player's hp and shield into the alpha of a full-screen image. VignetteHit adds a
 * jump on top, and OnUpdate eases whatever is there back to the target.
 */
#include "ui/hud/DamageVignette.h"

#include "engine/math/VectorMath.h"
#include "engine/scene/Time.h"
#include "engine/ui/Image.h"
#include "player/camera/MoveCamera.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

// Above this share of hp and shield the vignette clears.
constexpr float kClearAbove = 0.75f;
constexpr float kEase = 12;

float TargetAlpha(const PlayerStatus& status) {
  if (MoveCamera::Instance && (MoveCamera::Instance->state == MoveCamera::CameraState::Spectate ||
                               MoveCamera::Instance->state == MoveCamera::CameraState::Freecam)) {
    return 0;
  }
  // Zero hp gives full strength whatever shield is left.
  if (status.hp <= 0) return 1;
  float h = static_cast<float>(status.HpAndShield());
  float m = static_cast<float>(status.MaxHpAndShield());
  if (m <= 0 || h / m > kClearAbove) return 0;
  // Starts from 0 at the threshold, so nothing jumps there: 30 of 100 gives 1 - 30 / 75 = 0.6.
  return 1 - h / (kClearAbove * m);
}

}  // namespace

void DamageVignette::OnCreate() {
  Instance = this;
}

void DamageVignette::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void DamageVignette::VignetteHit() {
  if (vignette) vignette->color.a += kHitAlpha;
}

void DamageVignette::OnUpdate() {
  if (!PlayerStatus::Instance || !vignette) return;
  glm::vec4 current = vignette->color;
  // Only alpha differs from the current colour, so the authored tint stays.
  glm::vec4 target(current.r, current.g, current.b, TargetAlpha(*PlayerStatus::Instance));
  float t = glm::clamp(engine::Time::DeltaTime() * kEase, 0.0f, 1.0f);
  vignette->color = current + (target - current) * t;
}

}  // namespace borl
