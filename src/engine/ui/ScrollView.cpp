#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Time.h"

namespace engine::ui {
namespace {
constexpr float kStopSpeed = 1.0f;  // units per second below which a glide stops
}

Vec2 ScrollView::Range() const {
  if (!content) return Vec2(0);
  Vec2 view = RectTransform::Of(GetObject()).Size();
  Vec2 size = content->Size();
  return glm::max(size - view, Vec2(0));
}

// The content's offset is its anchored position: x scrolled right is negative, y scrolled down is positive.
Vec2 ScrollView::Offset() const {
  if (!content) return Vec2(0);
  return Vec2(-content->anchoredPosition.x, content->anchoredPosition.y);
}

Vec2 ScrollView::Clamped(Vec2 offset) const {
  Vec2 range = Range();
  if (!horizontal) offset.x = 0;
  if (!vertical) offset.y = 0;
  return glm::clamp(offset, Vec2(0), range);
}

void ScrollView::SetOffset(Vec2 offset) {
  if (!content) return;
  offset = Clamped(offset);
  Vec2 old = Offset();
  content->anchorMin.y = content->anchorMax.y = 1;  // hangs from the top left
  content->pivot = Vec2(0, 1);
  content->anchoredPosition = Vec2(-offset.x, offset.y);
  if (old != offset) onValueChanged.Invoke(Vec2(content->anchoredPosition));
}

float ScrollView::VerticalPosition() const {
  float range = Range().y;
  return range <= 0 ? 1.0f : 1.0f - Offset().y / range;
}

void ScrollView::SetVerticalPosition(float position) {
  SetOffset(Vec2(Offset().x, (1.0f - std::clamp(position, 0.0f, 1.0f)) * Range().y));
}

void ScrollView::OnBeginDrag(PointerEventData& e) {
  dragging_ = true;
  velocity_ = Vec2(0);
  dragStartOffset_ = Offset();
  dragStartPointer_ = RectTransform::Of(GetObject()).ScreenToLocal(e.pressPosition);  // the threshold's travel counts
  lastOffset_ = dragStartOffset_;
}

void ScrollView::OnDrag(PointerEventData& e) {
  if (!dragging_) return;
  Vec2 now = RectTransform::Of(GetObject()).ScreenToLocal(e.position);
  Vec2 moved = now - dragStartPointer_;
  // Dragging up shows what lies below; dragging left shows what lies to the right.
  SetOffset(dragStartOffset_ + Vec2(-moved.x, moved.y));
}

void ScrollView::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollView::OnScroll(Vec2 steps) {
  velocity_ = Vec2(0);
  SetOffset(Offset() + Vec2(steps.x, -steps.y) * wheelStep);
}

void ScrollView::OnLateUpdate() {
  if (!content) return;
  float dt = Time::UnscaledDeltaTime();
  Vec2 offset = Offset();
  if (dragging_) {
    if (dt > 0) velocity_ = glm::mix(velocity_, (offset - lastOffset_) / dt, 0.5f);
  } else if (inertia && glm::length(velocity_) > kStopSpeed && dt > 0) {
    velocity_ *= std::pow(decelerationRate, dt);
    Vec2 next = Clamped(offset + velocity_ * dt);
    if (next == offset) velocity_ = Vec2(0);  // reached an end
    SetOffset(next);
  } else {
    velocity_ = Vec2(0);
    SetOffset(offset);  // content may have shrunk under it
  }
  lastOffset_ = Offset();
}

}  // namespace engine::ui
