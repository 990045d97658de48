// The locked-mode notice: tells how a locked game mode is unlocked, by watching rewarded videos or by playing
// minutes of Creative on Easy, and counts the videos. Opened by the lock check when a locked mode's button is
// pressed; once the videos are watched it closes itself and the player presses the mode again.
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace borl {

class UIMenuLockTips : public UIMenuBase {
 public:
  static std::string AdTimesKey(int mode) { return "lockModeAdTimes_" + std::to_string(mode); }
  /// The ad button's label.
  static std::string ButtonText(int watched, int need) {
    return "观看广告解锁 (" + std::to_string(watched) + "/" + std::to_string(need) + ")";
  }
  /// The explanation: the minutes of Creative that unlock the mode and how many are still missing.
  static std::string TipsText(int minutes, int secondsPlayed) {
    return "游玩休闲模式" + std::to_string(minutes) + "分钟解锁该模式\n（还差" +
           std::to_string(minutes - secondsPlayed / 60) + "分钟）";
  }

  // --- authored ---
  engine::Ref<engine::ui::Text> Txt_tips;
  /// The ad button's label; its parent is the button.
  engine::Ref<engine::ui::Text> Txt_btn;
  /// Shown once the videos have unlocked the mode.
  engine::Ref<engine::ui::Text> Txt_locked;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  // --- state ---
  /// The locked mode this notice is about.
  int selMode = 0;

  void SetMode(int mode) { selMode = mode; }
  /// Watches a video towards unlocking the mode.
  void OnClickAdButton();
  /// Shows the counts; closes the notice when the videos have unlocked the mode.
  void InitAdTimes();

  void Setup() override;
  void Init() override;
  void UIResponse_Close() override;

 protected:
  void OnUpdate() override;

 private:
  /// Closes the notice; when it is still being opened, on its first frame.
  void CloseSelf();

  bool closePending_ = false;
};

}  // namespace borl
