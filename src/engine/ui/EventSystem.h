// Routes the pointer to interface elements and keeps track of the selected control.
//
// For each mouse button and each finger separately: pointer down goes to the element under it, and the drag
// and the pointer up that follow go to that same element, with the element now under the pointer passed
// along. A drag begins once the pointer has moved dragThreshold pixels from where it went down; if a different
// element takes the drag (a list under a button), the pressed element gets its pointer up and no click. A
// click needs the pointer to come up over the element that was pressed.
//
// The selected control changes on pointer down, before the pointer-down event, so a text field losing the
// selection ends its edit before the control that took it is clicked.
//
// When a window can draw, the interface's draw list is built after the frame's updates and handed to the
// renderer, which draws it over the scene.
#pragma once

#include <map>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class Canvas;
class Graphic;

class EventSystem final : public Module {
 public:
  explicit EventSystem(Runtime& runtime);
  static EventSystem& Get();

  /// Pixels a pointer moves before a drag begins.
  float dragThreshold = 10;

  Object* Selected() const { return selected_.TryGet(); }
  void SetSelected(Object* object);

  /// The topmost graphic under a window pixel, across canvases, or nullptr.
  Graphic* RaycastScreen(Vec2 pixels) const;
  /// The object of that graphic, or nullptr.
  Object* ObjectUnder(Vec2 pixels) const;
  /// Whether the interface takes the pointer at this pixel, so the game should not.
  bool IsOverInterface(Vec2 pixels) const { return RaycastScreen(pixels) != nullptr; }
  /// Whether a mouse button or finger went down on the interface and has not come up yet.
  bool IsPointerCaptured(int pointerId) const;

  /// The state of a pointer that is down, or nullptr.
  const PointerEventData* Pointer(int pointerId) const;

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  /// Active canvases in drawing order.
  std::vector<Canvas*> Canvases() const;
  void UpdateLayouts();

  void OnInput() override;
  void OnAfterFrame() override;
  void OnSceneUnloaded() override;

 private:
  void PointerDown(int id, Vec2 position);
  void PointerMove(int id, Vec2 position);
  void PointerUp(int id, Vec2 position);
  void Drag(PointerEventData& data, Vec2 position);
  void UpdateHover(int id, Object* hovered, PointerEventData& data);

  std::map<int, PointerEventData> pointers_;
  std::map<int, std::vector<Ref<Object>>> hoverChains_;
  Ref<Object> selected_;
  std::vector<Ref<Canvas>> canvases_;
  render::DrawList2D drawList_;
};

}  // namespace engine::ui
