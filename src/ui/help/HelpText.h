// A help text that names the player's keys: each "{binding}" in its source reads as the key bound to it now,
// filled in whenever the text is shown, so a key changed in the settings shows on the next opening.
//
// Bindings: forward, backwards, left, right, jump, sprint, interact, inventory, map, leftClick, rightClick, and
// the fixed ping and freeCursor. An unknown name stays as it is written.
#pragma once

#include <string>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace borl {

class HelpText : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Text> text;
  std::string source;

  /// `source` with its bindings named.
  static std::string Fill(const std::string& source);
  /// How a key reads to a player.
  static std::string KeyLabel(engine::KeyCode key);

 protected:
  void OnEnable() override;
};

}  // namespace borl
