/*
 * Pointer callbacks only record pressed_ and hovered_; State derives the look from those flags,
 * interactability and the event system's selection, and ApplyLook puts the matching tint on the
 * graphic. The late update applies it again, which is how hover, selection and group changes reach
 * the screen.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // The walk starts at the control's own object, so a group beside it counts too; disabled groups
  // are passed over.
  for (Object* o = &GetObject(); o != nullptr; o = o->Parent()) {
    if (auto* g = o->Get<CanvasGroup>(); g && g->Enabled() && !g->interactable) return false;
  }
  return true;
}

bool Selectable::IsSelected() const {
  return EventSystem::Get().Selected() == &GetObject();
}

SelectState Selectable::State() const {
  if (!IsInteractable()) return SelectState::Disabled;
  // The order is the priority: a control that is both selected and hovered shows as highlighted.
  if (pressed_) return SelectState::Pressed;
  if (hovered_) return SelectState::Highlighted;
  if (IsSelected()) return SelectState::Selected;
  return SelectState::Normal;
}

void Selectable::Select() {
  EventSystem::Get().SetSelected(&GetObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (!IsInteractable() || !IsPrimary(e)) return;
  pressed_ = true;
  ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Interactability is not asked here, so a control turned off in mid-press still drops its
  // pressed flag.
  if (!IsPrimary(e)) return;
  pressed_ = false;
  ApplyLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
}

void Selectable::OnEnable() {
  if (!targetGraphic) targetGraphic = GetObject().Get<Graphic>();
  ApplyLook();
}

void Selectable::OnDisable() {
  // Otherwise a control disabled while held would come back pressed.
  pressed_ = hovered_ = false;
  ApplyLook();
}

void Selectable::OnLateUpdate() {
  ApplyLook();
}

void Selectable::ApplyLook() {
  SelectState s = State();
  if (targetGraphic) {
    Color tint = tints.normal;
    switch (s) {
      case SelectState::Normal:
        tint = tints.normal;
        break;
      case SelectState::Highlighted:
        tint = tints.highlighted;
        break;
      case SelectState::Pressed:
        tint = tints.pressed;
        break;
      case SelectState::Selected:
        tint = tints.selected;
        break;
      case SelectState::Disabled:
        tint = tints.disabled;
        break;
    }
    targetGraphic->SetTint(tint);
  }
}

}  // namespace engine::ui
