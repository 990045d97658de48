/*
 * Works out an element's rectangle and transform from its anchors, pivot, position and sizeDelta,
 * afresh on each call. Sizes come from above: LocalRect asks the nearest RectTransform up the
 * tree, until a canvas supplies its own size. LocalToParent places the pivot in the parent's
 * space, and LocalToCanvas multiplies these matrices up to the canvas root. Corners, bounds, hit
 * tests and screen positions all build on those two.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <type_traits>
#include <typeinfo>

#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {

// The layout asks each element for its parent's rectangle and whether it is a canvas's root many times a frame.
// Both classes are final, so one comparison of the exact type finds them, where a dynamic cast would walk the
// bases of every component it passes.
template <class T>
T* FindExact(const Object& object) {
  // Comparing exact types would miss a derived class, so T must be final.
  static_assert(std::is_final_v<T>);
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& c = object.ComponentAt(i);
    if (typeid(c) == typeid(T) && c.IsAlive()) return static_cast<T*>(&c);
  }
  return nullptr;
}

/// The nearest element above `rect`, whether `rect` is a canvas's root or not.
RectTransform* RectAbove(const RectTransform& rect) {
  for (Object* o = rect.GetObject().Parent(); o != nullptr; o = o->Parent()) {
    // Objects without a RectTransform are passed over, so plain grouping objects do not break the
    // chain.
    if (auto* above = FindExact<RectTransform>(*o)) return above;
  }
  return nullptr;
}

}  // namespace

RectTransform& RectTransform::Of(Object& object) {
  if (auto* rect = object.Get<RectTransform>()) return *rect;
  return object.Add<RectTransform>();
}

RectTransform& RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  // The pivot follows the anchor, so a corner is placed from the same corner of the parent: anchor
  // (1, 1) with position (-10, -10) leaves a margin of 10 at the top right.
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
  return *this;
}

RectTransform& RectTransform::Fill(float inset) {
  // An inset of 10 in a parent 200 wide gives a width of 180.
  return Stretch(Vec2(0), Vec2(1), Vec2(inset), Vec2(-inset));
}

RectTransform& RectTransform::Stretch(Vec2 anchorLo, Vec2 anchorHi, Vec2 offsetLo, Vec2 offsetHi) {
  anchorMin = anchorLo;
  anchorMax = anchorHi;
  SetOffsets(offsetLo, offsetHi);
  return *this;
}

// The offsets are the distances of the lower and upper corners from their anchors. At position 60
// with size 100 and pivot 0.5 they are 10 and 110.
Vec2 RectTransform::OffsetMin() const {
  return anchoredPosition - sizeDelta * pivot;
}
Vec2 RectTransform::OffsetMax() const {
  return anchoredPosition + sizeDelta * (Vec2(1) - pivot);
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
  sizeDelta = offsetMax - offsetMin;
  // Uses the sizeDelta just set and the present pivot, so a pivot changed afterwards moves the
  // rectangle.
  anchoredPosition = offsetMin + sizeDelta * pivot;
}

void RectTransform::SetSize(Vec2 size) {
  Vec2 parentSize(0);
  if (RectTransform* parent = ParentRect()) parentSize = parent->Size();
  // Solves LocalRect's size formula for sizeDelta: a size of 300 stretched across a parent of 400
  // gives -100.
  sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

Rect RectTransform::LocalRect() const {
  // A canvas root ignores its anchors and has its origin at the bottom left corner; other elements
  // have it at the pivot.
  if (const Canvas* canvas = FindExact<Canvas>(GetObject())) return Rect{Vec2(0), canvas->Size()};
  Vec2 parentSize(0);
  if (RectTransform* parent = RectAbove(*this)) parentSize = parent->Size();
  Vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  // A width of 100 with pivot 0.25 spans -25 to 75.
  return Rect{-size * pivot, size};
}

glm::mat3 RectTransform::LocalToParent() const {
  RectTransform* parent = ParentRect();
  Rect parentRect = parent ? parent->LocalRect() : Rect{};
  Vec2 lo = parentRect.min + parentRect.size * anchorMin;
  Vec2 hi = parentRect.min + parentRect.size * anchorMax;
  // With split anchors, the pivot also picks the point between them that the position is measured
  // from.
  Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;

  const Transform& t = transform();
  Vec3 scale = t.LocalScale();
  Vec3 xAxis = t.LocalRotation() * kRight;
  // Keeps the turn within the plane, read from where the rotation sends the x axis.
  float angle = std::atan2(xAxis.y, xAxis.x);
  float c = std::cos(angle);
  float s = std::sin(angle);
  // Columns: x axis, y axis, translation.
  return glm::mat3(glm::vec3(c * scale.x, s * scale.x, 0), glm::vec3(-s * scale.y, c * scale.y, 0),
                   glm::vec3(pivotAt, 1));
}

glm::mat3 RectTransform::LocalToCanvas() const {
  if (IsCanvasRoot()) return glm::mat3(1.0f);
  glm::mat3 local = LocalToParent();
  // The local matrix applies first, then the parent's; the identity at the canvas root ends the
  // recursion.
  if (RectTransform* parent = ParentRect()) return parent->LocalToCanvas() * local;
  return local;
}

Vec2 RectTransform::CanvasToLocal(Vec2 canvasPoint) const {
  glm::vec3 p = glm::inverse(LocalToCanvas()) * glm::vec3(canvasPoint, 1);
  return Vec2(p);
}

std::array<Vec2, 4> RectTransform::CanvasCorners() const {
  Rect r = LocalRect();
  glm::mat3 m = LocalToCanvas();
  auto map = [&](Vec2 p) { return Vec2(m * glm::vec3(p, 1)); };
  Vec2 hi = r.Max();
  // Order: bottom left, top left, top right, bottom right, before any rotation.
  return {map(r.min), map(Vec2(r.min.x, hi.y)), map(hi), map(Vec2(hi.x, r.min.y))};
}

Rect RectTransform::CanvasBounds() const {
  auto c = CanvasCorners();
  // All four corners are needed, because rotation can make any of them the outermost.
  Vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
  Vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
  return Rect::FromMinMax(lo, hi);
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvasPoint) const {
  glm::mat3 m = LocalToCanvas();
  // Such a matrix has no usable inverse, so the test comes before CanvasToLocal.
  if (std::abs(glm::determinant(m)) < 1e-9f) return false;  // scaled to nothing
  return LocalRect().Contains(CanvasToLocal(canvasPoint));
}

Vec2 RectTransform::ScreenToLocal(Vec2 pixels) const {
  Canvas* canvas = GetCanvas();
  // Without a canvas, a pixel counts as one canvas unit.
  return CanvasToLocal(canvas ? canvas->ScreenToCanvas(pixels) : pixels);
}

Vec2 RectTransform::ScreenCenter() const {
  Vec2 centre = Vec2(LocalToCanvas() * glm::vec3(LocalRect().Center(), 1));
  Canvas* canvas = GetCanvas();
  return canvas ? canvas->CanvasToScreen(centre) : centre;
}

Rect RectTransform::ScreenBounds() const {
  Rect r = CanvasBounds();
  Canvas* canvas = GetCanvas();
  float k = canvas ? canvas->ScaleFactor() : 1.0f;
  return Rect{r.min * k, r.size * k};
}

RectTransform* RectTransform::ParentRect() const {
  // A canvas root has no parent even when elements lie above it, so a nested canvas starts its own
  // space.
  return IsCanvasRoot() ? nullptr : RectAbove(*this);
}

Canvas* RectTransform::GetCanvas() const {
  return GetObject().GetInParent<Canvas>(true);
}

bool RectTransform::IsCanvasRoot() const {
  return FindExact<Canvas>(GetObject()) != nullptr;
}

}  // namespace engine::ui
