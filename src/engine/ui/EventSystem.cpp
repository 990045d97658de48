/*
 * Turns the frame's queued pointer events into handler calls on interface objects. OnInput
 * refreshes the layouts, then replays the events in order through PointerDown, PointerMove and
 * PointerUp, which hit-test the position and climb to the nearest ancestor with a fitting handler.
 * `pointers_` holds the state of each button or finger from down to up, and `hoverChains_` the
 * objects each pointer is over. Handlers may destroy objects, so what is remembered between events
 * is held by Ref. OnAfterFrame then submits the draw list.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {
namespace {

// The first object from `from` upwards with an enabled component of interface H.
template <class H>
Object* HandlerObject(Object* from) {
  // Climbing lets a hit on a label reach the button that contains it. Disabled components are
  // passed over, so an ancestor further up may answer instead.
  for (Object* o = from; o != nullptr; o = o->Parent()) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      Component& c = o->ComponentAt(i);
      if (dynamic_cast<H*>(&c) != nullptr && c.Enabled() && c.IsAlive()) return o;
    }
  }
  return nullptr;
}

// Calls `f` on every enabled component of `object` that implements H.
template <class H, class F>
void Send(Object* object, F f) {
  if (object == nullptr) return;
  Ref<Object> keep = object;
  // Targets are gathered before any is called, because a handler may add or remove components and
  // upset the index loop.
  std::vector<Ref<Component>> targets;
  for (size_t i = 0; i < object->ComponentCount(); ++i) {
    Component& c = object->ComponentAt(i);
    if (dynamic_cast<H*>(&c) != nullptr && c.Enabled() && c.IsAlive()) targets.emplace_back(&c);
  }
  for (auto& t : targets) {
    // An earlier handler in this loop may have disabled or destroyed this one.
    if (!t || !t->Enabled()) continue;
    H* h = dynamic_cast<H*>(t.TryGet());
    Runtime::Current().Guarded("pointer event", [&] { f(*h); });
  }
}

// Runs from the object itself up to the root; UpdateHover relies on that order.
std::vector<Ref<Object>> ChainOf(Object* o) {
  std::vector<Ref<Object>> chain;
  for (; o != nullptr; o = o->Parent()) chain.emplace_back(o);
  return chain;
}

bool Contains(const std::vector<Ref<Object>>& chain, Object* o) {
  return std::any_of(chain.begin(), chain.end(), [o](const Ref<Object>& r) { return r.TryGet() == o; });
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) {
  runtime.Service<Input>();  // input's frame phase must come first
}

EventSystem& EventSystem::Get() {
  return Runtime::Current().Service<EventSystem>();
}

void EventSystem::SetSelected(Object* object) {
  if (selected_.TryGet() == object) return;
  Ref<Object> old = selected_;
  // Stored before the callbacks, so Selected() already gives the new object inside OnDeselect. If
  // OnDeselect selects something else, the test below fails and the overtaken object gets no
  // OnSelect.
  selected_ = object;
  if (old) Send<SelectHandler>(old.TryGet(), [](SelectHandler& h) { h.OnDeselect(); });
  if (object != nullptr && selected_.TryGet() == object) {
    Send<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
  }
}

void EventSystem::Register(Canvas& canvas) {
  for (auto& c : canvases_) {
    if (c.TryGet() == &canvas) return;
  }
  canvases_.emplace_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
  // Also drops entries whose canvas no longer exists.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.TryGet() == &canvas; });
}

std::vector<Canvas*> EventSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (auto& c : canvases_) {
    if (c && c->IsActiveAndEnabled()) out.push_back(c.TryGet());
  }
  // Stable, so canvases with equal sortOrder stay in the order they registered.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return out;
}

void EventSystem::UpdateLayouts() {
  for (Canvas* c : Canvases()) c->UpdateLayout();
}

Graphic* EventSystem::RaycastScreen(Vec2 pixels) const {
  auto canvases = Canvases();
  // Goes from the topmost canvas down. The pixel is converted for each canvas separately, as each
  // has its own coordinates.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    if (Graphic* g = (*it)->Raycast((*it)->ScreenToCanvas(pixels))) return g;
  }
  return nullptr;
}

Object* EventSystem::ObjectUnder(Vec2 pixels) const {
  Graphic* g = RaycastScreen(pixels);
  return g ? &g->GetObject() : nullptr;
}

bool EventSystem::IsPointerCaptured(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // `pressed` is cleared when another element takes over the drag, so `dragged` has to count as
  // well.
  return it != pointers_.end() && (it->second.pressed || it->second.dragged);
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

// Only the difference between the two chains is told: exits go from the innermost object outwards,
// enters from the outermost inwards. Moving from button A to button B in one panel sends A an exit
// and B an enter, and the panel hears nothing.
void EventSystem::UpdateHover(int id, Object* hovered, PointerEventData& data) {
  auto& old = hoverChains_[id];
  auto fresh = ChainOf(hovered);
  for (auto& o : old) {
    if (o && !Contains(fresh, o.TryGet())) {
      Send<PointerExitHandler>(o.TryGet(), [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    }
  }
  for (auto it = fresh.rbegin(); it != fresh.rend(); ++it) {
    if (*it && !Contains(old, it->TryGet())) {
      Send<PointerEnterHandler>(it->TryGet(), [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
    }
  }
  old = std::move(fresh);
}

void EventSystem::PointerDown(int id, Vec2 position) {
  PointerEventData& data = pointers_[id];
  data = PointerEventData{};
  data.pointerId = id;
  data.position = data.pressPosition = position;
  Object* hit = ObjectUnder(position);
  data.hovered = hit;
  // A finger hovers only while it is down. Mouse buttons have negative ids and are left out,
  // because the mouse's hover is tracked under kMouseMove.
  if (id >= 0) UpdateHover(id, hit, data);

  // A press with no select handler at or above it passes nullptr and so clears the selection.
  SetSelected(HandlerObject<SelectHandler>(hit));

  Object* pressed = HandlerObject<PointerDownHandler>(hit);
  if (pressed != nullptr) {
    Send<PointerDownHandler>(pressed, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
  } else {
    // An element that handles clicks but not pointer down can still be the pressed one.
    pressed = HandlerObject<PointerClickHandler>(hit);
  }
  data.pressed = pressed;
  data.eligibleForClick = pressed != nullptr;
  Object* dragged = HandlerObject<DragHandler>(hit);
  data.dragged = dragged;
  if (dragged != nullptr) {
    bool immediate = false;
    // One handler asking for it is enough to start the drag without waiting for the threshold.
    Send<DragHandler>(dragged, [&](DragHandler& h) { immediate = immediate || h.DragsImmediately(); });
    if (immediate) {
      data.dragging = true;
      Send<DragHandler>(dragged, [&](DragHandler& h) { h.OnBeginDrag(data); });
    }
  }
}

void EventSystem::Drag(PointerEventData& data, Vec2 position) {
  data.delta = position - data.position;
  data.position = position;
  data.hovered = ObjectUnder(position);
  if (!data.dragged) return;
  // Measured from the press and not from the last event, so slow movement adds up. At a threshold
  // of 10, a move of (6, 8) is exactly 10 long and starts the drag.
  if (!data.dragging && glm::length(position - data.pressPosition) >= dragThreshold) {
    data.dragging = true;
    Send<DragHandler>(data.dragged.TryGet(), [&](DragHandler& h) { h.OnBeginDrag(data); });
    // When the same element is both pressed and dragged, it keeps its press and can still be
    // clicked on release.
    if (data.pressed && data.pressed != data.dragged) {
      Send<PointerUpHandler>(data.pressed.TryGet(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
      data.pressed.Reset();
      data.eligibleForClick = false;
    }
  }
  // Also runs in the move that began the drag, so OnBeginDrag is followed at once by OnDrag.
  // `dragged` is tested again because the calls above may have destroyed it.
  if (data.dragging && data.dragged) {
    Send<DragHandler>(data.dragged.TryGet(), [&](DragHandler& h) { h.OnDrag(data); });
  }
}

void EventSystem::PointerMove(int id, Vec2 position) {
  if (id == kMouseMove) {
    // Mouse motion has no press of its own: hover uses this temporary record, and the move is then
    // passed to each button that is down.
    PointerEventData hover;
    hover.pointerId = kMouseMove;
    hover.position = position;
    Object* under = ObjectUnder(position);
    hover.hovered = under;
    UpdateHover(kMouseMove, under, hover);
    for (int button : {kMouseLeft, kMouseRight, kMouseMiddle}) {
      auto it = pointers_.find(button);
      if (it != pointers_.end()) Drag(it->second, position);
    }
    return;
  }
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  UpdateHover(id, ObjectUnder(position), it->second);
  Drag(it->second, position);
}

void EventSystem::PointerUp(int id, Vec2 position) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // The state is copied and erased before any handler runs, so Pointer and IsPointerCaptured
  // already report the pointer as up inside the callbacks.
  PointerEventData data = it->second;
  pointers_.erase(it);
  data.delta = position - data.position;
  data.position = position;
  Object* under = ObjectUnder(position);
  data.hovered = under;
  if (data.pressed) {
    Object* pressed = data.pressed.TryGet();
    Send<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    // The release may land on a different child, as long as the nearest click handler above it is
    // the pressed object. `pressed` is tested again because OnPointerUp may have destroyed it.
    if (data.eligibleForClick && data.pressed && HandlerObject<PointerClickHandler>(under) == pressed) {
      Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
  }
  if (data.dragging && data.dragged) {
    Send<DragHandler>(data.dragged.TryGet(), [&](DragHandler& h) { h.OnEndDrag(data); });
  }
  // A lifted finger is over nothing, so what it was over gets its exit.
  if (id >= 0) UpdateHover(id, nullptr, data);
}

void EventSystem::OnInput() {
  Input& input = Input::Get();
  UpdateLayouts();
  bool mouseMoved = false;
  // A locked cursor points at nothing: its presses, motion and wheel belong to the game, not to whatever lies
  // under the place where the cursor was locked. A press made before the lock still gets its release.
  const bool mouseFree = !input.CursorLocked();
  for (const PointerEvent& e : input.PointerEvents()) {
    if (!mouseFree && e.pointerId < 0 && e.action != PointerAction::Up) continue;
    switch (e.action) {
      case PointerAction::Down:
        PointerDown(e.pointerId, e.position);
        break;
      case PointerAction::Move:
        PointerMove(e.pointerId, e.position);
        mouseMoved = mouseMoved || e.pointerId == kMouseMove;
        break;
      case PointerAction::Up:
        PointerUp(e.pointerId, e.position);
        break;
    }
  }
  if (!mouseFree) {
    // Hovering over nothing sends an exit to everything the mouse was over; the return also skips
    // the wheel and the resting-mouse update.
    PointerEventData gone;
    gone.pointerId = kMouseMove;
    UpdateHover(kMouseMove, nullptr, gone);
    return;
  }
  if (input.Wheel() != Vec2(0) && input.MousePresent()) {
    Vec2 steps = input.Wheel();
    Object* target = HandlerObject<ScrollHandler>(ObjectUnder(input.MousePosition()));
    Send<ScrollHandler>(target, [&](ScrollHandler& h) { h.OnScroll(steps); });
  }
  // The interface may have moved under a resting mouse.
  if (!mouseMoved && input.MousePresent()) {
    PointerEventData hover;
    hover.pointerId = kMouseMove;
    hover.position = input.MousePosition();
    Object* under = ObjectUnder(hover.position);
    hover.hovered = under;
    UpdateHover(kMouseMove, under, hover);
  }
}

void EventSystem::OnAfterFrame() {
  // The renderer draws in the frame's last phase; the list must be there before it.
  auto* renderer = Runtime::Current().FindService<Renderer>();
  // With nothing to draw on, the draw list is not built at all.
  if (renderer == nullptr || !renderer->CanDraw()) return;
  Canvas::BuildDrawList(drawList_);
  renderer->SubmitOverlay(drawList_, Input::Get().ScreenSize());
}

// Forgets presses, hovers and the selection without sending any up, exit or deselect calls.
// `canvases_` is kept; Canvases skips entries that have expired.
void EventSystem::OnSceneUnloaded() {
  pointers_.clear();
  hoverChains_.clear();
  selected_.Reset();
}

}  // namespace engine::ui
