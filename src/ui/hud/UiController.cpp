/*
 * Keeps the HUD's visible flag, applies it to the canvas on a toggle, and registers itself as the
 * shared instance.
 */
#include "ui/hud/UiController.h"

namespace borl {

void UiController::OnCreate() {
  Instance = this;
}

void UiController::OnDestroy(engine::DestroyReason) {
  // Clears the reference only if it still points here, so another registered controller keeps its
  // place.
  if (Instance.TryGet() == this) Instance.Reset();
}

void UiController::ToggleHud() {
  hudActive = !hudActive;
  if (canvas) canvas->SetActive(hudActive);
}

}  // namespace borl
