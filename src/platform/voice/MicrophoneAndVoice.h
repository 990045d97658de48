// The match's voice and microphone buttons. They only show or hide themselves: nothing in a match talks yet,
// so they are authored hidden and their presses do nothing.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace borl {

class MicrophoneAndVoice : public engine::Component {
 public:
  // --- authored ---
  engine::Ref<engine::ui::Button> voiceBtn;
  engine::Ref<engine::ui::Button> microphoneBtn;
  /// The crossed-out marks over each button.
  engine::Ref<engine::Object> closeVoice;
  engine::Ref<engine::Object> closeMicrophone;

  /// Shows or hides both buttons.
  void SetState(bool isVisible);
  void SetButtonState() {}
  void OnClickToCloseOrOpenVoice() {}
  void OnClickToCloseOrOpenMicrophone() {}
};

}  // namespace borl
