// The start-bonus screen, shown before a new local run when the configuration asks for it. Each bonus of the
// run's mode is earned for good by watching a number of rewarded videos; the run then starts with every bonus
// earned so far. Survival and Creative have a panel each; the other modes have no bonuses.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace borl {

class UIMenuBornAd : public UIMenuBase {
 public:
  static constexpr int kSurvival = 0;
  static constexpr int kCreative = 2;

  /// The stored count of videos watched for bonus `index` of `mode`.
  static std::string AdTimesKey(int mode, int index) {
    return "initGameAdTimes" + std::to_string(mode) + "_" + std::to_string(index);
  }
  /// The counter text of a bonus.
  static std::string CounterText(int watched, int need) {
    return "观看广告 " + std::to_string(watched) + "/" + std::to_string(need);
  }

  // --- authored; by bonus index, an empty entry being no bonus ---
  /// The survival panel's earned markers and ad counters; each counter's parent is its ad button.
  std::vector<engine::Ref<engine::ui::Text>> texts, adTexts;
  /// The same for the creative panel.
  std::vector<engine::Ref<engine::ui::Text>> texts2, adTexts2;
  /// Shown in place of both panels for a mode without bonuses; may be absent.
  engine::Ref<engine::Object> noBonus;

  // --- state ---
  /// The mode of the run being started: 0 survival, 2 creative; any other shows no bonuses.
  int modelType = kSurvival;

  /// Chooses the panel of a mode; called before the screen opens.
  void SetType(int typeId);
  /// Watches a video towards bonus `index` of the current mode.
  void OnClickAdButton(int index);
  /// Starts the new run with the bonuses earned.
  void OnClickOK();
  /// Shows each bonus's counter, and its ad button or earned marker.
  void InitAdTimes();

  void Setup() override;
  void Init() override;
  void UIResponse_Close() override;

 private:
  engine::Ref<engine::Object> survivalBackground_;
  engine::Ref<engine::Object> creativeBackground_;
};

}  // namespace borl
