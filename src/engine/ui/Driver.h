// Plays the interface the way a player does, for play-throughs: finds a control by the text it shows or by
// its name, and presses it with injected mouse or finger events that go through the real hit test on the
// next frame. No window is needed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rotation.h"

namespace engine {
class Object;
}

namespace engine::ui {

class Driver {
 public:
  /// The control (the nearest object with a control) whose visible text equals `text`, tags left out; falls
  /// back to a text that contains it. Only what is shown counts: active, not faded out, not clipped away.
  /// Of several, the one drawn on top.
  static Object* FindByText(std::string_view text);
  /// The active interface object with that name.
  static Object* FindByName(std::string_view name);
  /// By text first, then by name; throws std::runtime_error naming what is on screen when neither is found.
  static Object& Find(std::string_view textOrName);
  /// Every visible text on the canvases, in drawing order.
  static std::vector<std::string> VisibleTexts();

  /// Whether a press at the object's centre would reach it (nothing covers it).
  static bool IsPressable(Object& control);
  /// Presses and releases the primary mouse button over the control's centre. Throws when something else
  /// would take the press.
  static void Click(Object& control);
  /// The same with a finger.
  static void Tap(Object& control, int finger = 0);
  /// A finger going down at `from`, moving to `to` in `steps` events, and lifting (window pixels).
  static void Swipe(Vec2 from, Vec2 to, int steps = 8, int finger = 0);
  /// Types text into whatever field has focus, as the system's text entry would.
  static void Type(std::string_view text);
};

}  // namespace engine::ui
