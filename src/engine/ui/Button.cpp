/*
 * Passes a click on to onClick only when active, enabled, interactable and primary.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& e) {
  if (!IsActiveAndEnabled() || !IsInteractable() || !IsPrimary(e)) return;
  onClick.Invoke();
}

}  // namespace engine::ui
