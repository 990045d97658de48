/*
 * Moves the player's body with forces. Per frame, SetInput stores what the player wants and
 * OnUpdate casts the ground ray, then drives animation and footsteps. Per physics step, Movement
 * ages the contacts, picks the speed cap, and then either swims or brakes, parks and pushes the
 * body. Contact callbacks set grounded and surfing, which lapse after some steps without a new
 * contact. A resting body is frozen by making it kinematic, so jumps and knock-backs must release
 * it through SetParked before they can move it.
 */
#include "player/movement/PlayerMovement.h"
#include "core/achievements/AchievementManager.h"

#include <algorithm>
#include <cmath>

#include "core/match/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Time.h"
#include "items/powerups/PowerupInventory.h"
#include "player/camera/MoveCamera.h"
#include "player/panel/InputCancasRoot.h"
#include "player/vitals/PlayerStatus.h"
#include "world/map/MapGenerator.h"
#include "world/terrain/World.h"
#include "world/terrain/WorldUtility.h"

namespace borl {
namespace {

constexpr glm::vec3 kUp(0, 1, 0);
// The ground ray's length from the body's origin, which sits 2 above the feet.
constexpr float kGroundRay = 3;
// Below this stick deflection an axis counts as released.
constexpr float kReleased = 0.05f;
// A contact this far from straight up or more is not a surface one can stand or slide on.
constexpr float kWallAngle = 89;
// A floor contact tilted more than this is a ramp.
constexpr float kRampAngle = 1;
// Landing faster than this (downwards) bobs the camera and raises dust.
constexpr float kHardLanding = -12;
constexpr float kPushSeconds = 0.3f;
constexpr float kParkSpeed = 1;
constexpr float kCrouchDrop = 0.65f;
constexpr float kSlideSpeed = 0.5f;
constexpr float kCrouchHold = 60;
// Footstep puffs: the step distance is summed as speed x time x kStepScale, capped at kStepSpeedCap.
constexpr float kStepSpeedCap = 20;
constexpr float kStepScale = 50;
constexpr float kStepDistance = 300;
// The terrain under shallow water is sampled this far above the body.
constexpr float kShallowProbe = 3.2f;
constexpr float kShallowFactor = 0.4f;
constexpr float kSwimDrag = 1;
constexpr float kSwimTiredEffort = 0.5f;
constexpr float kAirFactor = 0.2f;
constexpr float kAirBrakeMin = 0.5f;
constexpr float kAirBrakeScale = 0.025f;
constexpr float kSurfForward = 0.3f;
constexpr float kSurfSideways = 0.6f;
constexpr float kAirSteer = 0.01f;
constexpr float kJumpUp = 1.5f;
constexpr float kJumpNormal = 0.5f;
constexpr float kSmokeSpread = 2;
constexpr float kAnimatorSpeedScale = 0.1f;
constexpr float kAnimatorEase = 10;

float AngleFromUp(glm::vec3 n) {
  // The clamp keeps a dot product that rounding took just past 1 from turning acos into NaN. A
  // normal of (0.6, 0.8, 0) gives about 36.9 degrees.
  return glm::degrees(std::acos(engine::Clamp(glm::dot(kUp, engine::Normalized(n)), -1.0f, 1.0f)));
}

float Step() {
  return PlayerMovement::kStep;
}

void SpreadSmoke(engine::Object& fx, glm::vec3 velocity) {
  for (auto* particles : fx.GetAllInChildren<engine::ParticleSystem>(true)) {
    // The dust drifts along the ground at twice the body's speed: a velocity of (3, -12, 4) gives
    // (6, 0, 8).
    particles->velocityOverLife = glm::vec3(kSmokeSpread * velocity.x, 0, kSmokeSpread * velocity.z);
  }
}

}  // namespace

// --- life ---

void PlayerMovement::OnCreate() {
  Instance = this;
  animator = GetObject().GetInChildren<engine::Animator>(true);
  rb = GetObject().Get<engine::Rigidbody>();
  if (GameManager::IsTPSMode) grounded = true;
  if (GameManager::IsTPSMode) CreateWeapon();
}

void PlayerMovement::OnStart() {
  playerStatus = GetObject().Get<PlayerStatus>();
  // StopCrouch restores this scale, so it must be taken before the first crouch shrinks the body.
  playerScale = transform().LocalScale();
  playerCollider = GetObject().Get<engine::Collider>();
}

void PlayerMovement::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

// --- values of other parts ---

float PlayerMovement::Stamina() const {
  return playerStatus ? playerStatus->stamina : 0;
}

float PlayerMovement::JumpDrain() const {
  return playerStatus ? playerStatus->jumpDrain : 0;
}

bool PlayerMovement::HasStaminaForJump() const {
  // Without a PlayerStatus both sides are 0, so the body may still jump, though it never sprints.
  // Stamina exactly equal to the drain is enough.
  return Stamina() >= JumpDrain();
}

static float SpeedMultiplier() {
  return PowerupInventory::Instance ? PowerupInventory::Instance->GetSpeedMultiplier() : 1.0f;
}

glm::vec3 PlayerMovement::GetVelocity() const {
  return rb ? rb->Velocity() : glm::vec3(0);
}

bool PlayerMovement::IsUnderWater() const {
  if (!World::Instance || !World::Instance->water) return false;
  // The body's origin is compared, not its feet, so it can wade about 2 units deep before it
  // swims.
  return transform().Position().y < World::Instance->water->transform().Position().y;
}

bool PlayerMovement::IsFloor(glm::vec3 normal) const {
  // Both this test and the one in IsSurf are strict, so a slope of exactly maxSlopeAngle is
  // neither floor nor surf.
  return AngleFromUp(normal) < maxSlopeAngle;
}

bool PlayerMovement::IsSurf(glm::vec3 normal) const {
  float angle = AngleFromUp(normal);
  return angle < kWallAngle && angle > maxSlopeAngle;
}

// --- each frame ---

void PlayerMovement::SetInput(glm::vec2 dir, bool crouch, bool jump, bool sprint) {
  x = dir.x;
  y = dir.y;
  crouching = crouch;
  jumping = jump;
  sprinting = sprint;
  // A centred stick keeps the last angle, so the body does not swing round when the player stops.
  if (GameManager::IsTPSMode && (x != 0 || y != 0)) SetDirection(x, y);
}

void PlayerMovement::SetDirection(float sideways, float forward) {
  float camYaw = playerCam ? playerCam->transform().EulerAngles().y : 0;
  // Adding the camera's yaw makes the stick relative to the view. The angle is only stored here;
  // OnUpdate eases the body towards it.
  orientationAngleY = camYaw + engine::Yaw(engine::Normalized(glm::vec3(sideways, 0, forward)));
}

void PlayerMovement::OnUpdate() {
  if (dead) return;
  auto ground =
      engine::PhysicsWorld::Get().Raycast(transform().Position(), -kUp, kGroundRay, engine::LayerMask(whatIsGround));
  // The ray has the last word each frame, overriding what contacts said. With the origin 2 above
  // the feet and a ray of 3, ground up to 1 below the feet still counts.
  grounded = ground.has_value();
  // Changed only on a hit, so in the air it keeps the value of the last ground.
  if (ground) onBody_ = ground->GetRigidbody() != nullptr;
  if (GameManager::IsTPSMode) {
    UpdateAnimator();
    glm::quat facing = engine::Euler(0, orientationAngleY, 0);
    transform().SetRotation(engine::Slerp(transform().Rotation(), facing, engine::Time::DeltaTime() * rotationSpeed));
  }
  Footsteps();
  // Stored once per frame so that OnCollisionEnter can judge a landing by the speed before it; by
  // then the contact may already have stopped the body.
  fallSpeed = GetVelocity().y;
}

void PlayerMovement::UpdateAnimator() {
  speed = engine::Lerp(speed, engine::Clamp(glm::length(GetVelocity()) * kAnimatorSpeedScale, 0.0f, 1.0f),
                       engine::Time::DeltaTime() * kAnimatorEase);
  if (!animator) return;
  animator->SetBool("Grounded", grounded);
  animator->SetFloat("FallSpeed", fallSpeed);
  animator->SetFloat("Speed", speed);
  // A body whose machine swims is told when it is under the sea.
  if (animator->HasParameter("Swimming")) animator->SetBool("Swimming", IsUnderWater());
}

void PlayerMovement::Footsteps() {
  if (crouching || !grounded) return;
  // At speed 6 the sum grows by 300 a second, about one puff a second. The cap of 20 limits it to
  // about 3.3, however fast the body is thrown.
  distance += std::min(glm::length(GetVelocity()), kStepSpeedCap) * engine::Time::DeltaTime() * kStepScale;
  if (distance <= kStepDistance) return;
  distance = 0;
  if (!footstepFx) return;
  glm::vec3 at =
      GameManager::IsTPSMode && jumpSmokeFxPos ? jumpSmokeFxPos->transform().Position() : transform().Position();
  engine::Object::Instantiate(footstepFx, at);
}

// --- each physics step ---

void PlayerMovement::Movement(float stepX, float stepY) {
  // Comes before the test for a dead body, so contacts go on lapsing for one too.
  UpdateCollisionChecks();
  x = stepX;
  y = stepY;
  if (dead || !rb) return;

  // Sets maxSpeed afresh in each step, so the shallow-water factor below is applied once and does
  // not pile up from step to step.
  CheckInput();
  if (InShallowWater()) maxSpeed *= kShallowFactor;
  if (IsUnderWater()) {
    if (!(rb->Drag() > 0)) rb->SetDrag(kSwimDrag);
    WaterMovement();
    // Swimming skips everything about the ground below: braking, parking, the ramp hold and the
    // walking push.
    return;
  }
  if (rb->Drag() > 0) rb->SetDrag(0);

  if (!grounded) rb->AddForce(-kUp * extraGravity);
  glm::vec2 mag = FindVelRelativeToLook();
  CounterMovement(x, y, mag);
  RampMovement(mag);
  // This call starts jumps from the ground only, so a held button jumps again on landing. Jumps in
  // the air come from direct calls to Jump.
  if (readyToJump && jumping && grounded) Jump();
  if (crouching && grounded && readyToJump) {
    rb->AddForce(-kUp * kCrouchHold);
    return;
  }

  // No push past the cap along an axis that is already faster than it.
  float cap = maxSpeed * SpeedMultiplier();
  float inX = x;
  float inY = y;
  // With a cap of 10 and a sideways speed of 12, pushing right adds nothing, while pushing left
  // still acts. Speed gained from a slope or a knock-back is thus not cut here.
  if ((inX > 0 && mag.x > cap) || (inX < 0 && mag.x < -cap)) inX = 0;
  if ((inY > 0 && mag.y > cap) || (inY < 0 && mag.y < -cap)) inY = 0;

  float forwardFactor = 1;
  float sidewaysFactor = 1;
  if (!grounded) {
    sidewaysFactor = kAirFactor;
    forwardFactor = kAirFactor;
    bool against = (mag.y < -threshold && inY > 0) || (mag.y > threshold && inY < 0);
    // Turning back in the air gets more force the faster the body flies: at 30 the factor is 0.75,
    // at 10 it would be 0.25 and is raised to 0.5.
    if (against) forwardFactor = std::max(std::abs(mag.y * kAirBrakeScale), kAirBrakeMin);
  }
  // Reached only while a jump is not ready, because a crouching body with a ready jump has
  // returned above.
  if (grounded && crouching) forwardFactor = 0;
  // Comes last, so on a steep slope these factors replace the air and crouch ones.
  if (surfing) {
    forwardFactor = kSurfForward;
    sidewaysFactor = kSurfSideways;
  }

  glm::vec3 camForward = playerCam ? playerCam->transform().Forward() : glm::vec3(0, 0, 1);
  glm::vec3 camRight = playerCam ? playerCam->transform().Right() : glm::vec3(1, 0, 0);
  rb->AddForce(camForward * inY * moveSpeed * Step() * forwardFactor);
  rb->AddForce(camRight * inX * moveSpeed * Step() * sidewaysFactor);
  if (!grounded) {
    // Pushing along one axis bleeds a little speed from the other, so the flight path bends
    // towards the stick.
    if (inX != 0) rb->AddForce(-camForward * mag.y * moveSpeed * Step() * kAirSteer);
    if (inY != 0) rb->AddForce(-camRight * mag.x * moveSpeed * Step() * kAirSteer);
  }

  if (!readyToJump) {
    // A second way to make the jump ready, counted in physics steps beside the JumpCooldown timer;
    // whichever ends first wins. Swimming steps return before this, so there the timer alone does
    // it.
    resetJumpCounter++;
    if (resetJumpCounter >= jumpCounterResetTime) ResetJump();
  }
}

void PlayerMovement::UpdateCollisionChecks() {
  // A parked body is frozen and its resting contact is not reported, so its ground would lapse and release it
  // to slip a step down a slope, again and again. It keeps its ground while the frame's ground ray finds it.
  bool parked = rb && rb->IsKinematic();
  if (parked) {
    groundCancel = 0;
  } else if (cancellingGrounded) {
    // TouchGround clears the flag and the count. With a delay of 5, the first step without contact
    // only sets the flag, the next five count 1 to 5, and the seventh clears grounded. One missed
    // contact on uneven ground therefore does not count as a fall.
    groundCancel++;
    if (static_cast<float>(groundCancel) > delay) grounded = false;
  } else {
    cancellingGrounded = true;
  }
  if (cancellingSurf) {
    surfCancel++;
    if (static_cast<float>(surfCancel) > delay) surfing = false;
  } else {
    cancellingSurf = true;
    // The step that sets the flag already counts as 1 here, so surfing lapses one step sooner than
    // grounded.
    surfCancel = 1;
  }
}

void PlayerMovement::CheckInput() {
  // The sliding flag remembers the crouch already applied, so the scale and position change once
  // per crouch and not in each step.
  if (crouching && !sliding) StartCrouch();
  if (!crouching && sliding) StopCrouch();
  // A sprint without stamina falls back to walking speed even while the button is held.
  maxSpeed = sprinting && Stamina() > 0 ? maxRunSpeed : maxWalkSpeed;
  if (InputCancasRoot::GetStatus(InputCancasRoot::StatusType::Speed)) {
    maxSpeed *= InputCancasRoot::GetStatusNum(InputCancasRoot::StatusType::Speed);
  }
}

bool PlayerMovement::InShallowWater() const {
  // Without an island (a bare scene) there are no terrain layers to ask.
  if (!MapGenerator::Instance) return false;
  return WorldUtility::WorldHeightToBiome(transform().Position().y + kShallowProbe) == TextureData::TerrainType::Water;
}

glm::vec2 PlayerMovement::FindVelRelativeToLook() const {
  glm::vec3 v = GetVelocity();
  float lookAngle = orientation ? orientation->transform().EulerAngles().y : transform().EulerAngles().y;
  float moveAngle = glm::degrees(std::atan2(v.x, v.z));
  float u = engine::DeltaAngle(lookAngle, moveAngle);
  float m = std::sqrt(v.x * v.x + v.z * v.z);
  // Returns (sideways, forward) speed as seen from the look direction. With a velocity of 3 along
  // x and 4 along z, looking at yaw 0 gives (3, 4), and looking at yaw 90 gives (-4, 3). Height is
  // ignored, and a body at rest gives (0, 0).
  return {m * std::cos(glm::radians(90 - u)), m * std::cos(glm::radians(u))};
}

void PlayerMovement::SetParked(bool parked) {
  // Touches the body only on a real change. There is no null test, so callers make sure of rb
  // first.
  if (rb->IsKinematic() == parked) return;
  rb->SetKinematic(parked);
}

void PlayerMovement::CounterMovement(float inX, float inY, glm::vec2 mag) {
  glm::vec3 v = rb->Velocity();
  // Standing still on the ground with the stamina for a jump, the body is frozen so it does not slide off
  // slopes; any input, a jump, the air or low stamina releases it. A jump keeps it free until the jump is ready
  // again, so that a press of one frame is not frozen before its impulse acts; a knock-back likewise. Ground
  // that is itself a body may move, and a frozen body would stay behind in the air or inside it.
  bool park = inX == 0 && inY == 0 && glm::length(v) < kParkSpeed && grounded && !jumping && readyToJump &&
              HasStaminaForJump() && !pushed && !onBody_;
  SetParked(park);

  // Braking in the air or during a jump would eat the speed the jump should carry along.
  if (!grounded || (jumping && HasStaminaForJump())) return;
  if (crouching) {
    // Brakes with the same force at any speed, since only the direction of the velocity is used.
    rb->AddForce(moveSpeed * Step() * -engine::Normalized(v) * slideCounterMovement);
    return;
  }

  glm::vec3 right = orientation ? orientation->transform().Right() : transform().Right();
  glm::vec3 forward = orientation ? orientation->transform().Forward() : transform().Forward();
  float brake = moveSpeed * Step() * counterMovement;
  // The counter is raised at the end of the step, so the brake on a released axis starts in the
  // third step after release. A stick passing through its centre is not braked. The force grows
  // with the speed along the axis.
  if (std::abs(mag.x) > threshold && std::abs(inX) < kReleased && readyToCounterX > 1) {
    rb->AddForce(right * brake * -mag.x);
  }
  if (std::abs(mag.y) > threshold && std::abs(inY) < kReleased && readyToCounterY > 1) {
    rb->AddForce(forward * brake * -mag.y);
  }
  // Steering against the motion brakes at once and twice as hard: a sideways speed of -4 with the
  // stick to the right gives 8 times the brake instead of 4.
  if ((mag.x < -threshold && inX > 0) || (mag.x > threshold && inX < 0)) rb->AddForce(right * brake * -mag.x * 2.0f);
  if ((mag.y < -threshold && inY > 0) || (mag.y > threshold && inY < 0)) {
    rb->AddForce(forward * brake * -mag.y * 2.0f);
  }

  float cap = maxSpeed * SpeedMultiplier();
  if (!rb->IsKinematic() && std::sqrt(v.x * v.x + v.z * v.z) > cap) {
    glm::vec3 n = engine::Normalized(v);
    // The vertical speed is kept, so the cap does not slow a fall. A level velocity of (9, 0, 12)
    // with a cap of 10 becomes (6, 0, 8).
    rb->SetVelocity(glm::vec3(n.x * cap, v.y, n.z * cap));
  }

  readyToCounterX = std::abs(inX) < kReleased ? readyToCounterX + 1 : 0;
  readyToCounterY = std::abs(inY) < kReleased ? readyToCounterY + 1 : 0;
}

void PlayerMovement::RampMovement(glm::vec2 mag) {
  bool hold = grounded && onRamp && !surfing && !crouching && !jumping && resetJumpCounter >= jumpCounterResetTime &&
              std::abs(x) < kReleased && std::abs(y) < kReleased && !pushed;
  if (!hold) {
    // Gravity must come back as soon as one of the conditions ends, or the body would float off
    // the ramp.
    rb->SetUseGravity(true);
    return;
  }
  // Gravity would pull a resting body down the slope bit by bit.
  rb->SetUseGravity(false);
  // CounterMovement has already run in this step, so a body it parked is seen as frozen here and
  // its velocity is left alone.
  if (rb->IsKinematic()) return;
  glm::vec3 v = rb->Velocity();
  // Upward speed left from running up the ramp would lift the body off it now that gravity is off.
  if (v.y > 0) {
    rb->SetVelocity(glm::vec3(v.x, 0, v.z));
  } else if (glm::length(mag) < 1) {
    rb->SetVelocity(glm::vec3(0));
  }
}

void PlayerMovement::WaterMovement() {
  // A swimming body is always free and falls: the frozen park and the ramp hold would let the sea rise over a
  // body that cannot move.
  SetParked(false);
  rb->SetUseGravity(true);
  float gravity = -engine::PhysicsWorld::Get().Gravity().y;
  // Cancels the weight, so the body hovers, which relies on gravity having just been switched on.
  // With mass 2 and gravity 10 the force is 20; holding jump makes it 40 and leaves 20 to rise
  // with.
  rb->AddForce(kUp * rb->Mass() * gravity * (jumping ? 2.0f : 1.0f));
  float effort = Stamina() <= 0 ? kSwimTiredEffort : 1.0f;
  glm::vec3 camForward = playerCam ? playerCam->transform().Forward() : glm::vec3(0, 0, 1);
  glm::vec3 camRight = playerCam ? playerCam->transform().Right() : glm::vec3(1, 0, 0);
  rb->AddForce(camForward * y * swimSpeed * effort);
  rb->AddForce(camRight * x * swimSpeed * effort);
}

// --- jumping ---

void PlayerMovement::Jump() {
  if (!rb) return;
  // A refused jump changes nothing, so callers may ask again in each frame while the button is
  // held.
  if (!((grounded || surfing || jumps > 0) && readyToJump)) return;
  if (!HasStaminaForJump()) return;
  // The ground refills the extra jumps. With one extra, the ground jump sets jumps to 1, the jump
  // in the air takes it to 0, and a further one is refused until the next ground jump.
  if (grounded) jumps = PowerupInventory::Instance ? PowerupInventory::Instance->GetExtraJumps() : 0;
  // Forces do not move a kinematic body, so it is released before the impulses.
  SetParked(false);
  if (!grounded) jumps--;
  readyToJump = false;
  // Drops a timer still running from an earlier jump, which would otherwise make this one ready
  // too soon.
  CancelInvoke(&PlayerMovement::JumpCooldown);
  Invoke(&PlayerMovement::JumpCooldown, jumpCooldown);
  resetJumpCounter = 0;

  float strength = jumpForce * (PowerupInventory::Instance ? PowerupInventory::Instance->GetJumpMultiplier() : 1.0f);
  if (InputCancasRoot::GetStatus(InputCancasRoot::StatusType::Jump)) {
    strength *= InputCancasRoot::GetStatusNum(InputCancasRoot::StatusType::Jump);
  }
  rb->AddForce(kUp * strength * kJumpUp, engine::ForceMode::Impulse);
  // Part of the push follows the ground's normal, so a jump from a slope leads away from it. With
  // strength 100, flat ground gives 200 upwards; a normal of (0.6, 0.8, 0) gives 190 upwards and
  // 30 sideways.
  rb->AddForce(normalVector * strength * kJumpNormal, engine::ForceMode::Impulse);
  glm::vec3 v = rb->Velocity();
  // Dropping the old vertical speed keeps a fall from weakening a jump made in the air.
  rb->SetVelocity(glm::vec3(v.x, 0, v.z));

  if (GameManager::IsTPSMode) {
    if (playerStatus) playerStatus->Jump();
    if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->Jump();
  } else if (playerJumpSmokeFx) {
    auto& fx = engine::Object::Instantiate(playerJumpSmokeFx, transform().Position(),
                                           engine::LookRotation(kUp, glm::vec3(0, 0, 1)));
    SpreadSmoke(fx, v);
  }
}

void PlayerMovement::ResetJump() {
  readyToJump = true;
  // The step counter got there first, so the timer is no longer needed.
  CancelInvoke(&PlayerMovement::JumpCooldown);
}

void PlayerMovement::JumpCooldown() {
  readyToJump = true;
}

void PlayerMovement::PushPlayer() {
  // While this is set the body is neither parked nor held on a ramp, so the knock-back can play
  // out.
  pushed = true;
  // A knock-back must move a parked body too.
  if (rb) SetParked(false);
  // A second push restarts the time: pushes at 0 and 0.2 s end together at 0.5 s.
  CancelInvoke(&PlayerMovement::ResetPush);
  Invoke(&PlayerMovement::ResetPush, kPushSeconds);
}

void PlayerMovement::ResetPush() {
  pushed = false;
}

void PlayerMovement::SpawnSmoke() {
  if (!playerSmokeFx || !jumpSmokeFxPos) return;
  engine::Object::Instantiate(playerSmokeFx, jumpSmokeFxPos->transform().Position(),
                              engine::LookRotation(kUp, glm::vec3(0, 0, 1)));
}

// --- crouching: no input asks for it today ---

void PlayerMovement::StartCrouch() {
  sliding = true;
  transform().SetLocalScale(crouchScale);
  // The body is lowered as it shrinks so that it stays near the ground; StopCrouch raises it by
  // the same amount.
  transform().SetPosition(transform().Position() - kUp * kCrouchDrop);
  if (rb && glm::length(rb->Velocity()) > kSlideSpeed && grounded) {
    glm::vec3 forward = orientation ? orientation->transform().Forward() : transform().Forward();
    rb->AddForce(forward * slideForce);
  }
}

void PlayerMovement::StopCrouch() {
  sliding = false;
  transform().SetLocalScale(playerScale);
  transform().SetPosition(transform().Position() + kUp * kCrouchDrop);
}

// --- contacts ---

void PlayerMovement::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.contacts.empty()) return;
  // whatIsGround is a bit mask of layers, so the object's layer number is turned into its bit
  // before the test.
  if ((engine::Layers::Bit(collision.GetObject().Layer()) & whatIsGround) == 0) return;
  const auto& first = collision.contacts.front();
  // Only the first contact is judged, and a landing at exactly -12 is not yet a hard one.
  if (!IsFloor(first.normal) || !(fallSpeed < kHardLanding)) return;
  if (MoveCamera::Instance) MoveCamera::Instance->BobOnce(glm::vec3(0, fallSpeed, 0));
  if (playerSmokeFx) {
    glm::vec3 towardsBody = transform().Position() - first.point;
    auto& fx = engine::Object::Instantiate(playerSmokeFx, first.point, engine::LookRotation(towardsBody));
    SpreadSmoke(fx, GetVelocity());
  }
}

