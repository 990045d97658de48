/*
 * Runs the prompt as a small state held in `currentlyChanging`: ListenForKey fills it, OnUpdate
 * polls the keys while it is set, and CloseListener empties it.
 */
#include "player/bindings/KeyListener.h"

#include "engine/input/Input.h"
#include "engine/system/Log.h"
#include "engine/ui/Text.h"
#include "presentation/audio/UiSfx.h"

namespace borl {

void KeyListener::OnCreate() {
  Instance = this;
  if (overlay) overlay->SetActive(false);
}

void KeyListener::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void KeyListener::ListenForKey(Row listener, const std::string& actionName) {
  if (alertText) {
    alertText->text = "Press any key for\n\"" + actionName + "\"\n\n<i><size=60%>...escape to go back";
  }
  currentlyChanging = std::move(listener);
  if (overlay) overlay->SetActive(true);
}

void KeyListener::CloseListener() {
  if (overlay) overlay->SetActive(false);
  // This ends the listening, since OnUpdate and Listening both test the function itself, not the
  // overlay.
  currentlyChanging = nullptr;
  UiSfx::PlayClick();
}

void KeyListener::OnUpdate() {
  if (!currentlyChanging) return;
  engine::log::Info("listenign");
  auto& input = engine::Input::Get();
  if (input.ConsumeKeyDown(engine::KeyCode::Escape)) {
    CloseListener();
    return;
  }
  for (engine::KeyCode key : engine::AllKeyCodes()) {
    if (key == engine::KeyCode::None || !input.GetKey(key)) continue;
    // The copy keeps the function alive while it runs, even if the row clears or replaces
    // `currentlyChanging`.
    Row row = currentlyChanging;
    row(key);
    CloseListener();
    return;
  }
}

}  // namespace borl
