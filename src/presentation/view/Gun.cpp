/*
 * Each frame several separate offsets (bob, reload, recoil, speed lean and drag) are eased on
 * their own, and the local position then moves towards their sum around startPos. OnStart has to
 * record that rest position before the first update. Build only pushes recoilOffset; the decay
 * happens in OnUpdate.
 */
#include "presentation/view/Gun.h"

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "player/input/PlayerOperation.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"

namespace borl {
namespace {

constexpr float kRecoilSmooth = 0.05f;
constexpr float kRecoilRotationSmooth = 0.07f;
constexpr float kReloadSmoothShare = 0.2f;
constexpr float kLeanScale = -0.01f;
constexpr float kLeanRate = 10;
constexpr float kDragScale = 0.1f;
constexpr float kDragRate = 10;
constexpr float kPositionRate = 15;
constexpr float kRotationRate = 20;
// Degrees of pitch and yaw per unit of drag, and of roll per unit of drag length.
constexpr float kPitchPerDrag = 80;
constexpr float kYawPerDrag = 40;
constexpr float kRollScale = 0.03f;
constexpr float kRollPerLength = 50;
constexpr float kFullTurn = 360;

}  // namespace

void Gun::OnStart() {
  Instance = *this;
  startPos = transform().LocalPosition();
  if (auto* movement = PlayerMovement::Instance.TryGet()) {
    // While rb is empty the bob stays off, but the other offsets still work.
    if (auto* body = movement->GetRb()) rb = *body;
  }
}

void Gun::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance = {};
}

void Gun::Build() {
  // Adding instead of setting lets quick placements stack: two before the next update give an
  // offset 2 lower.
  recoilOffset += glm::vec3(0, -1, 0);
}

// Subtracting half the width centres each swing on zero: an xBob of 0.12 runs from -0.06 to 0.06.
// As the axes share one phase but differ in width, their periods differ and the path does not
// simply repeat along a line.
glm::vec3 Gun::BobAt(float t) const {
  float phase = t * bobSpeed;
  return {engine::PingPong(phase, xBob) - xBob / 2, engine::PingPong(phase, yBob) - yBob / 2,
          engine::PingPong(phase, zBob) - zBob / 2};
}

void Gun::OnUpdate() {
  auto* movement = PlayerMovement::Instance.TryGet();
  if (movement == nullptr) return;
  float dt = engine::Time::DeltaTime();
  float unscaled = engine::Time::UnscaledDeltaTime();

  auto* body = rb.TryGet();
  bool running =
      body != nullptr && glm::length(body->Velocity()) >= kBobSpeed && movement->grounded && !movement->IsCrouching();
  desiredBob = running ? BobAt(static_cast<float>(engine::Time::Now())) : glm::vec3(0);

  reloadProgress += dt;
  reloadRotation = engine::Lerp(0.0f, desiredReloadRotation, reloadProgress / reloadTime);
  reloadPosOffset = engine::SmoothDamp(reloadPosOffset, 0.0f, rPVel, reloadTime * kReloadSmoothShare, dt);
  // Counts turns begun, not completed, and by at most one per frame: 10 degrees makes it 1, 370
  // degrees makes it 2.
  if (reloadRotation / kFullTurn > static_cast<float>(spins)) spins += 1;

  recoilOffset = engine::SmoothDamp(recoilOffset, glm::vec3(0), recoilOffsetVel, kRecoilSmooth, dt);
  recoilRotation = engine::SmoothDamp(recoilRotation, glm::vec3(0), recoilRotVel, kRecoilRotationSmooth, dt);

  glm::vec2 look = movement->FindVelRelativeToLook();
  glm::vec3 lean = glm::vec3(look.x, movement->GetVelocity().y, look.y) * kLeanScale;
  // The cap keeps the direction. At a scale of 0.01 it takes hold above a speed of 60, and
  // normalize never sees a zero vector here.
  if (glm::length(lean) > kMaxLean) lean = glm::normalize(lean) * kMaxLean;
  speedBob = engine::Lerp(speedBob, lean, dt * kLeanRate);

  bool inventoryShown = OtherInput::Instance && OtherInput::Instance->inventoryOpen;
  // With the inventory open the targets stay 0, so the view eases back to its centre instead of
  // holding its last drag.
  float targetX = 0;
  float targetY = 0;
  if (!inventoryShown) {
    float drag = currentGunDragMultiplier * gunDrag;
    targetX = drag * (-PlayerOperation::DragStickX() * kDragScale);
    targetY = drag * (-PlayerOperation::DragStickY() * kDragScale);
  }
  desX = engine::Lerp(desX, targetX, unscaled * kDragRate);
  desY = engine::Lerp(desY, targetY, unscaled * kDragRate);
  // Runs after the drag, reload and recoil values are updated, since it reads all three.
  Rotation(glm::vec2(desX, desY));

  glm::vec3 goal =
      startPos + glm::vec3(desX, desY, 0) + desiredBob + recoilOffset + glm::vec3(0, -reloadPosOffset, 0) + speedBob;
  transform().SetLocalPosition(engine::Lerp(transform().LocalPosition(), goal, unscaled * kPositionRate));
}

void Gun::Rotation(glm::vec2 offset) {
  float m = glm::length(offset) * kRollScale;
  // A drag of (0.1, 0) gives a yaw of -4 degrees and a roll of 0.1 * 0.03 * 50 = 0.15; the sign of
  // x picks the side.
  float roll = m * kRollPerLength * (offset.x < 0 ? -1.0f : 1.0f);
  glm::vec3 euler =
      glm::vec3(offset.y * kPitchPerDrag + reloadRotation, -offset.x * kYawPerDrag, roll) + recoilRotation;
  float dt = engine::Time::DeltaTime();
  if (dt <= 0) return;
  glm::quat goal = engine::Euler(euler);
  // Frames longer than 0.05 s would give a factor above 1 and turn past the goal, hence the limit.
  transform().SetLocalRotation(glm::slerp(transform().LocalRotation(), goal, std::min(1.0f, dt * kRotationRate)));
}

}  // namespace borl
