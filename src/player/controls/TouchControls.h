// The on-screen controls of the match: a floating movement stick with its touch area, a look area that turns
// finger drags into per-event deltas, and six buttons. Each keeps its values in a static instance; nothing here
// acts on the game: PlayerOperation reads them. The desktop controls press the same controls from keys.
//
// Pointer positions are screen pixels, origin bottom left.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class RectTransform;
}

namespace borl {

/// While the cursor is captured for looking, the mouse presses no on-screen control: its buttons and motion
/// reach the game through the desktop controls.
bool IsCapturedMouse(const engine::ui::PointerEventData& e);

/// The movement stick: its output is how far the finger moved since it went down, within the travel radius.
class InputJoyStick : public engine::Component {
 public:
  static inline engine::Ref<InputJoyStick> ins;
  /// The width at which mRadius is in pixels; the radius grows with the screen.
  static constexpr float kReferenceWidth = 1136;

  engine::Ref<engine::ui::RectTransform> mImgBg;
  engine::Ref<engine::ui::RectTransform> mImgCenter;
  float mRadius = 70;
  float mInnerRadius = 65;
  /// Dead zone as a share of mRadius.
  float criticalValue = 0;
  /// Analogue output; false: eight directions.
  bool EnableRotation360Mode = true;

  glm::vec2 mPosMapping{0};
  float mAngle = 0;
  float mStickX = 0;
  float mStickY = 0;
  bool mIsDown = false;
  bool isUsingStick = false;

  static float StickX() { return ins ? ins->mStickX : 0.0f; }
  static float StickY() { return ins ? ins->mStickY : 0.0f; }

  void PointerDown(glm::vec2 position);
  void Drag(glm::vec2 position);
  void PointerUp();
  /// Output from keys while no finger is on the stick.
  void SetKeyOutput(float x, float y);
  /// The eight-way output of an angle in degrees; neutral (with an error line) for an angle that is no number.
  static glm::vec2 EightWay(float angle);
  /// Radius scaling to the screen width, as when the stick starts.
  void ScaleToScreen(float screenWidth);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  glm::vec2 Centre() const;
  void PlaceKnob(glm::vec2 knob);
};

/// The touch area around the stick: the stick jumps to where a finger goes down and returns to its rest.
class ActionBars : public engine::Component,
                   public engine::ui::PointerDownHandler,
                   public engine::ui::PointerUpHandler,
                   public engine::ui::DragHandler {
 public:
  engine::Ref<engine::ui::RectTransform> joyStick;
  engine::Ref<engine::ui::RectTransform> startPoint;
  engine::Ref<InputJoyStick> joy;

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  bool DragsImmediately() const override { return true; }

 protected:
  void OnStart() override;

 private:
  void MoveStickTo(glm::vec2 screen);
  void ReturnStick();
  int finger_ = 0;
  bool held_ = false;
};

/// The look area: the movement of the last drag event, which stays until the next one or the finger lifts.
class InputDrag : public engine::Component,
                  public engine::ui::PointerDownHandler,
                  public engine::ui::PointerUpHandler,
                  public engine::ui::DragHandler {
 public:
  static inline engine::Ref<InputDrag> ins;

  float mStickX = 0;
  float mStickY = 0;
  float mLastStickX = 0;
  float mLastStickY = 0;
  bool mIsDown = false;

  static float StickX() { return ins ? ins->mStickX : 0.0f; }
  static float StickY() { return ins ? ins->mStickY : 0.0f; }

  void PointerDown(glm::vec2 position);
  void Drag(glm::vec2 position);
  void PointerUp();
  /// A look delta from the mouse, replaced each frame while no finger is on the area.
  void SetMouseDelta(glm::vec2 delta);

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  bool DragsImmediately() const override { return true; }

 protected:
  void OnCreate() override;
  void OnDisable() override;
};

/// A button of the touch layer. A level reads true while held; a latch reads true once per press and is
/// cleared by the read. A tap that begins and ends between two reads still reads once, as a level too.
class InputButton : public engine::Component,
                    public engine::ui::PointerDownHandler,
                    public engine::ui::PointerUpHandler,
                    public engine::ui::DragHandler {
 public:
  struct Kind {
    bool latchPress;   // IsPressed is a latch rather than a level
    bool hasUp;        // the button has a release latch
    bool dragPresses;  // a drag on the button presses it again
  };

  bool isPressed = false;
  bool isPressedUp = false;

  explicit InputButton(Kind kind) : kind_(kind) {}

  void Press();
  void Release();
  /// Reads the press as its kind says.
  bool ReadPressed();
  bool ReadPressedUp();

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  bool DragsImmediately() const override { return true; }

 protected:
  // A hidden button lets go, and a press not yet read is dropped with it; a release latch stays.
  void OnDisable() override {
    isPressed = false;
    tapUnread_ = false;
  }

 private:
  Kind kind_;
  bool tapUnread_ = false;  // pressed since the last read
};

/// One button class per role, each with its own static instance.
template <class Self, bool latchPress, bool hasUp, bool dragPresses>
class InputButtonOf : public InputButton {
 public:
  static inline engine::Ref<Self> ins;
  InputButtonOf() : InputButton(Kind{latchPress, hasUp, dragPresses}) {}
  static bool IsPressed() { return ins ? ins->ReadPressed() : false; }
  static bool IsPressedUp() { return ins ? ins->ReadPressedUp() : false; }

 protected:
  void OnCreate() override { ins = static_cast<Self*>(this); }
};

/// Use the held item.
class InputAttack final : public InputButtonOf<InputAttack, true, true, false> {};
class InputLeftAttack final : public InputButtonOf<InputLeftAttack, true, true, false> {};
/// Open the map.
class InputSkill final : public InputButtonOf<InputSkill, true, true, true> {};
/// Open the bag.
class InputEquip final : public InputButtonOf<InputEquip, true, true, true> {};
/// Sprint.
class InputThrow final : public InputButtonOf<InputThrow, false, true, true> {};
/// Jump.
class InputDash final : public InputButtonOf<InputDash, false, false, true> {};

}  // namespace borl
