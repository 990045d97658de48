/*
 * Polls the on-screen controls once per frame and spreads the result: movement goes to the body
 * through SetInput, use and build presses go to their systems, and the look drag is summed into
 * cameraRot. Button reads consume their taps, so MyInput keeps each result in a field and works
 * from that. It runs before Look, because the third-person pitch easing tests the x and y just
 * read. When the game is over or a panel blocks play, the fields are set to neutral, so the next
 * physics step does not go on walking with old stick values.
 */
#include "player/input/PlayerInput.h"

#include "combat/weapons/UseInventory.h"
#include "core/match/GameManager.h"
#include "core/settings/CurrentSettings.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Time.h"
#include "items/building/BuildManager.h"
#include "player/bindings/InputManager.h"
#include "player/input/PlayerOperation.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/InputCancasRoot.h"
#include "player/panel/OtherInput.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/map/Map.h"
#include "ui/hud/UiController.h"

namespace borl {
namespace {

// One pixel of drag turns 0.1 degree at the default sensitivity of 5.
constexpr float kDragScale = 0.1f;
constexpr float kSensitivityScale = 10;
constexpr float kLookStep = 0.02f;
constexpr float kMaxPitch = 90;
constexpr float kTpsPitchEase = 3;
constexpr float kWallRollSmoothing = 0.2f;

}  // namespace

void PlayerInput::OnCreate() {
  Instance = this;
  // The body must sit on the same object. Without it MyInput stops early and no physics step is
  // run, while Look still works from its own angles.
  playerMovement = GetObject().Get<PlayerMovement>();
  if (playerMovement) {
    playerCam = playerMovement->playerCam;
    orientation = playerMovement->orientation;
  }
  if (CurrentSettings::Instance) sensMultiplier = CurrentSettings::Instance->sensMultiplier;
}

void PlayerInput::OnDestroy(engine::DestroyReason) {
  // Cleared only while it still points here, so an instance that has since taken over is not lost.
  if (Instance.TryGet() == this) Instance.Reset();
}

float PlayerInput::GetMouseX() {
  float setting = CurrentSettings::Instance ? CurrentSettings::Instance->Sensitivity : 5.0f;
  sensitivity = setting * kSensitivityScale;
  // At the setting 5, sensitivity becomes 50, so a drag of 20 pixels gives 20 * 0.1 * 50 * 0.02 =
  // 2 degrees with a multiplier of 1. No frame time enters, since a drag delta is a distance and
  // not a rate.
  return PlayerOperation::DragStickX() * kDragScale * sensitivity * kLookStep * sensMultiplier;
}

float PlayerInput::GetMouseY() {
  float setting = CurrentSettings::Instance ? CurrentSettings::Instance->Sensitivity : 5.0f;
  sensitivity = setting * kSensitivityScale;
  return PlayerOperation::DragStickY() * kDragScale * sensitivity * kLookStep * sensMultiplier;
}

void PlayerInput::StopInput() {
  sprinting = false;
  jumping = false;
  mouseScroll = 0;
  x = 0;
  y = 0;
  // Crouching is passed on unchanged. The zero direction leaves a third-person body facing where
  // it last walked.
  if (playerMovement) playerMovement->SetInput(glm::vec2(0), crouching, false, false);
}

void PlayerInput::OnUpdate() {
  if (!active) return;
  // Returning here skips Look as well, so the view stands still, whereas a blocking panel stops
  // only the movement unless lockCamera is set.
  if (GameManager::state == GameManager::GameState::GameOver) {
    StopInput();
    return;
  }
  MyInput();
  Look();
}

void PlayerInput::OnFixedUpdate() {
  if (active && playerMovement) playerMovement->Movement(x, y);
}

void PlayerInput::MyInput() {
  // With the map open the player keeps moving.
  bool mapOpen = Map::Instance && Map::Instance->active;
  if (OtherInput::Instance && OtherInput::Instance->OtherUiActive() && !mapOpen) {
    StopInput();
    return;
  }
  if (!playerMovement) return;

  x = PlayerOperation::StickX();
  y = PlayerOperation::StickY();
  jumping = PlayerOperation::IsDashPressed();
  sprinting = PlayerOperation::IsThrowPressed();
  if (auto* root = InputCancasRoot::Instance(); root && root->autoRun) {
    sprinting = true;
    // Sprinting stays true for this frame even with no stamina left; the body falls back to its
    // walking speed by itself in CheckInput.
    if (PlayerStatus::Instance && !(PlayerStatus::Instance->stamina > 0)) root->SetAutoRun();
  }
  auto& input = engine::Input::Get();
  mouseScroll = input.Wheel().y;
  // The body's physics step may ask for the same jump again. The first call that succeeds clears
  // readyToJump, so one press cannot give two impulses.
  if (jumping) playerMovement->Jump();

  // The second latch is read only when the first is empty, so a left use of the same frame waits a frame.
  if (PlayerOperation::IsAttackPressed() || PlayerOperation::IsLeftAttackPressed()) {
    if (GameManager::IsTPSMode) {
      playerMovement->UseInventory();
    } else if (UseInventory::Instance) {
      UseInventory::Instance->Use();
    }
  }
  // Tested after the press, so a tap that begins and ends within one frame uses the item first and
  // then releases it.
  if (PlayerOperation::IsAttackPressedUp() || PlayerOperation::IsLeftAttackPressedUp()) {
    if (GameManager::IsTPSMode) {
      playerMovement->UseInventoryCancel();
    } else if (UseInventory::Instance) {
      UseInventory::Instance->UseButtonUp();
    }
  }
  Building(input);
  if (input.GetKey(engine::KeyCode::LeftShift) && input.GetKey(engine::KeyCode::U) &&
      input.GetKeyDown(engine::KeyCode::I) && UiController::Instance) {
    UiController::Instance->ToggleHud();
  }
  playerMovement->SetInput(glm::vec2(x, y), crouching, jumping, sprinting);
}

void PlayerInput::Building(engine::Input& input) {
  auto* builder = BuildManager::Instance.TryGet();
  if (builder == nullptr) return;
  if (input.GetKeyDown(InputManager::rightClick)) builder->RequestBuildItem();
  if (auto* root = InputCancasRoot::Instance()) root->SetRotateObj(builder->CanBuild());
  // Only the sign of the wheel counts: a scroll of 3 in one frame turns the preview one step, like
  // a scroll of 1.
  if (mouseScroll != 0) builder->RotateBuild(mouseScroll > 0 ? 1 : -1);
  if (input.GetKeyDown(engine::KeyCode::R)) builder->RotateBuild(1);
}

void PlayerInput::Look() {
  if (OtherInput::lockCamera) return;
  float a = GetMouseX();
  float b = GetMouseY();
  if (CurrentSettings::invertedHor) a = -a;
  if (CurrentSettings::invertedVer) b = -b;
  // Dragging up gives a positive b, and a positive pitch looks down, hence the subtraction.
  xRotation -= b;
  // The yaw is read back from the camera, so a turn made elsewhere is kept. Without a camera it
  // adds up in desiredX.
  float camYaw = playerCam ? playerCam->transform().LocalEulerAngles().y : desiredX;
  desiredX = a + camYaw;
  xRotation = engine::Clamp(xRotation, -kMaxPitch, kMaxPitch);

  if (GameManager::IsTPSMode && (xRotation > kTpsMaxPitch || xRotation < kTpsMinPitch) && (x != 0 || y != 0)) {
    // Walking at a pitch of 50 with a frame of 0.02 s, the target is 30 and the lerp share 0.06,
    // so the pitch becomes 48.8. Standing still, the player may look outside the band.
    clampRot = engine::Clamp(xRotation, kTpsMinPitch, kTpsMaxPitch);
    xRotation = engine::Lerp(xRotation, clampRot, engine::Time::DeltaTime() * kTpsPitchEase);
  }
  actualWallRotation = engine::SmoothDamp(actualWallRotation, wallRunRotation, wallRotationVel, kWallRollSmoothing,
                                          engine::Time::DeltaTime());
  cameraRot = glm::vec3(xRotation, desiredX, actualWallRotation);
  // In third person the body turns towards its walking direction instead, in PlayerMovement.
  if (!GameManager::IsTPSMode && orientation) orientation->transform().SetLocalRotation(engine::Euler(0, desiredX, 0));
}

}  // namespace borl
