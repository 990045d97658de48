// The revive offer shown when the local player's hit points reach zero: watch a rewarded video to stand up
// again on the spot, or give up, by the button or when the countdown runs out. It also sells the four status
// boosts for videos. The player character opens it, paused, with the two outcomes as actions; exactly one of
// them runs for each opening, whichever is decided first.
//
// How it opens depends on the match: online the countdown is short while teammates still stand (10 s) and long
// with a hint when nobody does (30 s); a local survival match counts 30 s; the other local modes wait for a
// button and offer the boosts.
#pragma once

#include <array>
#include <functional>

#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace borl {

class UIMenuRevive : public UIMenuBase {
 public:
  using Action = std::function<void()>;
  static constexpr int kStatusItems = 4;
  /// Countdowns in real seconds.
  static constexpr float kOnlineCountdown = 10;
  static constexpr float kLongCountdown = 30;
  /// The revive panel's height on the screen, lower when the hint of an online match with nobody alive shows.
  static constexpr float kPanelHeight = -70;
  static constexpr float kPanelHeightWithTips = -35;
  static constexpr const char* kGiveUp = "放弃";

  // --- authored ---
  /// Shown in local matches other than survival: the boosts.
  engine::Ref<engine::Object> item1;
  /// Shown with a countdown.
  engine::Ref<engine::Object> item2;
  /// Shown with item1.
  engine::Ref<engine::Object> itemBottom;
  /// The give-up button's label.
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::RectTransform> rectRevive;
  /// The hint of an online match in which nobody is left standing.
  engine::Ref<engine::Object> netTips;
  /// The charges of each boost, by boost index.
  std::array<engine::Ref<engine::ui::Text>, kStatusItems> texts;

  // --- state ---
  /// Real seconds left before the player gives up; 0 when nothing counts down.
  float curReviveTime = 0;
  Action okCall;
  Action cancelCall;

  /// The outcomes of this opening: revive, give up.
  void SetCallBack(Action ok, Action cancel);
  /// Revive: stops the countdown and asks for a rewarded video, whose end revives the player.
  void OnClickBtn();
  /// Buys the charges of boost `index` with a rewarded video.
  void OnClickStatusAd(int index);
  /// Each count text reads the stored charges of its boost.
  void InitStatus();
  /// The give-up label with the whole seconds left.
  static std::string GiveUpLabel(float secondsLeft);

  void Setup() override;
  void Init() override;
  /// Give up: the button, the back key and the end of the countdown.
  void UIResponse_Close() override;

 protected:
  void OnUpdate() override;

 private:
  /// Takes the outcome of this opening; false when one was taken already.
  bool Decide();
  void ShowMode();

  /// One outcome for each opening: a video that ends after the player gave up revives nobody.
  bool decided_ = false;
  /// Counts the openings, so a video asked for in an earlier one cannot decide this one.
  int opening_ = 0;
};

}  // namespace borl
