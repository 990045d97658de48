/*
 * Moves the dragon through three states, one step a frame from ExtraUpdate: Flying steers for
 * desiredPos, Landing follows the boat's waypoints, and Grounded eases onto desiredPos.
 * DragonUpdate starts the landing or the take-off, while touching down follows from the approach
 * itself. Attacks run beside the states and change only the animation and the target.
 */
#include "combat/dragon/BobMob.h"

#include <algorithm>

#include "combat/dragon/MobServerDragon.h"
#include "combat/mobs/MobType.h"
#include "combat/projectiles/ProjectileAttack.h"
#include "core/boat/Boat.h"
#include "core/match/GameManager.h"
#include "core/settings/CurrentSettings.h"
#include "engine/animation/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "net/client/LocalClient.h"
#include "presentation/effects/CameraShaker.h"

namespace borl {
namespace {

constexpr const char* kLandedParameter = "Landed";
// The approach flies this many waypoints before it touches down.
constexpr int32_t kLandingNodes = 2;

// The share of the remaining way to cover this frame. The cap at 1 keeps a long frame from
// overshooting: a rate of 6 over 0.25 s would be 1.5 and becomes 1.
float Rate(float perSecond, float dt) {
  return std::clamp(perSecond * dt, 0.0f, 1.0f);
}

/// The rotation that looks from `from` to `to`; `fallback` when they coincide.
engine::Quat Towards(glm::vec3 from, glm::vec3 to, engine::Quat fallback) {
  glm::vec3 d = to - from;
  return glm::length(d) > 1e-4f ? engine::LookRotation(glm::normalize(d)) : fallback;
}

}  // namespace

void BobMob::OnCreate() {
  Mob::OnCreate();
  projectileController = GetObject().GetInChildren<ProjectileAttackNoGravity>();
  state = DragonState::Flying;
  // Only the host gets the AI component, so the decisions are made once; other peers just move the
  // body.
  if (LocalClient::serverOwner && mobType != nullptr && mobType->behaviour == MobType::MobBehaviour::Dragon) {
    GetObject().Add<MobServerDragon>();
  }
}

void BobMob::OnStart() {
  Mob::OnStart();
  // Until the host names a waypoint it flies straight on.
  desiredPos = transform().Position() + transform().Forward() * speed;
}

void BobMob::DragonUpdate(int32_t update) {
  if (update == kTakeOff) {
    GroundedToFlight();
  } else if (update == kStartLanding) {
    StartLanding();
  }
}

void BobMob::StartLanding() {
  // Each landing starts from the first waypoint, since the previous one left the index past the
  // last.
  landingNode = 0;
  state = DragonState::Landing;
}

void BobMob::GroundedToFlight() {
  state = DragonState::Flying;
  if (animator) animator->SetBool(kLandedParameter, false);
}

void BobMob::ExtraUpdate() {
  float dt = engine::Time::DeltaTime();
  switch (state) {
    case DragonState::Flying:
      Fly(dt);
      break;
    case DragonState::Landing:
      Approach(dt);
      break;
    case DragonState::Grounded:
      Settle(dt);
      break;
  }
}

void BobMob::Fly(float dt) {
  engine::Transform& t = transform();
  // Turns first, then advances along the new forward. At the default speed a 0.02 s frame moves it
  // 1 unit but closes only 0.012 of the remaining turn, which is what makes the curves wide.
  t.SetRotation(
      engine::Slerp(t.Rotation(), Towards(t.Position(), desiredPos, t.Rotation()), Rate(kFlightTurnRate, dt)));
  t.SetPosition(t.Position() + t.Forward() * speed * dt);
}

void BobMob::Approach(float dt) {
  auto* boat = Boat::Instance.TryGet();
  if (boat == nullptr || landingNode < 0 || static_cast<size_t>(landingNode) >= boat->landingNodes.size() ||
      !boat->landingNodes[static_cast<size_t>(landingNode)]) {
    // Without the boat's approach there is nothing to fly: it circles on until told to go up again.
    Fly(dt);
    return;
  }
  engine::Transform& t = transform();
  glm::vec3 node = boat->landingNodes[static_cast<size_t>(landingNode)]->transform().Position();
  t.SetRotation(engine::Slerp(t.Rotation(), Towards(t.Position(), node, t.Rotation()), Rate(kLandingTurnRate, dt)));
  t.SetPosition(t.Position() + t.Forward() * speed * kLandingSpeedFactor * dt);
  // Measured after the move. The index goes up by one at most per frame, so the waypoints are
  // taken in order, and reaching the second makes it 2 and touches down.
  if (glm::distance(t.Position(), node) >= kNodeReached) return;
  ++landingNode;
  if (landingNode >= kLandingNodes) TouchDown();
}

void BobMob::TouchDown() {
  // Set before the shake setting is looked at, so the dragon lands on peers with camera shake off
  // as well.
  state = DragonState::Grounded;
  if (!CurrentSettings::cameraShake) return;
  if (auto* shaker = CameraShaker::Instance.TryGet()) shaker->StepShake(kTouchDownShake);
}

void BobMob::Settle(float dt) {
  engine::Transform& t = transform();
  if (auto* boat = Boat::Instance.TryGet(); boat != nullptr && boat->dragonLandingPosition) {
    engine::Quat facing = boat->dragonLandingPosition->transform().Rotation();
    t.SetRotation(engine::Slerp(t.Rotation(), facing, Rate(kGroundedTurnRate, dt)));
  }
  // The approach never writes desiredPos, so the body settles on the destination last given
  // through SetDestination, even when there is no boat to give a facing.
  t.SetPosition(engine::Lerp(t.Position(), desiredPos, Rate(kGroundedSettleRate, dt)));
  if (animator) animator->SetBool(kLandedParameter, true);
}

void BobMob::Attack(int32_t targetId, int32_t index) {
  // An index outside attackAnimations is ignored, target included. attackTimes is read with the
  // same index and must have an entry for every animation.
  if (index < 0 || static_cast<size_t>(index) >= attackAnimations.size()) return;
  CancelInvoke(&Mob::FinishAttacking);
  Invoke(&Mob::FinishAttacking, attackTimes[static_cast<size_t>(index)]);
  if (animator) animator->Play(attackAnimations[static_cast<size_t>(index)], -1, 0);
  // Every peer aims the breath at the player the host chose.
  SetTarget(targetId);
}

void BobMob::SetTarget(int32_t targetId) {
  // The id is stored even when no such player is found; only the body in target stays the earlier
  // one.
  targetPlayerId = targetId;
  auto player = GameManager::players.find(targetId);
  if (player != GameManager::players.end() && player->second) target = player->second;
}

}  // namespace borl
