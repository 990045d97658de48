// The real scene "Menu" built on the engine, for tests that play the main menu the way a player does: find
// controls by their visible text and press them. Static state of the menu and the online record is reset, so
// each test starts as a process's first menu.
#pragma once

#include <string>

#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace borl::test {

class MenuSceneTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Loads "Menu" and runs the frames that build and start it.
  void LoadMenu();
  /// Clicks the control that shows this text (or has this name), then runs a frame.
  void Press(const std::string& textOrName);
  /// Whether some visible text on screen equals or contains this one.
  bool Shows(const std::string& text) const;
  engine::ui::Canvas& MenuCanvas() const;
};

}  // namespace borl::test
