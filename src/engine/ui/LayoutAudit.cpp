/*
 * Walks the canvas's tree and collects one line of text for each layout fault. FindLayoutFaults
 * brings the layouts up to date, then Check goes down depth first and carries the clip rectangle
 * of the enabled masks above, which decides what can be seen and which tests apply.
 */
#include "engine/ui/LayoutAudit.h"

#include <fmt/format.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

constexpr float kSlack = 0.5f;  // units of overlap or overflow that rounding may cause

// The chain is gathered from the element upwards and read in reverse, giving root/panel/title.
std::string PathOf(const Object& o) {
  std::vector<const Object*> chain;
  for (const Object* p = &o; p != nullptr; p = p->Parent()) chain.push_back(p);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += (*it)->Name();
  }
  return path;
}

bool Skipped(const Object& o) {
  if (auto* e = o.Get<LayoutElement>(); e && e->ignoreLayout) return true;
  return false;
}

void Check(Object& o, const Rect& screen, const Rect* clip, std::vector<std::string>& faults) {
  // An early return here drops the whole subtree, since children of a hidden element are hidden
  // too.
  if (!o.ActiveSelf()) return;
  auto* rect = o.Get<RectTransform>();
  if (rect == nullptr) return;
  if (auto* g = o.Get<CanvasGroup>(); g && g->Enabled() && g->alpha <= 0) return;
  Rect bounds = rect->CanvasBounds();
  // Text scrolled wholly out of its mask is not measured.
  bool visible = clip == nullptr || clip->Overlaps(bounds);

  if (auto* t = o.Get<Text>(); t && t->Enabled() && visible && !t->text.empty()) {
    Vec2 size = rect->Size();
    // Wrapped text breaks to its width, so its overflow shows up in the height test below.
    if (!t->wrap && t->PreferredWidth() > size.x + kSlack) {
      faults.push_back(fmt::format("{}: text \"{}\" is {:.0f} wide in {:.0f}", PathOf(o), t->VisibleText(),
                                   t->PreferredWidth(), size.x));
    }
    if (t->PreferredHeight() > size.y + kSlack && !t->clipLines) {
      faults.push_back(fmt::format("{}: text \"{}\" is {:.0f} high in {:.0f}", PathOf(o), t->VisibleText(),
                                   t->PreferredHeight(), size.y));
    }
  }
  // Under a mask, content may reach past the screen, as the rows of a long list do, so this test
  // applies where no mask is in effect.
  if (clip == nullptr && !o.Get<Canvas>() && !Skipped(o) &&
      (bounds.min.x < screen.min.x - kSlack || bounds.min.y < screen.min.y - kSlack ||
       bounds.Max().x > screen.Max().x + kSlack || bounds.Max().y > screen.Max().y + kSlack)) {
    faults.push_back(fmt::format("{}: lies outside the screen", PathOf(o)));
  }
  if (o.Get<LayoutGroup>() != nullptr) {
    std::vector<Object*> placed;
    for (size_t i = 0; i < o.ChildCount(); ++i) {
      Object& c = o.Child(i);
      if (c.ActiveSelf() && !Skipped(c) && c.Get<RectTransform>()) placed.push_back(&c);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
      // Starting at i + 1 reports each pair once. Neighbours that touch, or overlap by up to
      // kSlack on either axis, pass.
      for (size_t j = i + 1; j < placed.size(); ++j) {
        Rect a = RectTransform::Of(*placed[i]).CanvasBounds();
        Rect b = RectTransform::Of(*placed[j]).CanvasBounds();
        if (a.Overlaps(b, kSlack)) {
          faults.push_back(fmt::format("{} overlaps {}", PathOf(*placed[i]), placed[j]->Name()));
        }
      }
    }
  }
  Rect narrowed;
  if (auto* m = o.Get<Mask>(); m && m->Enabled()) {
    // Nested masks narrow each other. The element itself was tested against the outer clip; its
    // children get this one. The pointer refers to a local that outlives the recursion below, and
    // siblings keep their own clip.
    narrowed = clip ? clip->Intersect(bounds) : bounds;
    clip = &narrowed;
  }
  for (size_t i = 0; i < o.ChildCount(); ++i) Check(o.Child(i), screen, clip, faults);
}

}  // namespace

std::vector<std::string> FindLayoutFaults(Canvas& canvas) {
  // Must come before the walk, which reads rectangles that the layouts write.
  EventSystem::Get().UpdateLayouts();
  std::vector<std::string> faults;
  Check(canvas.GetObject(), Rect{Vec2(0), canvas.Size()}, nullptr, faults);
  return faults;
}

}  // namespace engine::ui
