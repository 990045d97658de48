// A viewport onto taller (or wider) content, moved by dragging, by the wheel, or by code. The content never
// leaves a gap at either end: when it is smaller than the viewport it rests at the top (or left). After a
// drag it glides on and slows down, on real time.
//
// The viewport is this element, clipped by a Mask; the content is a child anchored at the viewport's top left.
#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ScrollView : public Component, public DragHandler, public ScrollHandler {
 public:
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  float wheelStep = 60;  // units for one wheel step
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  Event<Vec2> onValueChanged;       // the content's new position

  /// 1 at the top, 0 at the bottom; 1 as well when the content fits.
  float VerticalPosition() const;
  void SetVerticalPosition(float position);
  /// How far the content is scrolled from its rest, in units (positive: scrolled down or right).
  Vec2 Offset() const;
  void SetOffset(Vec2 offset);
  /// How far it can be scrolled on each axis.
  Vec2 Range() const;
  bool IsDragging() const { return dragging_; }
  Vec2 Velocity() const { return velocity_; }

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(Vec2 steps) override;

 protected:
  void OnLateUpdate() override;

 private:
  Vec2 Clamped(Vec2 offset) const;
  bool dragging_ = false;
  Vec2 dragStartOffset_{0};
  Vec2 dragStartPointer_{0};
  Vec2 lastOffset_{0};
  Vec2 velocity_{0};
};

}  // namespace engine::ui
