/*
 * Shows one toast at a time and sees it through to its close. ShowToast resets the screen, stores
 * the three actions and starts the timers; a button, the back key or a timer then goes through
 * TakeAnswer, which lets the first one run its action. Actions may raise another toast from
 * inside, so waiting code keeps the number from shown_ and leaves the screen alone when it no
 * longer matches. Setup must run before ShowToast, since the panels' resting positions are read
 * there.
 */
#include "ui/toast/UIMenuToast.h"

#include <stdexcept>
#include <utility>

#include "engine/ui/Tween.h"

namespace borl {

using engine::ui::Ease;
using engine::ui::Tween;

void UIMenuToast::Setup() {
  UIMenuBase::Setup();
  canvasGroup = GetObject().Get<engine::ui::CanvasGroup>();
  toastObjPos.clear();
  for (auto& panel : toastObjs) {
    // An empty entry still adds a position, which keeps toastObjPos in step with toastObjs by
    // index.
    toastObjPos.push_back(panel ? engine::ui::RectTransform::Of(panel->GetObject()).anchoredPosition : engine::Vec2(0));
  }
}

void UIMenuToast::Init() {
  if (canvasGroup) {
    Tween::Complete(*canvasGroup);
    canvasGroup->alpha = 0;
    Tween::Alpha(*canvasGroup, 1, kFadeInSeconds).SetRealTime();
  }
  okCall = nullptr;
  cancelCall = nullptr;
  closeCall = nullptr;
  isClose = false;
  stopAutoClose = {};
  if (bg) bg->SetActive(false);
  StopAllRoutines();
}

UIToastItem* UIMenuToast::Current() const {
  auto index = static_cast<size_t>(typeId);
  return index < toastObjs.size() ? toastObjs[index].TryGet() : nullptr;
}

// A kind without a panel throws before Init, so the toast on screen stays as it was. Init has to
// come before the actions are stored, because it clears them.
void UIMenuToast::ShowToast(ToastType type, std::string tips, float autoTime, Action ok, Action cancel, Action close) {
  auto index = static_cast<size_t>(type);
  if (index >= toastObjs.size() || !toastObjs[index]) {
    throw std::invalid_argument("the toast screen has no panel for kind " + std::to_string(static_cast<int>(type)));
  }
  Init();
  ++shown_;
  typeId = type;
  okCall = std::move(ok);
  cancelCall = std::move(cancel);
  closeCall = std::move(close);

  for (size_t i = 0; i < toastObjs.size(); ++i) {
    if (toastObjs[i]) toastObjs[i]->GetObject().SetActive(i == index);
  }
  engine::Object& panel = toastObjs[index]->GetObject();
  Tween::Complete(panel);
  // A Tips2 toast leaves its panel kTips2Rise higher, so the position is set back on each showing,
  // after any running tween is completed.
  engine::ui::RectTransform::Of(panel).anchoredPosition = toastObjPos[index];
  panel.transform().SetLocalScale(engine::Vec3(0));
  Tween::Scale(panel, engine::Vec3(1), kZoomSeconds).SetEase(Ease::OutBack).SetRealTime();
  toastObjs[index]->SetText(tips);

  if (autoTime > 0) stopAutoClose = StartRoutine(AutoClose(autoTime, shown_));
  if (bg && (type == ToastType::Tips3 || type == ToastType::TipsAd)) bg->SetActive(true);
  if (type == ToastType::Tips2) StartRoutine(Tips2Close(shown_));
}

bool UIMenuToast::AsksForAnswer() const {
  if (isClose || !GetObject().ActiveInHierarchy()) return false;
  return typeId == ToastType::Tips3 || typeId == ToastType::TipsAd || typeId == ToastType::TipsOkCancel;
}

bool UIMenuToast::TakeAnswer() {
  if (isClose) return false;
  isClose = true;
  return true;
}

void UIMenuToast::onClickOK(int) {
  Press(okCall);
}

void UIMenuToast::onClickClose(int) {
  Press(cancelCall);
}

void UIMenuToast::Press(Action& action) {
  if (!TakeAnswer()) return;
  // Say the answer to toast 5 shows toast 6: shown_ is then 6, no longer equal to 5, and toast 6
  // is left open.
  uint64_t toast = shown_;
  Action answer = action;  // the answer may replace this toast and its actions
  if (answer) answer();
  if (shown_ != toast || !GetObject().ActiveInHierarchy()) return;
  StopAllRoutines();  // the timed close, which must not answer as well
  // Started after StopAllRoutines, which would otherwise stop this close too.
  StartRoutine(CloseSoon(toast));
}

void UIMenuToast::ShrinkPanel() {
  UIToastItem* item = Current();
  if (item == nullptr) return;
  engine::Object& panel = item->GetObject();
  Tween::Complete(panel);
  Tween::Scale(panel, engine::Vec3(0), kZoomSeconds).SetEase(Ease::InBack).SetRealTime();
}

engine::Routine UIMenuToast::CloseSoon(uint64_t toast) {
  ShrinkPanel();
  co_await engine::RealSeconds(kZoomSeconds);
  if (shown_ == toast) UIResponse_Close();
}

// The number is tested after the answer and again after the shrink, as a new toast can appear at
// either point.
engine::Routine UIMenuToast::AutoClose(float seconds, uint64_t toast) {
  co_await engine::RealSeconds(seconds);
  if (!TakeAnswer()) co_return;
  Action answer = cancelCall;  // running out of time counts as cancel
  if (answer) answer();
  if (shown_ != toast) co_return;
  ShrinkPanel();
  co_await engine::RealSeconds(kZoomSeconds);
  if (shown_ == toast) UIResponse_Close();
}

// The hold is 1 s and the fade 2 s, so this close comes at 3 s; a panel resting at y 100 rises to
// 250.
engine::Routine UIMenuToast::Tips2Close(uint64_t toast) {
  co_await engine::RealSeconds(kTips2HoldSeconds);
  if (canvasGroup) Tween::Alpha(*canvasGroup, 0, kTips2FadeSeconds).SetEase(Ease::InQuad).SetRealTime();
  if (UIToastItem* item = Current()) {
    engine::Vec2 from = toastObjPos[static_cast<size_t>(typeId)];
    Tween::Position(item->GetObject(), engine::Vec3(from.x, from.y + kTips2Rise, 0), kTips2FadeSeconds)
        .SetEase(Ease::InQuad)
        .SetRealTime();
  }
  co_await engine::RealSeconds(kTips2FadeSeconds);
  if (TakeAnswer()) {
    Action answer = cancelCall;
    if (answer) answer();
  }
  // A notice closes at its time even when answered already, unless the answer raised a new toast.
  if (shown_ == toast) UIResponse_Close();
}

void UIMenuToast::UIResponse_Close() {
  Action close = std::exchange(closeCall, nullptr);  // runs once, however the toast closes
  // Closing comes before the action, so a toast raised by the action is not closed by this call.
  UIMenuBase::UIResponse_Close();
  if (close) close();
}

// A visible close button makes this a cancel press and uses up the key, even if the toast is
// answered already.
bool UIMenuToast::OnBackKey() {
  UIToastItem* item = Current();
  if (item == nullptr || !item->closeButton || !item->closeButton->GetObject().ActiveInHierarchy()) return false;
  onClickClose(static_cast<int>(typeId));
  return true;
}

void UIMenuToast::SetHead(int headIndex) {
  if (UIToastItem* item = Current()) item->SetHead(headIndex);
}

void UIMenuToast::SetPlayerName(const std::string& Name) {
  if (UIToastItem* item = Current()) item->SetPlayerName(Name);
}

}  // namespace borl
