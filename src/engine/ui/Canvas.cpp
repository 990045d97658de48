/*
 * Builds the frame's draw list and finds the graphic under the pointer by walking each canvas's
 * object tree. Enabled canvases register with the EventSystem, and BuildDrawList draws those it
 * lists, after layout has run. Layout, drawing and hit testing are separate recursive walks, but
 * all end a branch at an inactive object or one without a RectTransform.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldOverlay.h"

namespace engine::ui {
namespace {

// `effect` is the drawing-only transform above this element: pressed controls shrink about their centre.
void DrawNode(const Object& o, Painter& painter, float alpha, glm::mat3 effect) {
  if (!o.ActiveSelf()) return;
  auto* rect = o.Get<RectTransform>();
  if (rect == nullptr) return;  // not an interface element; nor is anything under it
  if (auto* group = o.Get<CanvasGroup>(); group && group->Enabled()) {
    // Alpha multiplies down the tree: a 0.5 group inside a 0.5 group draws at 0.25. At zero the
    // whole branch is skipped.
    alpha *= group->alpha;
    if (alpha <= 0) return;
  }
  glm::mat3 m = rect->LocalToCanvas();
  if (auto* control = o.Get<Selectable>()) {
    alpha *= control->DrawAlpha();
    if (float k = control->DrawScale(); k != 1.0f) {
      Vec2 c(m * glm::vec3(rect->LocalRect().Center(), 1));
      // Scaling by k moves the centre to c * k, so adding c * (1 - k) puts it back: with c.x = 100
      // and k = 0.9, 90 + 10 = 100.
      effect = effect * glm::mat3(glm::vec3(k, 0, 0), glm::vec3(0, k, 0), glm::vec3(c * (1 - k), 1));
    }
  }
  m = effect * m;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
    if (g == nullptr || !g->Enabled() || !g->IsAlive()) continue;
    painter.SetTransform(m);
    painter.SetAlpha(alpha);
    g->Populate(painter);
  }
  auto* mask = o.Get<Mask>();
  bool clips = mask && mask->Enabled();
  // Pushed after the element's own graphics, so the mask clips only its children; PopClip must
  // pair with it before siblings draw.
  if (clips) painter.PushClip(rect->CanvasBounds());
  for (size_t i = 0; i < o.ChildCount(); ++i) DrawNode(o.Child(i), painter, alpha, effect);
  if (clips) painter.PopClip();
}

void RaycastNode(const Object& o, Vec2 p, Graphic*& hit) {
  if (!o.ActiveSelf()) return;
  auto* rect = o.Get<RectTransform>();
  if (rect == nullptr) return;
  if (auto* group = o.Get<CanvasGroup>(); group && group->Enabled() && !group->blocksRaycasts) return;
  for (size_t i = 0; i < o.ComponentCount(); ++i) {
    auto* g = dynamic_cast<Graphic*>(&o.ComponentAt(i));
    if (g == nullptr || !g->Enabled() || !g->raycastTarget || !g->IsAlive()) continue;
    // A later hit overwrites an earlier one. As the order matches DrawNode's, the last one written
    // is the topmost.
    if (rect->ContainsCanvasPoint(p) && g->Hits(rect->CanvasToLocal(p))) hit = g;
  }
  if (auto* mask = o.Get<Mask>(); mask && mask->Enabled() && !rect->ContainsCanvasPoint(p)) return;
  for (size_t i = 0; i < o.ChildCount(); ++i) RaycastNode(o.Child(i), p, hit);
}

void LayoutNode(Object& o) {
  if (!o.ActiveSelf()) return;
  if (o.Get<RectTransform>() == nullptr) return;
  // Fitting precedes arranging, and both precede the children, whose own layout may depend on the
  // rectangles set here.
  if (auto* fitter = o.Get<ContentFitter>(); fitter && fitter->Enabled()) fitter->Fit();
  if (auto* group = o.Get<LayoutGroup>(); group && group->Enabled()) group->Arrange();
  for (size_t i = 0; i < o.ChildCount(); ++i) LayoutNode(o.Child(i));
}

}  // namespace

float Canvas::ScaleFactor() const {
  Vec2 screen = Input::Get().ScreenSize();
  // The smaller ratio wins: a 2272x639 window gives min(2, 1) = 1, so the canvas is 2272 units
  // wide; 1136x852 also gives 1, with 852 units of height.
  return std::min(screen.x / kReferenceWidth, screen.y / kMinimumHeight);
}

Vec2 Canvas::Size() const {
  return Input::Get().ScreenSize() / ScaleFactor();
}

Graphic* Canvas::Raycast(Vec2 canvasPoint) const {
  Graphic* hit = nullptr;
  RaycastNode(GetObject(), canvasPoint, hit);
  return hit;
}

void Canvas::UpdateLayout() {
  LayoutNode(GetObject());
}

void Canvas::Draw(Painter& painter) const {
  DrawNode(GetObject(), painter, 1.0f, glm::mat3(1.0f));
}

void Canvas::OnEnable() {
  RectTransform::Of(GetObject());
  EventSystem::Get().Register(*this);
}

void Canvas::OnDisable() {
  // Unlike OnEnable, this tolerates a missing EventSystem.
  if (auto* es = Runtime::Current().FindService<EventSystem>()) es->Unregister(*this);
}

void Canvas::BuildDrawList(render::DrawList2D& out) {
  out.Clear();
  EventSystem& events = EventSystem::Get();
  events.UpdateLayouts();
  {
    // Scale 1 makes the overlay's units window pixels.
    Painter pixels(out, 1.0f);
    WorldOverlay::Get().Draw(pixels);
  }
  for (Canvas* canvas : events.Canvases()) {
    Painter painter(out, canvas->ScaleFactor());
    canvas->Draw(painter);
  }
  Painter pixels(out, 1.0f);
  DebugGui::Get().Draw(pixels);
}

}  // namespace engine::ui
