/*
 * Pointer and code changes both go through Set, which clamps and stores the value, moves the fill
 * and handle, and then notifies. Normalized turns the value into the fraction that places both
 * parts.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

float Slider::Normalized() const {
  // An empty range would divide by zero.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float value) {
  Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::Set(float value, bool notify) {
  // std::clamp needs ordered bounds, and minValue may be the larger one for a reversed slider.
  float lo = std::min(minValue, maxValue);
  float hi = std::max(minValue, maxValue);
  value = std::clamp(value, lo, hi);
  if (wholeNumbers) value = std::round(value);
  bool changed = value != value_;
  value_ = value;
  UpdateVisuals();
  // Listeners run last, so they find the value and visuals already up to date.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
  float t = Normalized();
  if (fillRect) {
    fillRect->anchorMin = Vec2(0);
    // With zero offsets the anchors alone size the fill: t = 0.25 covers a quarter of its parent.
    fillRect->anchorMax = vertical ? Vec2(1, t) : Vec2(t, 1);
    fillRect->SetOffsets(Vec2(0), Vec2(0));
  }
  if (handleRect) {
    handleRect->anchorMin = handleRect->anchorMax = vertical ? Vec2(0.5f, t) : Vec2(t, 0.5f);
    handleRect->anchoredPosition = Vec2(0);
  }
}

void Slider::SetFromPointer(Vec2 pixels) {
  RectTransform& rect = RectTransform::Of(GetObject());
  Rect r = rect.LocalRect();
  Vec2 local = rect.ScreenToLocal(pixels);
  // On a track 200 wide starting at -100, a press at -50 gives t = 0.25, which is 2.5 in a range
  // of 0 to 10.
  float t = vertical ? (local.y - r.min.y) / r.size.y : (local.x - r.min.x) / r.size.x;
  Set(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f), true);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable() && IsPrimary(e)) SetFromPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable() && IsPrimary(e)) SetFromPointer(e.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

}  // namespace engine::ui
