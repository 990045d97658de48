// What the player is pressing, for the whole match: a static facade over the on-screen controls. A control
// that is missing reads neutral (0 or false), so the same code runs with or without the touch layout.
// A level reads true while held; a latch reads true once per press (or release) and is cleared by the read.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class PlayerOperation : public engine::Component {
 public:
  static inline engine::Ref<PlayerOperation> ins;

  /// Walk direction, each -1..1.
  static float StickX();
  static float StickY();
  /// Look: the pixel delta of the last drag event.
  static float DragStickX();
  static float DragStickY();
  /// Jump (level).
  static bool IsDashPressed();
  /// Sprint (level), and its release (latch).
  static bool IsThrowPressed();
  static bool IsThrowPressedUp();
  /// Use the held item, and release it (latches).
  static bool IsAttackPressed();
  static bool IsAttackPressedUp();
  static bool IsLeftAttackPressed();
  static bool IsLeftAttackPressedUp();
  /// Open the map (latches).
  static bool IsSkillPressed();
  static bool IsSkillPressedUp();
  /// Open the inventory (latches).
  static bool IsEquipSkillPressed();
  static bool IsEquipSkillPressedUp();
  static void Die() {}

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
