/*
 * Finds a screen's panel, zooms it in, and turns the close button and the back key into one close
 * request to the hub.
 */
#include "ui/hub/UIMenuBase.h"

#include "engine/ui/Tween.h"
#include "ui/hub/UIManager.h"

namespace borl {

void UIMenuBase::Setup() {
  engine::Object* child = GetObject().FindChild("Wrapper");
  wrapper = child ? child->Get<engine::ui::RectTransform>() : nullptr;
}

void UIMenuBase::ZoomInWrapper() {
  if (!wrapper) return;
  engine::Object& panel = wrapper->GetObject();
  // A zoom still running ends first, so two tweens don't drive the same scale.
  engine::ui::Tween::Complete(panel);
  panel.transform().SetLocalScale(engine::Vec3(0));
  engine::ui::Tween::Scale(panel, engine::Vec3(1), kZoomSeconds).SetEase(engine::ui::Ease::OutBack).SetRealTime();
}

void UIMenuBase::UIResponse_Close() {
  auto hub = UIManager::Instance();
  if (!hub) return;
  // A screen that is neither overlay nor menu is left alone.
  if (hub->IsOverlayMenu(this)) {
    hub->RemoveOverlayMenu(this, true);
  } else if (hub->IsMenu(this)) {
    hub->PopMenu(true);
  }
}

bool UIMenuBase::OnBackKey() {
  if (closedByBackKey) UIResponse_Close();
  return true;
}

}  // namespace borl
