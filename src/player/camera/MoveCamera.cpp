/*
 * Runs one camera routine per late update, chosen by `state`. A death enters the death view and
 * schedules StartSpectating; spectating and free flight then switch to each other on input, and
 * PlayerRespawn returns to the player's view. `target` is shared: it is the ragdoll in the death
 * view and the orbit pivot while spectating, so it is cleared between the two. While spectating
 * the rig is a child of that pivot and has to be detached before another state places it.
 */
#include "player/camera/MoveCamera.h"

#include "core/match/GameManager.h"
#include "core/settings/CurrentSettings.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "player/PlayerManager.h"
#include "player/bindings/InputManager.h"
#include "player/controls/TouchControls.h"
#include "player/input/PlayerInput.h"
#include "player/input/PlayerOperation.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/effects/PPController.h"

namespace borl {
namespace {

constexpr float kBobScale = 0.15f;
constexpr float kBobLimit = 3;
constexpr float kMaxPitch = 90;
constexpr float kDesyncEase = 15;
constexpr float kVaultEase = 7;
constexpr float kCrouchTilt = 6;
constexpr float kTiltEase = 8;
constexpr float kDeathRise = 3;
constexpr float kOrbitSpeed = 1.5f;
constexpr float kOrbitEase = 10;
// The spectator camera stops this far short of an obstacle behind the pivot.
constexpr float kObstacleGap = 0.8f;
constexpr float kFreecamSpeed = 15;
constexpr float kFreecamSprint = 4;
constexpr const char* kOrbitName = "cameraOrbit";
constexpr float kFreecamStrafe = 0.5f;

bool Held(engine::KeyCode key) {
  return engine::Input::Get().GetKey(key);
}

bool Down(engine::KeyCode key) {
  return engine::Input::Get().GetKeyDown(key);
}

// A finger's push on the movement stick; zero without one. It flies the free camera as the movement keys do.
glm::vec2 FingerStick() {
  auto* stick = InputJoyStick::ins.TryGet();
  if (stick == nullptr || !stick->mIsDown) return glm::vec2(0);
  return {stick->mStickX, stick->mStickY};
}

PlayerManager* RecordOf(const engine::Ref<engine::Object>& object) {
  return object ? object->Get<PlayerManager>() : nullptr;
}

// An object without a PlayerManager counts as alive; an empty reference does not.
bool Alive(const engine::Ref<engine::Object>& object) {
  auto* record = RecordOf(object);
  return object && (record == nullptr || !record->dead);
}

}  // namespace

void MoveCamera::OnStart() {
  Instance = this;
  if (GetObject().ChildCount() > 0) cam = GetObject().Child(0).Get<engine::Camera>();
  if (PlayerMovement::Instance) rb = PlayerMovement::Instance->rb;
  if (CurrentSettings::Instance) UpdateFov(static_cast<float>(CurrentSettings::Instance->fov));
}

void MoveCamera::OnDestroy(engine::DestroyReason reason) {
  if (Instance.TryGet() == this) Instance.Reset();
  // The spectator's pivot goes with the rig; a scene that goes takes it anyway.
  if (reason == engine::DestroyReason::Killed && orbit_) orbit_->Destroy();
}

// Detaches only from the orbit pivot, so a rig that hangs under another parent stays there.
void MoveCamera::LeaveOrbit() {
  if (orbit_ && GetObject().Parent() == &orbit_.Get()) GetObject().SetParent(nullptr);
}

void MoveCamera::UpdateFov(float f) {
  if (mainCam) mainCam->fieldOfView = f;
  if (gunCamera) gunCamera->fieldOfView = f;
}

glm::vec3 MoveCamera::ClampVector(glm::vec3 vec, float min, float max) {
  return {engine::Clamp(vec.x, min, max), engine::Clamp(vec.y, min, max), engine::Clamp(vec.z, min, max)};
}

// The limit holds per axis and before the multiplier: a fall of -10 gives -1.5, and one of -30
// gives -4.5, cut to -3. `bobMultiplier` then scales that result.
void MoveCamera::BobOnce(glm::vec3 bobDirection) {
  desiredBob = ClampVector(bobDirection * kBobScale, -kBobLimit, kBobLimit) * bobMultiplier;
}

void MoveCamera::OnLateUpdate() {
  switch (state) {
    case CameraState::Player:
      PlayerCamera();
      break;
    case CameraState::PlayerDeath:
      PlayerDeathCamera();
      break;
    case CameraState::Spectate:
      SpectateCamera();
      break;
    case CameraState::Freecam:
      FreeCam();
      break;
  }
}

void MoveCamera::PlayerCamera() {
  if (!player) return;
  float dt = engine::Time::DeltaTime();
  // Two easings in a row make the bob smooth: `desiredBob` fades to zero while `bobOffset` chases
  // it at twice the rate. With `bobSpeed` 15 and a frame of 0.02 s the shares are 0.15 and 0.3.
  desiredBob = engine::Lerp(desiredBob, glm::vec3(0), dt * bobSpeed * 0.5f);
  bobOffset = engine::Lerp(bobOffset, desiredBob, dt * bobSpeed);
  transform().SetPosition(player->transform().Position() + bobOffset + desyncOffset + vaultOffset + offset);
  // A cinematic keeps the position following but leaves the rotation alone. The desync and vault
  // offsets do not fade while it lasts.
  if (cinematic) return;
  glm::vec3 look = playerInput ? playerInput->cameraRot : glm::vec3(0);
  // A value put into either offset shifts the camera at once and then fades from here, so a sudden
  // move of the body can be hidden by an opposite offset.
  desyncOffset = engine::Lerp(desyncOffset, glm::vec3(0), dt * kDesyncEase);
  vaultOffset = engine::Lerp(vaultOffset, glm::vec3(0), dt * kVaultEase);
  desiredTilt = PlayerMovement::Instance && PlayerMovement::Instance->crouching ? kCrouchTilt : 0;
  tilt = engine::Lerp(tilt, desiredTilt, dt * kTiltEase);
  // The roll is always the crouch tilt.
  transform().SetRotation(engine::Euler(engine::Clamp(look.x, -kMaxPitch, kMaxPitch), look.y, tilt));
}

void MoveCamera::PlayerDeathCamera() {
  if (!target) return;
  float dt = engine::Time::DeltaTime();
  // The bare frame time is the share covered, so a frame of 0.02 s closes 2% of the remaining way
  // and the drift slows as it nears its goal.
  transform().SetPosition(engine::Lerp(transform().Position(), desiredDeathPos, dt));
  glm::vec3 towards = target->transform().Position() - transform().Position();
  transform().SetRotation(engine::Slerp(transform().Rotation(), engine::LookRotation(towards), dt));
}

void MoveCamera::PlayerDied(engine::Object& ragdoll) {
  EnterDeathView(&ragdoll);
}

void MoveCamera::PlayerDied() {
  EnterDeathView(nullptr);
}

void MoveCamera::EnterDeathView(engine::Object* ragdoll) {
  LeaveOrbit();
  target = ragdoll;
  state = CameraState::PlayerDeath;
  desiredDeathPos = transform().Position() + glm::vec3(0, kDeathRise, 0);
  // Cancelling first makes a second death restart the full delay instead of leaving two calls
  // pending. After the game is over no call is made, and the death view stays.
  CancelInvoke(&MoveCamera::StartSpectating);
  if (GameManager::state != GameManager::GameState::GameOver) Invoke(&MoveCamera::StartSpectating, kSpectateDelay);
}

void MoveCamera::StartSpectating() {
  if (GameManager::state == GameManager::GameState::GameOver) return;
  // The call comes late, so the player may have been revived in the meantime; the state is checked
  // again here.
  if (!PlayerStatus::Instance || !PlayerStatus::Instance->dead) return;
  // Drops the ragdoll so that SpectateCamera finds no target and attaches the rig to its pivot.
  // Otherwise it would move and turn the ragdoll as if it were the pivot.
  target.Reset();
  state = CameraState::Spectate;
  if (PPController::Instance) PPController::Instance->SetChromaticAberration(0);
}

// Detaches from any parent, then places the rig, and drops a pending switch to spectating.
void MoveCamera::PlayerRespawn(glm::vec3 pos) {
  GetObject().SetParent(nullptr);
  transform().SetPosition(pos);
  state = CameraState::Player;
  CancelInvoke(&MoveCamera::StartSpectating);
}

bool MoveCamera::TryStartFreecam() {
  return Held(InputManager::left) || Held(InputManager::right) || Held(InputManager::forward) ||
         Held(InputManager::backwards) || Held(InputManager::jump) || FingerStick() != glm::vec2(0);
}

bool MoveCamera::TryStartLockedCam() {
  return Held(InputManager::rightClick) || Held(InputManager::leftClick);
}

void MoveCamera::SpectateToggle(int dir) {
  // Every key of the player table is a candidate, not only the ids below the player count.
  int best = -1;
  for (const auto& [id, object] : GameManager::players) {
    if (!Alive(object)) continue;
    bool after = dir > 0 ? id > spectatingId : id < spectatingId;
    if (!after) continue;
    // Keeps the nearest id on the wanted side. With living ids 0, 2 and 5 and 2 followed, +1 picks
    // 5 and -1 picks 0. There is no wrap: from 5, +1 finds nothing and the followed player stays.
    // -1 stands for none found, so ids must not be negative.
    if (best < 0 || (dir > 0 ? id < best : id > best)) best = id;
  }
  if (best < 0) return;
  spectatingId = best;
  playerTarget = GameManager::players[best];
  engine::log::Error("nextId: {}", best);
}

void MoveCamera::SpectateCamera() {
  if (TryStartFreecam()) {
    state = CameraState::Freecam;
    // The free camera starts looking where the orbit looked, so the switch does not jump.
    glm::vec3 angles = transform().EulerAngles();
    // DeltaAngle makes the pitch signed before the clamp: 350 degrees becomes -10, where clamping
    // 350 directly would give 90.
    yRotation = engine::Clamp(engine::DeltaAngle(0, angles.x), -kMaxPitch, kMaxPitch);
    desiredX = angles.y;
    LeaveOrbit();
    // With no target, the next return to spectating chooses a living player and attaches the rig
    // again.
    target.Reset();
    return;
  }
  if (Down(InputManager::rightClick)) {
    SpectateToggle(1);
  } else if (Down(InputManager::leftClick)) {
    SpectateToggle(-1);
  }
  if (!target || !playerTarget) {
    // Only a living player gets a pivot: a player followed before the free camera may have died since.
    bool found = false;
    for (const auto& [id, object] : GameManager::players) {
      if (!Alive(object)) continue;
      // The loop does not stop at the first match, so the last living player in the table's order
      // is followed.
      playerTarget = object;
      spectatingId = id;
      found = true;
    }
    // With nobody alive the rig stays where it is, and the search runs again next frame.
    if (!found) return;
    // One pivot for the rig's whole life, however often the followed player or the state changes.
    if (!orbit_) orbit_ = engine::Object::Create(kOrbitName);
    target = orbit_;
    GetObject().SetParent(&target.Get(), false);
    // No turn of its own and an offset straight back: turning the pivot now swings the rig around
    // the player.
    transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    transform().SetLocalPosition(glm::vec3(0, 0, -kOrbitDistance));
  }
  glm::vec2 turn = OrbitTurn();
  desiredSpectateRotation += glm::vec3(-turn.y, turn.x, 0) * kOrbitSpeed;
  float dt = engine::Time::DeltaTime();
  auto& pivot = target->transform();
  // The position follows at once and only the rotation eases, so the player stays at the centre of
  // the orbit.
  pivot.SetPosition(playerTarget->transform().Position());
  pivot.SetRotation(engine::Slerp(pivot.Rotation(), engine::Euler(desiredSpectateRotation), dt * kOrbitEase));
  // The rig hangs behind the pivot; the ray goes that way even when the rig sits right on the pivot.
  auto hit = engine::PhysicsWorld::Get().Raycast(pivot.Position(), -pivot.Forward(), kOrbitDistance, whatIsGround);
  float z = -kOrbitDistance;
  // A hit at 4 gives 10 - 4 + 0.8 = 6.8, so z is -3.2, 0.8 short of the obstacle. A hit at 0.5
  // gives 10.3, cut to 10, which puts the rig on the pivot and never in front of it.
  if (hit) z = engine::Clamp(kOrbitDistance - hit->distance + kObstacleGap, 0.0f, kOrbitDistance) - kOrbitDistance;
  transform().SetLocalPosition(glm::vec3(0, 0, z));
}

glm::vec2 MoveCamera::OrbitTurn() const {
  // A finger on the look area turns the orbit as it turns the view in play; otherwise the pointer does.
  if (auto* look = InputDrag::ins.TryGet(); look != nullptr && look->mIsDown && playerInput) {
    // Divided here because SpectateCamera multiplies by the same factor: a finger turn of 3
    // becomes 2 and then 3 again, while the pointer's turn is scaled by 1.5.
    return {playerInput->GetMouseX() / kOrbitSpeed, playerInput->GetMouseY() / kOrbitSpeed};
  }
  auto& input = engine::Input::Get();
  return {input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")};
}

void MoveCamera::FreeCamRotation() {
  float a = playerInput ? playerInput->GetMouseX() : 0;
  float b = playerInput ? playerInput->GetMouseY() : 0;
  if (CurrentSettings::invertedHor) a = -a;
  if (CurrentSettings::invertedVer) b = -b;
  engine::log::Error("mouseX: {}, mouseY: {}", a, b);
  // The pitch stops at straight up and straight down so the view cannot tip over; the yaw below
  // runs on without a limit.
  yRotation = engine::Clamp(yRotation - b, -kMaxPitch, kMaxPitch);
  desiredX += a;
  cameraRot = glm::vec3(yRotation, desiredX, 0);
  transform().SetRotation(engine::Euler(cameraRot));
}

void MoveCamera::FreeCam() {
  // Tested before any movement, so the rig does not fly on in the frame that goes back to the
  // orbit.
  if (TryStartLockedCam()) {
    state = CameraState::Spectate;
    return;
  }
  // The rotation comes first because the flight direction below is taken from the new facing.
  FreeCamRotation();
  glm::vec2 finger = FingerStick();
  // Keys win over the finger, and forward wins over backwards when both are held; the stick counts
  // only when neither is.
  float along = Held(InputManager::forward) ? 1.0f : (Held(InputManager::backwards) ? -1.0f : finger.y);
  float side = Held(InputManager::right) ? 1.0f : (Held(InputManager::left) ? -1.0f : finger.x);
  glm::vec3 direction = transform().Forward() * along + transform().Right() * side * kFreecamStrafe;
  // The sprint and jump buttons of the touch layer are pressed by their keys too.
  if (Held(InputManager::sprint) || PlayerOperation::IsThrowPressed()) direction *= kFreecamSprint;
  // Added after the sprint factor, so the climb stays at 15 units per second while sprinting
  // forward reaches 60.
  if (Held(InputManager::jump) || PlayerOperation::IsDashPressed()) direction += glm::vec3(0, 1, 0);
  transform().SetPosition(transform().Position() + direction * engine::Time::DeltaTime() * kFreecamSpeed);
}

}  // namespace borl
