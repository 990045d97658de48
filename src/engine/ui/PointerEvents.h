// What the interface tells the elements under a pointer, and the interfaces an element's components implement
// to hear it. An event goes to the first object, from the one under the pointer upwards, that has a component
// of the interface; enter and exit go to every object of the chain that gained or lost the pointer.
#pragma once

#include "engine/math/Rotation.h"
#include "engine/scene/Ref.h"

namespace engine {
class Object;
}

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;  // engine::kMouseLeft... for mouse buttons, the finger id for fingers
  Vec2 position{0};   // pixels, origin bottom left
  Vec2 delta{0};      // pixels since the last event of this pointer
  Vec2 pressPosition{0};
  Ref<Object> pressed;  // gets the pointer-up and the click
  Ref<Object> dragged;  // gets the drag
  Ref<Object> hovered;  // the object under the pointer now
  bool dragging = false;
  bool eligibleForClick = false;
  bool isMouse() const { return pointerId < 0; }
};

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
/// Drags start once the pointer has moved past the threshold; all three parts go to the same object.
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& /*e*/) {}
  virtual void OnDrag(PointerEventData& e) = 0;
  virtual void OnEndDrag(PointerEventData& /*e*/) {}
  /// Whether the drag begins at once on pointer down rather than past the threshold.
  virtual bool DragsImmediately() const { return false; }
};
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(Vec2 steps) = 0;
};
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

}  // namespace engine::ui
