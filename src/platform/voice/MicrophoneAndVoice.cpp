/*
 * Switches the two buttons' objects on or off together, skipping a reference that yields none.
 */
#include "platform/voice/MicrophoneAndVoice.h"

namespace borl {

void MicrophoneAndVoice::SetState(bool isVisible) {
  for (auto* button : {voiceBtn.TryGet(), microphoneBtn.TryGet()}) {
    if (button != nullptr) button->GetObject().SetActive(isVisible);
  }
}

}  // namespace borl
