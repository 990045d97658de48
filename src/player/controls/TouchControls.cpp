#include "player/controls/TouchControls.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace borl {
namespace {

float CanvasScale(const engine::ui::RectTransform& rect) {
  auto* canvas = rect.GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

// Moves an element so that its centre lies at a screen point.
void CentreAt(engine::ui::RectTransform& rect, glm::vec2 screen) {
  rect.anchoredPosition += (screen - rect.ScreenCenter()) / CanvasScale(rect);
}

struct Sector {
  float from;
  float to;
  glm::vec2 output;
};
// Tested in this order, bounds inclusive, so a boundary angle goes to the straight direction.
constexpr Sector kStraight[] = {
    {60, 120, {0, 1}},
    {150, 210, {-1, 0}},
    {240, 300, {0, -1}},
};
constexpr Sector kDiagonal[] = {
    {30, 60, {1, 1}},
    {300, 330, {1, -1}},
    {210, 240, {-1, -1}},
    {120, 150, {-1, 1}},
};
constexpr float kRightLow = 30;
constexpr float kRightHigh = 330;

}  // namespace

bool IsCapturedMouse(const engine::ui::PointerEventData& e) {
  return e.isMouse() && engine::Input::Get().CursorLocked();
}

// --- the stick ---

void InputJoyStick::OnCreate() {
  ins = this;
}

void InputJoyStick::OnStart() {
  ScaleToScreen(engine::Input::Get().ScreenSize().x);
}

void InputJoyStick::ScaleToScreen(float screenWidth) {
  mRadius *= screenWidth / kReferenceWidth;
  mInnerRadius *= screenWidth / kReferenceWidth;
}

void InputJoyStick::OnDisable() {
  // A hidden stick lets go of its finger. Its knob goes back to the centre when it shows again: while it is
  // being hidden its canvas may already be going.
  mStickX = 0;
  mStickY = 0;
  mIsDown = false;
}

void InputJoyStick::OnEnable() {
  if (HasStarted()) PlaceKnob(Centre());
}

glm::vec2 InputJoyStick::Centre() const {
  return mImgBg ? mImgBg->ScreenCenter() : glm::vec2(0);
}

void InputJoyStick::PlaceKnob(glm::vec2 knob) {
  if (!mImgCenter) return;
  mImgCenter->anchoredPosition = (knob - Centre()) / CanvasScale(*mImgCenter);
}

void InputJoyStick::PointerDown(glm::vec2 position) {
  mIsDown = true;
  mPosMapping = position;
  Drag(position);
}

glm::vec2 InputJoyStick::EightWay(float a) {
  if (std::isnan(a)) {
    engine::log::Error("stick angle error {}", a);
    return {0, 0};
  }
  if (a >= kStraight[0].from && a <= kStraight[0].to) return kStraight[0].output;
  if (a <= kRightLow || a >= kRightHigh) return {1, 0};
  for (size_t i = 1; i < std::size(kStraight); ++i) {
    if (a >= kStraight[i].from && a <= kStraight[i].to) return kStraight[i].output;
  }
  for (const auto& sector : kDiagonal) {
    if (a >= sector.from && a <= sector.to) return sector.output;
  }
  engine::log::Error("stick angle error {}", a);
  return {0, 0};
}

void InputJoyStick::Drag(glm::vec2 position) {
  glm::vec2 c = Centre();
  // Only how far the finger moved since it went down counts, not where on the base it went down.
  glm::vec2 p = c + position - mPosMapping;
  float a = glm::degrees(std::atan2(p.y - c.y, p.x - c.x));
  if (a < 0) a += 360;
  mAngle = a;
  float d = engine::Clamp(glm::distance(p, c), 0.0f, mRadius);
  glm::vec2 direction = glm::distance(p, c) > 0 ? glm::normalize(p - c) : glm::vec2(0);
  glm::vec2 knob = c + direction * d;
  PlaceKnob(knob);
  mStickX = 0;
  if (mRadius > 0 && d / mRadius > criticalValue) {
    mStickY = 0;
    glm::vec2 out = EnableRotation360Mode ? (knob - c) / mRadius : EightWay(a);
    mStickX = out.x;
    mStickY = out.y;
  } else if (mStickY < 0) {
    // Back inside the dead zone a forward push keeps walking until the finger lifts; a backward one stops.
    mStickY = 0;
  }
}

void InputJoyStick::PointerUp() {
  PlaceKnob(Centre());
  mStickX = 0;
  mStickY = 0;
  mIsDown = false;
}

void InputJoyStick::SetKeyOutput(float keyX, float keyY) {
  if (mIsDown) return;
  mStickX = keyX;
  mStickY = keyY;
  PlaceKnob(Centre() + glm::vec2(keyX, keyY) * mRadius);
}

// --- the stick's area ---

void ActionBars::OnStart() {
  ReturnStick();
}

void ActionBars::MoveStickTo(glm::vec2 screen) {
  if (joyStick) CentreAt(*joyStick, screen);
}

void ActionBars::ReturnStick() {
  if (joyStick && startPoint) joyStick->anchoredPosition = startPoint->anchoredPosition;
}

void ActionBars::OnPointerDown(engine::ui::PointerEventData& e) {
  if (IsCapturedMouse(e)) return;
  // One finger drives the stick; a second one on the area is ignored until the first lifts.
  if (held_) return;
  held_ = true;
  finger_ = e.pointerId;
  MoveStickTo(e.position);
  if (joy) joy->PointerDown(e.position);
}

void ActionBars::OnDrag(engine::ui::PointerEventData& e) {
  if (held_ && e.pointerId == finger_ && joy) joy->Drag(e.position);
}

void ActionBars::OnPointerUp(engine::ui::PointerEventData& e) {
  if (!held_ || e.pointerId != finger_) return;
  held_ = false;
  if (joy) joy->PointerUp();
  ReturnStick();
}

// --- the look area ---

void InputDrag::OnCreate() {
  ins = this;
}

void InputDrag::OnDisable() {
  PointerUp();
}

void InputDrag::OnPointerDown(engine::ui::PointerEventData& e) {
  if (!IsCapturedMouse(e)) PointerDown(e.position);
}

void InputDrag::OnDrag(engine::ui::PointerEventData& e) {
  if (mIsDown) Drag(e.position);
}

void InputDrag::OnPointerUp(engine::ui::PointerEventData&) {
  if (mIsDown) PointerUp();
}

void InputDrag::PointerDown(glm::vec2 position) {
  mIsDown = true;
  mLastStickX = position.x;
  mLastStickY = position.y;
  Drag(position);
}

void InputDrag::Drag(glm::vec2 position) {
  mStickX = position.x - mLastStickX;
  mStickY = position.y - mLastStickY;
  mLastStickX = position.x;
  mLastStickY = position.y;
}

void InputDrag::PointerUp() {
  mIsDown = false;
  mStickX = mStickY = mLastStickX = mLastStickY = 0;
}

void InputDrag::SetMouseDelta(glm::vec2 delta) {
  if (mIsDown) return;
  mStickX = delta.x;
  mStickY = delta.y;
}

// --- buttons ---

void InputButton::Press() {
  isPressed = true;
  tapUnread_ = true;
}

void InputButton::Release() {
  if (!isPressed) return;
  isPressed = false;
  if (kind_.hasUp) isPressedUp = true;
}

void InputButton::OnPointerDown(engine::ui::PointerEventData& e) {
  if (!IsCapturedMouse(e)) Press();
}

void InputButton::OnPointerUp(engine::ui::PointerEventData&) {
  Release();
}

void InputButton::OnDrag(engine::ui::PointerEventData& e) {
  if (kind_.dragPresses && !IsCapturedMouse(e)) Press();
}

bool InputButton::ReadPressed() {
  bool pressed = kind_.latchPress ? tapUnread_ : (isPressed || tapUnread_);
  tapUnread_ = false;
  return pressed;
}

bool InputButton::ReadPressedUp() {
  bool up = isPressedUp;
  isPressedUp = false;
  return up;
}

}  // namespace borl
