// A value between a minimum and a maximum, set by pressing or dragging along the track. The fill grows from
// the start to the value and the handle sits at the value.
#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public DragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool vertical = false;  // bottom to top; otherwise left to right
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Event<float> onValueChanged;

  Slider() { pressedScale = 1; }

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// The value as a fraction of the range.
  float Normalized() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  bool DragsImmediately() const override { return true; }

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void SetFromPointer(Vec2 pixels);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine::ui
