// The feedback form: a message and a way to reach the player, sent to the server with the machine's memory
// size and operating system. Both fields must be filled. A form that cannot be sent says so and stays open
// with its texts; a sent one closes. The texts stay between openings.
#pragma once

#include "engine/ui/TextField.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {

class UIMenuFeedback : public UIMenuBase {
 public:
  // --- authored ---
  engine::Ref<engine::ui::TextField> contentInput;
  engine::Ref<engine::ui::TextField> contactInput;

  void Init() override { ZoomInWrapper(); }
  /// The send button.
  void OnClickSendFeedback();
};

}  // namespace borl
