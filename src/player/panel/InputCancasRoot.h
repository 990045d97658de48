// The root of the match's touch layer: the buttons that are not movement controls (pause, introduction,
// lottery, interact, build rotate and place, auto-run), the coin video with its daily count, and the four timed
// status items. The movement controls under it stay hidden until a finger first touches the screen.
#pragma once

#include <array>
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

namespace borl {

class UIStatusItem;

class InputCancasRoot : public engine::Component {
 public:
  enum class StatusType : int32_t { Invincible = 0, Jump = 1, Attack = 2, Speed = 3 };
  static constexpr int kStatusItems = 4;

  static inline engine::Ref<InputCancasRoot> instance;
  static InputCancasRoot* Instance() { return instance.TryGet(); }

  // --- authored ---
  /// The stick, look area and action buttons: shown once a finger has touched the screen.
  engine::Ref<engine::Object> touchControls;
  engine::Ref<engine::Object> Joystick;
  engine::Ref<engine::Object> Dash;
  engine::Ref<engine::Object> Attack;
  engine::Ref<engine::Object> Throw;
  engine::Ref<engine::Object> RotateObj;
  engine::Ref<engine::Object> PlaceObj;
  engine::Ref<engine::ui::Text> adTimes;
  engine::Ref<engine::Object> lottery;
  bool autoRun = false;
  engine::Ref<engine::Object> autoRunObj;
  engine::Ref<engine::Object> autoRunObj1;
  engine::Ref<engine::Object> voice;
  engine::Ref<engine::Object> addAttributeObj;
  std::array<engine::Ref<UIStatusItem>, kStatusItems> statusItems;

  int curAdTimes = 0;
  int buyGoldsTimes = 6;
  int buyGoldsNum = 1000;
  /// A finger has touched the screen in this match.
  bool touchSeen = false;

  /// Whether that status item's timer runs; false for an item that does not exist.
  static bool GetStatus(StatusType typeId);
  /// Its factor while active; 1 for an item that does not exist.
  static float GetStatusNum(StatusType typeId);

  void onClickPause();
  void onClickIntroduction();
  void onClickLottery();
  void SetInteract();
  void SetRotate();
  void SetPlace();
  void SetRotateObj(bool isVisible);
  void SetAutoRun();
  void OnClickAd();
  void OnClickAddStatus(int index);
  void OnClickStatusAd(int index);
  void ReviveAutoUseTool();
  void Init();
  void SetAdTimes();
  void InitStatus();
  /// Shows the stick and action buttons.
  void ShowTouchControls();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  UIStatusItem* Item(int index) const;
};

}  // namespace borl
