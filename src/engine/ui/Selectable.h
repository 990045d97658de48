// The base of every control: whether it reacts, its look in each state (normal, highlighted under the mouse,
// pressed, selected, disabled) as a tint on its target graphic plus a slight shrink while pressed, and
// selection. A control does not react when it or any canvas group above it is not interactable.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Theme.h"

namespace engine::ui {

enum class SelectState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  StateTints tints;
  /// How much smaller the control draws while pressed, about its centre; 1 keeps the size. Only the drawing
  /// shrinks, so a press near the edge still comes up over the control.
  float pressedScale = kPressedScale;

  bool IsInteractable() const;
  SelectState State() const;
  bool IsPressed() const { return pressed_; }
  bool IsHovered() const { return hovered_; }
  bool IsSelected() const;
  /// The scale the control and its children are drawn at now.
  float DrawScale() const { return State() == SelectState::Pressed ? pressedScale : 1.0f; }
  /// The alpha the control and its children are drawn with now: a disabled control fades as a whole.
  float DrawAlpha() const { return State() == SelectState::Disabled ? tints.disabled.a : 1.0f; }
  /// Makes this the selected control.
  void Select();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect() override {}
  void OnDeselect() override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  /// Only the primary mouse button and fingers press controls.
  static bool IsPrimary(const PointerEventData& e) { return e.pointerId == -1 || e.pointerId >= 0; }

 private:
  void ApplyLook();
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine::ui
