/*
 * Most of these components rewrite their own transform from a target's position once a frame, and
 * stand still while the target is gone. Two of them cover a share of the remaining way, so they
 * slow down as they come near. The last has no target and publishes its own position to the
 * renderer's global shader values.
 */
#include "presentation/effects/CameraMovers.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"

namespace borl {
namespace {

// At 60 frames a second a rate of 6.4 gives about 0.107; a frame longer than 1 / 6.4 s lands on
// the goal instead of passing it.
float Factor(float rate) {
  return std::clamp(engine::Time::DeltaTime() * rate, 0.0f, 1.0f);
}

}  // namespace

void CameraLookAt::OnUpdate() {
  auto* t = target.TryGet();
  if (t == nullptr) return;
  glm::quat look = engine::LookRotation(t->transform().Position() - transform().Position());
  transform().SetRotation(engine::Slerp(transform().Rotation(), look, Factor(kTurnRate)));
}

void CinematicCamera::OnUpdate() {
  auto* t = target.TryGet();
  if (t == nullptr) return;
  glm::vec3 centre = t->transform().Position();
  // A fixed angle each frame, about the upright axis through the target.
  glm::vec3 offset = glm::angleAxis(glm::radians(speed), glm::vec3(0, 1, 0)) * (transform().Position() - centre);
  // Turning the offset about the upright axis keeps its length and height. The position is set
  // first because the next line reads it back to face the centre.
  transform().SetPosition(centre + offset);
  transform().SetRotation(engine::LookRotation(centre - transform().Position()));
}

void MoveCameraTowards::OnCreate() {
  Invoke(&MoveCameraTowards::SetReady, kReadyAfter);
}

void MoveCameraTowards::OnUpdate() {
  auto* t = target.TryGet();
  if (!ready || t == nullptr) return;
  glm::vec3 at = transform().Position();
  transform().SetPosition(at + (t->transform().Position() - at) * Factor(speed));
}

void MoveToPosition::OnLateUpdate() {
  if (auto* t = target.TryGet()) transform().SetPosition(t->transform().Position());
}

void ShaderInteractor::OnUpdate() {
  engine::Renderer::Get().globals.SetVector(kShaderValue, glm::vec4(transform().Position(), 0));
}

}  // namespace borl
