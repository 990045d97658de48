/*
 * Finds its canvas group at setup and fades it from clear to opaque on each Init; without a group,
 * Init does nothing.
 */
#include "ui/loading/UIMenuLoading.h"

#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Tween.h"

namespace borl {

void UIMenuLoading::Setup() {
  UIMenuBase::Setup();
  if (!canvasGroup) canvasGroup = GetObject().Get<engine::ui::CanvasGroup>();
}

void UIMenuLoading::Init() {
  engine::ui::CanvasGroup* group = canvasGroup.TryGet();
  if (group == nullptr) return;
  // Completing the old fade comes before the reset, so it can't go on changing alpha alongside the
  // new one.
  engine::ui::Tween::Complete(*group);
  group->alpha = 0;
  engine::ui::Tween::Alpha(*group, 1, kFadeSeconds).SetRealTime();
}

void UIMenuLoading::UIResponse_Close() {
  UIMenuBase::UIResponse_Close();
}

}  // namespace borl
