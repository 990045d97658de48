// The modal panels that the stand-in phone shows over the game, as a phone's system dialogs would: a title, a
// text and a row of buttons, on a canvas of their own above every screen of the game. A dialog is kept across
// scene loads and closes when one of its buttons is pressed.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "engine/ui/Kit.h"

namespace borl::standins {

class StandInDialog {
 public:
  /// Above every canvas of the game.
  static constexpr int kSortOrder = 1000;

  struct Choice {
    std::string label;
    std::function<void()> action;
    engine::ui::kit::Tone tone = engine::ui::kit::Tone::Primary;
  };

  /// Opens a dialog on a new root object named `name`; each choice closes it, then runs its action. Returns
  /// the root; its text is the object "Body".
  static engine::Object& Open(std::string name, std::string title, std::string body, std::vector<Choice> choices);
  /// The text of an open dialog.
  static engine::ui::Text& Body(engine::Object& dialog);
};

}  // namespace borl::standins