void PlayerMovement::OnCollisionStay(const engine::Collision& collision) {
  if ((engine::Layers::Bit(collision.GetObject().Layer()) & whatIsGround) == 0) return;
  TouchGround(collision);
}

void PlayerMovement::TouchGround(const engine::Collision& collision) {
  for (const auto& contact : collision.contacts) {
    // A ceiling counts like a floor.
    glm::vec3 n(contact.normal.x, std::abs(contact.normal.y), contact.normal.z);
    // Contacts are judged one by one, so a body touching both a floor and a steep slope is
    // grounded and surfing at once. With several floor contacts the last one sets the ramp flag
    // and the normal that Jump pushes along.
    if (IsFloor(n)) {
      grounded = true;
      onRamp = AngleFromUp(n) > kRampAngle;
      cancellingGrounded = false;
      groundCancel = 0;
      normalVector = n;
      onBody_ = static_cast<bool>(collision.rigidbody);
    }
    if (IsSurf(n)) {
      surfing = true;
      cancellingSurf = false;
      surfCancel = 0;
    }
  }
}

engine::Object* PlayerMovement::LocalEye() {
  auto* body = Instance.TryGet();
  engine::Object* rig = body != nullptr ? body->playerCam.TryGet() : nullptr;
  // Null means there is no local player or it has no camera rig. A rig without a camera inside
  // stands in for the eye itself.
  if (rig == nullptr) return nullptr;
  auto* camera = rig->GetInChildren<engine::Camera>(true);
  return camera != nullptr ? &camera->GetObject() : rig;
}

}  // namespace borl
