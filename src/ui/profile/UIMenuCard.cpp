/*
 * Zooms the panel in real time, so a changed game speed does not affect it, and closes the screen
 * through a routine.
 */
#include "ui/profile/UIMenuCard.h"

#include "engine/ui/Tween.h"

namespace borl {

void UIMenuCard::Init() {
  engine::Object* panel = bg.TryGet();
  if (panel == nullptr) return;
  engine::ui::Tween::Complete(*panel);
  panel->transform().SetLocalScale(engine::Vec3(0));
  engine::ui::Tween::Scale(*panel, engine::Vec3(1), kZoomSeconds).SetEase(engine::ui::Ease::OutBack).SetRealTime();
}

void UIMenuCard::CloseCard() {
  if (Closing() || !GetObject().ActiveInHierarchy()) return;
  closing_ = StartRoutine(CloseRoutine());
}

engine::Routine UIMenuCard::CloseRoutine() {
  if (engine::Object* panel = bg.TryGet()) {
    engine::ui::Tween::Complete(*panel);
    engine::ui::Tween::Scale(*panel, engine::Vec3(0), kZoomSeconds).SetEase(engine::ui::Ease::InBack).SetRealTime();
  }
  // Lasts as long as the zoom, so the screen closes once the panel has shrunk.
  co_await engine::RealSeconds(kZoomSeconds);
  UIMenuBase::UIResponse_Close();
}

}  // namespace borl
