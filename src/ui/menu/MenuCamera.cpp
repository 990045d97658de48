/*
 * Moves the camera a share of the remaining way towards desiredPos on each update, so it slows as
 * it nears.
 */
#include "ui/menu/MenuCamera.h"

#include <algorithm>

#include "core/match/NetworkController.h"
#include "engine/scene/Time.h"

namespace borl {

void MenuCamera::OnCreate() {
  Menu();
  if (desiredPos) {
    transform().SetPositionAndRotation(desiredPos->transform().Position(), desiredPos->transform().Rotation());
  }
  engine::Time::SetScale(1);
}

void MenuCamera::OnStart() {
  // Back in the menu: a match load is over.
  if (NetworkController::Instance) NetworkController::Instance->loading = false;
}

void MenuCamera::OnUpdate() {
  if (!desiredPos) return;
  // A frame of 0.02 s covers a tenth of the remaining way; the clamp keeps frames longer than 0.2
  // s from overshooting.
  float t = std::clamp(engine::Time::DeltaTime() * kGlideRate, 0.0f, 1.0f);
  const engine::Transform& view = desiredPos->transform();
  transform().SetPositionAndRotation(glm::mix(transform().Position(), view.Position(), t),
                                     glm::slerp(transform().Rotation(), view.Rotation(), t));
}

}  // namespace borl
