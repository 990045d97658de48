// The toast screen: every message to the player in a small panel, one panel for each kind of toast. One toast
// shows at a time; a new one replaces it, dropping the old one's actions unanswered.
//
// Each toast gets exactly one answer: its OK or cancel button, or running out of time (which counts as
// cancel). Whatever answers first wins and the others do nothing, and an answer that raises a new toast
// leaves that new toast on screen. Every wait runs on real time, so toasts close while the game is paused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/hub/UIMenuBase.h"
#include "ui/toast/ToastType.h"
#include "ui/toast/UIToastItem.h"

namespace borl {

class UIMenuToast : public UIMenuBase {
 public:
  using Action = std::function<void()>;

  /// Seconds of the screen's fade-in.
  static constexpr float kFadeInSeconds = 0.15f;
  /// A Tips2 notice waits this long, then rises kTips2Rise units and fades out over kTips2FadeSeconds.
  static constexpr float kTips2HoldSeconds = 1;
  static constexpr float kTips2FadeSeconds = 2;
  static constexpr float kTips2Rise = 150;

  // --- authored ---
  /// A full-screen background that blocks what lies below, shown for Tips3 and TipsAd.
  engine::Ref<engine::Object> bg;
  /// One panel for each ToastType, by its value.
  std::vector<engine::Ref<UIToastItem>> toastObjs;

  // --- taken in Setup ---
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  std::vector<engine::Vec2> toastObjPos;

  // --- the toast on screen ---
  ToastType typeId = ToastType::Tips1;
  Action okCall, cancelCall, closeCall;
  /// The toast has been answered and is closing.
  bool isClose = false;
  engine::RoutineHandle stopAutoClose;

  void Setup() override;
  void Init() override;
  void Cleanup() override {}
  /// Closes the screen, then runs the close action once.
  void UIResponse_Close() override;
  /// The back key presses the panel's close button, when it has one; otherwise it passes below.
  bool OnBackKey() override;

  /// A question in the middle of the screen (Tips3, TipsAd or TipsOkCancel) is up and not answered yet: the
  /// player needs the pointer for it, even in a match that otherwise holds the cursor.
  bool AsksForAnswer() const;
  /// Throws std::invalid_argument for a kind without a panel.
  void ShowToast(ToastType type, std::string tips, float autoTime, Action ok = {}, Action cancel = {},
                 Action close = {});
  /// The OK and the close or cancel buttons of every panel; the argument is not used.
  void onClickOK(int type);
  void onClickClose(int type);
  void SetHead(int headIndex);
  void SetPlayerName(const std::string& Name);

 private:
  UIToastItem* Current() const;
  /// Takes the toast's one answer; false when it has been given already.
  bool TakeAnswer();
  void Press(Action& action);
  /// Shrinks the panel away, then closes the screen, unless a newer toast has replaced this one.
  engine::Routine CloseSoon(uint64_t toast);
  engine::Routine AutoClose(float seconds, uint64_t toast);
  engine::Routine Tips2Close(uint64_t toast);
  void ShrinkPanel();

  /// Counts the toasts shown: work begun for one toast leaves a later one alone.
  uint64_t shown_ = 0;
};

}  // namespace borl
