/*
 * Follows `target` in the late update once the delay set on enabling has made `ready` true. An
 * empty or inactive target leaves the camera where it is.
 */
#include "player/camera/SpectatorCamera.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"

namespace borl {

void SpectatorCamera::OnCreate() {
  Instance = this;
}

void SpectatorCamera::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void SpectatorCamera::OnEnable() {
  ready = false;
  // Being enabled again within the delay restarts the wait; an older pending call would end it too
  // early.
  CancelInvoke(&SpectatorCamera::GetReady);
  Invoke(&SpectatorCamera::GetReady, kReadyDelay);
}

void SpectatorCamera::GetReady() {
  ready = true;
}

void SpectatorCamera::SetTarget(engine::Object& newTarget, std::string name) {
  target = newTarget;
  targetName = std::move(name);
}

void SpectatorCamera::OnLateUpdate() {
  if (engine::Input::Get().GetKeyDown(engine::KeyCode::Mouse0)) {
    target.Reset();
    // Runs before the `ready` test, so presses during the delay count too.
    targetId += 1;
    targetName.clear();
  }
  if (!ready || !target || !target->ActiveInHierarchy()) return;
  auto& followed = target->transform();
  glm::vec3 facing = target->ChildCount() > 0 ? target->Child(0).transform().Forward() : followed.Forward();
  transform().SetPosition(followed.Position() - facing * kBehind + glm::vec3(0, kAbove, 0));
  // Uses the position set just above, so the look direction fits this frame's place.
  transform().SetRotation(engine::LookRotation(followed.Position() - transform().Position()));
}

}  // namespace borl
