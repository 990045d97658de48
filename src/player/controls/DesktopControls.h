// Keys and mouse feed the same on-screen controls as fingers, through the key bindings: the movement keys are
// the stick, mouse motion is the look delta (replaced each frame), and jump, sprint, the primary button, the bag
// and the map keys press their buttons. The cursor is captured only while playing with no panel open, and is
// freed while Left Alt is held, so the HUD's buttons can be clicked.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"

namespace borl {

class InputButton;

class DesktopControls : public engine::Component {
 public:
  /// The key that frees the cursor while held.
  static constexpr engine::KeyCode kFreeCursor = engine::KeyCode::LeftAlt;
  /// Pings the point in view.
  static constexpr engine::KeyCode kPingKey = engine::KeyCode::Mouse2;

  /// Whether the cursor should be captured now.
  static bool WantsCursor();

 protected:
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void Stick();
  void Look(bool captured);
  void Buttons(bool captured);
  static void Follow(InputButton* button, engine::KeyCode key, bool allowed);

  bool keysDroveStick_ = false;
  bool mouseDroveLook_ = false;
};

}  // namespace borl
