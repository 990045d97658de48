// The prize wheel of a match. Its eight cells are read from the downloaded configuration each time it opens,
// the match's mode choosing its own prizes when it has any. A draw costs a number of rewarded videos, counted
// across matches; the draw spins the wheel on real time, as the match stays paused behind it, and grants the
// prize that the wheel stops on. A configuration the wheel cannot use is logged and draws nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace borl {

class UILotteryItem;

class UIMenuLottery : public UIMenuBase {
 public:
  static constexpr const char* kAdTimesKey = "GetLotteryAdTimes";
  static constexpr const char* kWatch = "观看\n视频";
  static constexpr const char* kDraw = "立即\n抽奖";
  static constexpr float kSpinSeconds = 10;
  static constexpr float kCellDegrees = 45;
  static constexpr float kTurns = 10;

  // --- authored ---
  /// The wheel's cells in angle order: cell i is centred kCellDegrees x (i + 0.5) round the wheel.
  std::vector<engine::Ref<UILotteryItem>> items;
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Text> textUI;
  engine::Ref<engine::ui::RectTransform> rotateObj;

  // --- state ---
  int curSelect = 0;
  bool isStart = false;
  int totalWeight = 0;
  int lotteryTimes = 1;
  /// The cells were filled from a configuration that the wheel can draw from.
  bool ready = false;

  /// The cell a draw `d` (0 <= d < the total weight) lands on: the first whose running total exceeds it.
  static int PickCell(std::span<const int> weights, int d);
  /// The wheel's angle that stops cell `cell` under the pointer, ten turns on.
  static float StopAngle(int cell);

  /// Counts a video towards the draw, or draws once enough have been watched.
  void OnClickStart();
  void BeginLottery();
  /// Loads the cells from the configuration; false, logged, when it cannot be used.
  bool InitData();
  void SetAdTimes();

  void Setup() override;
  void Init() override;
  void UIResponse_Close() override;

 private:
  void Finish();
};

}  // namespace borl
