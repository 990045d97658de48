/*
 * Zooms the search panel in and out on real time and hands a non-empty text to the friend screen
 * that opened it. Show comes first, because it stores the screen that a confirmed search goes to.
 * Closing starts a routine that deactivates the whole object once the zoom has had its time.
 */
#include "ui/friend/UIMenuFindFriend.h"

#include "engine/ui/Tween.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"

namespace borl {

void UIMenuFindFriend::Show(UIMenuFriend& screen) {
  friendScreen = screen;
  // A hide still waiting from a quick close would otherwise deactivate the panel just reopened.
  if (hiding_.Running()) StopRoutine(hiding_);
  GetObject().SetActive(true);
  if (auto* field = inputField.TryGet()) field->SetTextWithoutNotify("");
  engine::Object* panel = bg.TryGet();
  if (panel == nullptr) return;
  engine::ui::Tween::Complete(*panel);
  panel->transform().SetLocalScale(engine::Vec3(0));
  engine::ui::Tween::Scale(*panel, engine::Vec3(1), kZoomSeconds).SetEase(engine::ui::Ease::OutBack).SetRealTime();
}

void UIMenuFindFriend::onClickOK() {
  auto* field = inputField.TryGet();
  std::string text = field != nullptr ? field->Value() : std::string();
  if (text.empty()) {
    if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips2, "玩家昵称或ID不能为空！", kNoticeSeconds);
    return;
  }
  onClickClose();
  if (auto* screen = friendScreen.TryGet()) screen->setFindFriendResult(text);
}

void UIMenuFindFriend::onClickClose() {
  // A second close during the zoom would start another hide routine.
  if (!GetObject().ActiveInHierarchy() || hiding_.Running()) return;
  if (engine::Object* panel = bg.TryGet()) {
    engine::ui::Tween::Complete(*panel);
    engine::ui::Tween::Scale(*panel, engine::Vec3(0), kZoomSeconds).SetEase(engine::ui::Ease::InBack).SetRealTime();
  }
  hiding_ = StartRoutine(HideAfterZoom());
}

engine::Routine UIMenuFindFriend::HideAfterZoom() {
  co_await engine::RealSeconds(kZoomSeconds);
  GetObject().SetActive(false);
}

}  // namespace borl
