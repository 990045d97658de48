/*
 * Runs one timed fill at a time: a reset sets the length, empties the bar and shows it, and
 * OnUpdate advances it until it is full.
 */
#include "ui/hud/CooldownBar.h"

#include <algorithm>

#include "engine/scene/Time.h"

namespace borl {

void CooldownBar::OnCreate() {
  Instance = this;
  Show(false);
}

void CooldownBar::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void CooldownBar::Show(bool shown) {
  if (bar) {
    bar->SetActive(shown);
  } else {
    GetObject().SetActive(shown);
  }
}

void CooldownBar::SetFill(float fill) {
  if (cooldownBar) cooldownBar->transform().SetLocalScale(glm::vec3(fill, 1, 1));
}

void CooldownBar::ResetCooldownTime(float seconds, bool stay) {
  stayOnScreen = stay;
  t = 0;
  timeToReachTarget = seconds;
  SetFill(0);
  Show(true);
}

void CooldownBar::ResetCooldown(float speedMultiplier) {
  t = 0;
  // With time 1 and a multiplier of 2 the fill takes 0.5 s; stayOnScreen keeps its last value.
  timeToReachTarget = time / speedMultiplier;
  SetFill(0);
  Show(true);
}

void CooldownBar::HideBar() {
  // Counting the fill as finished stops OnUpdate from advancing it.
  t = timeToReachTarget;
  Show(false);
}

void CooldownBar::OnUpdate() {
  if (bar && !bar->ActiveInHierarchy()) return;
  // Leaving here also keeps a zero length out of the division below.
  if (timeToReachTarget == 0 || t >= timeToReachTarget) return;
  t = std::min(t + engine::Time::DeltaTime(), timeToReachTarget);
  // Full at most: a bar kept on screen never shows past its end.
  SetFill(t / timeToReachTarget);
  if (t >= timeToReachTarget && !stayOnScreen) Show(false);
}

}  // namespace borl
