#include "player/controls/DesktopControls.h"

#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "player/bindings/InputManager.h"
#include "player/camera/MoveCamera.h"
#include "player/controls/TouchControls.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/map/PingController.h"
#include "ui/hub/UIManager.h"
#include "ui/toast/UIMenuToast.h"

namespace borl {
namespace {

engine::Input& Keys() {
  return engine::Input::Get();
}

float Axis(engine::KeyCode positive, engine::KeyCode negative) {
  return (Keys().GetKey(positive) ? 1.0f : 0.0f) - (Keys().GetKey(negative) ? 1.0f : 0.0f);
}

template <class Button>
InputButton* Find() {
  return Button::ins.TryGet();
}

bool Watching() {
  auto* camera = MoveCamera::Instance.TryGet();
  return camera != nullptr &&
         (camera->state == MoveCamera::CameraState::Spectate || camera->state == MoveCamera::CameraState::Freecam);
}

}  // namespace

bool DesktopControls::WantsCursor() {
  if (GameManager::state != GameManager::GameState::Playing) return false;
  if (Keys().GetKey(kFreeCursor)) return false;
  // A dead player's cursor is free for the revive offer, and captured again once the camera watches the others
  // or flies, as both turn with the mouse.
  if (PlayerStatus::Instance && PlayerStatus::Instance->dead && !Watching()) return false;
  // A question such as whether to leave the match waits for a press on one of its buttons.
  if (auto hub = UIManager::Instance()) {
    auto* toast = hub->GetMenu<UIMenuToast>(UIMenuBase::MenuType::Toast);
    if (toast != nullptr && hub->IsOverlayMenu(toast) && toast->AsksForAnswer()) return false;
  }
  if (auto* panels = OtherInput::Instance.TryGet()) {
    if (panels->paused || panels->inventoryOpen || panels->PauseShown() || panels->TotemShown()) return false;
    // The map is dragged and closed with the pointer, while the keys still walk.
    if (OtherInput::MapShown()) return false;
  }
  return true;
}

void DesktopControls::OnUpdate() {
  bool captured = WantsCursor();
  if (Keys().CursorLocked() != captured) {
    Keys().SetCursorLocked(captured);
    Keys().SetCursorVisible(!captured);
  }
  Stick();
  Look(captured);
  Buttons(captured);
}

void DesktopControls::OnDestroy(engine::DestroyReason reason) {
  // Leaving the match gives the cursor back to the menu; a process that quits needs nothing.
  if (reason == engine::DestroyReason::Quit) return;
  Keys().SetCursorLocked(false);
  Keys().SetCursorVisible(true);
}

void DesktopControls::Stick() {
  auto* stick = InputJoyStick::ins.TryGet();
  if (stick == nullptr) return;
  float x = Axis(InputManager::right, InputManager::left);
  float y = Axis(InputManager::forward, InputManager::backwards);
  bool held = x != 0 || y != 0;
  // Keys leave the stick alone unless they are driving it, so a finger's output is never overwritten.
  if (held || keysDroveStick_) stick->SetKeyOutput(x, y);
  keysDroveStick_ = held;
}

void DesktopControls::Look(bool captured) {
  auto* look = InputDrag::ins.TryGet();
  if (look == nullptr) return;
  if (captured) {
    look->SetMouseDelta(Keys().MouseDelta());
    mouseDroveLook_ = true;
  } else if (mouseDroveLook_) {
    look->SetMouseDelta(glm::vec2(0));
    mouseDroveLook_ = false;
  }
}

void DesktopControls::Follow(InputButton* button, engine::KeyCode key, bool allowed) {
  if (button == nullptr) return;
  if (allowed && Keys().GetKeyDown(key)) button->Press();
  if (Keys().GetKeyUp(key)) button->Release();
}

void DesktopControls::Buttons(bool captured) {
  bool bagOpen = OtherInput::Instance && OtherInput::Instance->inventoryOpen;
  Follow(Find<InputDash>(), InputManager::jump, true);
  Follow(Find<InputThrow>(), InputManager::sprint, true);
  // A click on the HUD with the cursor free is the HUD's, not an attack.
  Follow(Find<InputAttack>(), InputManager::leftClick, captured);
  // The bag's key opens it through its button, and closes it again when it is open.
  if (bagOpen && Keys().GetKeyDown(InputManager::inventory)) {
    OtherInput::Instance->ToggleInventory(OtherInput::CraftingState::Inventory);
  } else {
    Follow(Find<InputEquip>(), InputManager::inventory, true);
  }
  Follow(Find<InputSkill>(), InputManager::map, true);
  if (captured && Keys().GetKeyDown(kPingKey)) {
    if (auto* pings = PingController::Instance.TryGet()) pings->LocalPing();
  }
}

}  // namespace borl
