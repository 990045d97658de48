/*
 * Forwards each query to the static reader of one control and keeps no input state of its own. The
 * button queries change what they read: a latch that has answered true answers false to the next
 * caller, even in the same frame, so each latch should have one reader that shares the result.
 */
#include "player/input/PlayerOperation.h"

#include "player/controls/TouchControls.h"

namespace borl {

void PlayerOperation::OnCreate() {
  // A second instance destroys its own object and leaves before touching ins, so the first one
  // stays registered. The test in OnDestroy then keeps the duplicate from clearing it.
  if (ins && ins.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  ins = this;
}

void PlayerOperation::OnDestroy(engine::DestroyReason) {
  if (ins.TryGet() == this) ins.Reset();
}

float PlayerOperation::StickX() {
  return InputJoyStick::StickX();
}
float PlayerOperation::StickY() {
  return InputJoyStick::StickY();
}
float PlayerOperation::DragStickX() {
  return InputDrag::StickX();
}
float PlayerOperation::DragStickY() {
  return InputDrag::StickY();
}
bool PlayerOperation::IsDashPressed() {
  return InputDash::IsPressed();
}
bool PlayerOperation::IsThrowPressed() {
  return InputThrow::IsPressed();
}
bool PlayerOperation::IsThrowPressedUp() {
  return InputThrow::IsPressedUp();
}
bool PlayerOperation::IsAttackPressed() {
  return InputAttack::IsPressed();
}
bool PlayerOperation::IsAttackPressedUp() {
  return InputAttack::IsPressedUp();
}
bool PlayerOperation::IsLeftAttackPressed() {
  return InputLeftAttack::IsPressed();
}
bool PlayerOperation::IsLeftAttackPressedUp() {
  return InputLeftAttack::IsPressedUp();
}
bool PlayerOperation::IsSkillPressed() {
  return InputSkill::IsPressed();
}
bool PlayerOperation::IsSkillPressedUp() {
  return InputSkill::IsPressedUp();
}
bool PlayerOperation::IsEquipSkillPressed() {
  return InputEquip::IsPressed();
}
bool PlayerOperation::IsEquipSkillPressedUp() {
  return InputEquip::IsPressedUp();
}

}  // namespace borl
