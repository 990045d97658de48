// One panel of the toast screen, for one kind of toast: its message text and, for the kinds about another
// player, that player's head picture and name.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace borl {

class UIToastItem : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Text> text;
  engine::Ref<engine::ui::Image> imgHead;  // optional
  engine::Ref<engine::ui::Text> txtName;   // optional
  /// The panel's close or cancel button, when it has one: the back key presses it.
  engine::Ref<engine::ui::Button> closeButton;

  void SetText(const std::string& title);
  /// The head at `headIndex` of the hub's heads; an index outside them (a peer's) shows head 0.
  void SetHead(int headIndex);
  void SetPlayerName(const std::string& Name);
};

}  // namespace borl
