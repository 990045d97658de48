/*
 * Finds interface objects by shown text or by name, and turns presses on them into injected input
 * events. Text lookups gather what counts as shown from the active canvases in drawing order, then
 * search that list from the end. A press is first tried against the event system's hit test and
 * only then queued. Find and the press checks refresh the layouts themselves, since they depend on
 * rectangles; FindByText and VisibleTexts called directly work from the layout as it stands.
 */
#include "engine/ui/Driver.h"

#include <stdexcept>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

struct Shown {
  Text* text;
  std::string visible;
};

// Visits parents before children. Alpha multiplies on the way down, so a group at 0.5 inside
// another at 0.5 leaves 0.25, and a branch at 0.01 or less is dropped whole. An object without a
// RectTransform also ends its branch.
void Collect(Object& o, float alpha, const Rect* clip, std::vector<Shown>& out) {
  if (!o.ActiveSelf()) return;
  auto* rect = o.Get<RectTransform>();
  if (rect == nullptr) return;
  if (auto* g = o.Get<CanvasGroup>(); g && g->Enabled()) alpha *= g->alpha;
  if (alpha <= 0.01f) return;
  Rect bounds = rect->CanvasBounds();
  // The text's own alpha is tested apart from the inherited one, because it hides this text but
  // not the children.
  if (auto* t = o.Get<Text>(); t && t->Enabled() && t->DrawColor().a * alpha > 0.01f) {
    bool inside = clip == nullptr || clip->Overlaps(bounds);
    if (inside && bounds.size.x > 0 && bounds.size.y > 0) out.push_back({t, t->VisibleText()});
  }
  // Lives in this call's frame so that `clip` can point to it; the recursive calls below finish
  // before it goes away. The mask is applied after the object's own text was handled, so it
  // narrows the children only.
  Rect narrowed;
  if (auto* m = o.Get<Mask>(); m && m->Enabled()) {
    narrowed = clip ? clip->Intersect(bounds) : bounds;
    clip = &narrowed;
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), alpha, clip, out);
}

std::vector<Shown> AllShown() {
  std::vector<Shown> out;
  for (Canvas* c : EventSystem::Get().Canvases()) Collect(c->GetObject(), 1.0f, nullptr, out);
  return out;
}

Object* ControlOf(Object& o) {
  if (Selectable* s = o.GetInParent<Selectable>()) return &s->GetObject();
  return &o;
}

// The parent is tested before its children and the first match wins. Unlike Collect, this looks at
// neither alpha nor clipping.
Object* FindNamed(Object& o, std::string_view name) {
  if (!o.ActiveSelf()) return nullptr;
  if (o.Name() == name) return &o;
  for (size_t i = 0; i < o.ChildCount(); ++i) {
    if (Object* found = FindNamed(o.Child(i), name)) return found;
  }
  return nullptr;
}

// A negative `finger` means the mouse. Its button events carry no position, so the move has to
// come first.
void InjectPress(Vec2 at, int finger) {
  Input& input = Input::Get();
  if (finger < 0) {
    input.InjectMouseMove(at);
    input.InjectMouseButton(0, true);
    input.InjectMouseButton(0, false);
  } else {
    input.InjectFinger(finger, TouchPhase::Began, at);
    input.InjectFinger(finger, TouchPhase::Ended, at);
  }
}

// A hit on a descendant counts, since a button's label may be what lies at its centre. The check
// throws before anything is injected, so a refused press leaves no events behind.
void PressChecked(Object& control, int finger) {
  EventSystem::Get().UpdateLayouts();
  Vec2 at = RectTransform::Of(control).ScreenCenter();
  Object* under = EventSystem::Get().ObjectUnder(at);
  if (under == nullptr || (under != &control && !under->IsChildOf(control))) {
    throw std::runtime_error("\"" + control.Name() + "\" cannot be pressed: " +
                             (under ? "\"" + under->Name() + "\" covers it" : std::string("nothing is there")));
  }
  InjectPress(at, finger);
}

}  // namespace

Object* Driver::FindByText(std::string_view text) {
  auto shown = AllShown();
  // The topmost match first: an open list's option before the control underneath that shows the same text.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (it->visible == text) return ControlOf(it->text->GetObject());
  }
  // Runs only after no text matched exactly: "Play" finds the "Play" button even when "Play again"
  // is drawn above it.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    if (it->visible.find(text) != std::string::npos) return ControlOf(it->text->GetObject());
  }
  return nullptr;
}

Object* Driver::FindByName(std::string_view name) {
  for (Canvas* c : EventSystem::Get().Canvases()) {
    if (Object* found = FindNamed(c->GetObject(), name)) return found;
  }
  return nullptr;
}

Object& Driver::Find(std::string_view textOrName) {
  EventSystem::Get().UpdateLayouts();
  if (Object* o = FindByText(textOrName)) return *o;
  if (Object* o = FindByName(textOrName)) return *o;
  std::string seen;
  for (auto& t : VisibleTexts()) seen += (seen.empty() ? "" : ", ") + ("\"" + t + "\"");
  throw std::runtime_error("nothing on screen shows or is named \"" + std::string(textOrName) + "\"; shown: " + seen);
}

std::vector<std::string> Driver::VisibleTexts() {
  std::vector<std::string> out;
  for (auto& s : AllShown()) {
    if (!s.visible.empty()) out.push_back(s.visible);
  }
  return out;
}

bool Driver::IsPressable(Object& control) {
  EventSystem::Get().UpdateLayouts();
  Object* under = EventSystem::Get().ObjectUnder(RectTransform::Of(control).ScreenCenter());
  return under != nullptr && (under == &control || under->IsChildOf(control));
}

void Driver::Click(Object& control) {
  PressChecked(control, -1);
}

void Driver::Tap(Object& control, int finger) {
  PressChecked(control, finger);
}

void Driver::Swipe(Vec2 from, Vec2 to, int steps, int finger) {
  Input& input = Input::Get();
  input.InjectFinger(finger, TouchPhase::Began, from);
  // From 0 to 100 in 4 steps the moves land on 25, 50, 75 and 100, so the lift adds no distance.
  // With `steps` at 0 the loop, and its division, is skipped.
  for (int i = 1; i <= steps; ++i) {
    input.InjectFinger(finger, TouchPhase::Moved,
                       from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  }
  input.InjectFinger(finger, TouchPhase::Ended, to);
}

void Driver::Type(std::string_view text) {
  Input::Get().InjectText(std::string(text));
}

}  // namespace engine::ui
