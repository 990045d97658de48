/*
 * Moves a boss's root along an arc by writing its position directly, between a Jump and a Land
 * message. Jump fixes both ends of the arc, switches off the agent and the ranged turning, and
 * places the warning; OnUpdate flies the arc; Land restores both components and pushes out a
 * player caught underneath. The landing spot is chosen once, so a target that moves after take-off
 * is not followed.
 */
#include "combat/bosses/JumpAttack.h"

#include <algorithm>

#include "combat/bosses/EnemyAttackIndicator.h"
#include "combat/damage/DamageTargets.h"
#include "combat/mobs/Mob.h"
#include "engine/math/VectorMath.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

// Nearer the middle than this, the way out is the boss's facing.
constexpr float kShoveCentred = 0.01f;

}  // namespace

void JumpAttack::OnCreate() {
  // Authored references win; the lookups only fill empty ones.
  if (!mob) {
    if (auto* body = GetObject().GetInParent<Mob>()) mob = *body;
  }
  if (!agent) {
    if (auto* found = GetObject().Root().Get<engine::NavMeshAgent>()) agent = *found;
  }
  OnMessage("Jump", &JumpAttack::Jump);
  OnMessage("Land", &JumpAttack::Land);
}

// Two rays find the spot: one towards the target, then one straight down from whatever it struck.
// Each failed step returns the current position, which makes the leap go straight up and down.
glm::vec3 JumpAttack::LandingSpot() const {
  engine::Transform& body = GetObject().Root().transform();
  glm::vec3 here = body.Position();
  if (!mob || !mob->target) return here;
  glm::vec3 from = raycastPos ? raycastPos->transform().Position() : here;
  glm::vec3 to = mob->target->transform().Position() - from;
  if (glm::length(to) <= 0) return here;
  auto& physics = engine::PhysicsWorld::Get();
  auto aim = physics.Raycast(from, glm::normalize(to), kAimLength, whatIsHittable);
  if (!aim) return here;
  auto ground = physics.Raycast(aim->point, glm::vec3(0, -1, 0), kGroundLength, whatIsGroundOnly);
  if (!ground) return here;
  float offset = agent ? agent->baseOffset : 0;
  return ground->point - glm::vec3(0, 1, 0) * offset;
}

void JumpAttack::Jump() {
  engine::Transform& body = GetObject().Root().transform();
  startJumpPos = body.Position();
  desiredPos = LandingSpot();
  // An enabled agent would steer the same transform that OnUpdate writes during the flight.
  if (agent) agent->SetEnabled(false);
  if (rangedRotation) rangedRotation->SetEnabled(false);
  currentTime = 0;
  airborne_ = true;
  if (warningPrefab) {
    engine::Object& warning = engine::Object::Instantiate(warningPrefab, desiredPos);
    if (auto* indicator = warning.Get<EnemyAttackIndicator>()) indicator->SetWarning(kWarningTime, kWarningSize);
  }
  if (jumpFx) engine::Object::Instantiate(jumpFx, startJumpPos);
}

void JumpAttack::Land() {
  if (agent) agent->SetEnabled(true);
  if (rangedRotation) rangedRotation->SetEnabled(true);
  // Stops the arc where the last update left the body; there is no snap to desiredPos.
  airborne_ = false;
  if (landingFx) engine::Object::Instantiate(landingFx, GetObject().Root().transform().Position());
  ShoveLocalPlayer();
}

void JumpAttack::ShoveLocalPlayer() {
  auto* movement = PlayerMovement::Instance.TryGet();
  if (movement == nullptr || !damage_targets::LocalPlayerAlive()) return;
  auto* body = GetObject().Root().Get<engine::Collider>();
  engine::Collider* player = movement->GetPlayerCollider();
  engine::Rigidbody* rb = movement->GetRb();
  if (body == nullptr || player == nullptr || rb == nullptr) return;
  engine::render::Bounds b = body->GetBounds();
  engine::render::Bounds p = player->GetBounds();
  // Boxes that merely touch in height do not count, so a player level with the boss's top or
  // bottom is left alone.
  if (p.min.y >= b.max.y || p.max.y <= b.min.y) return;
  glm::vec3 away = p.Center() - b.Center();
  away.y = 0;
  // Both footprints are treated as circles of their wider half-size. Body extents of 3 and 2 with
  // a player of 0.5 give a reach of 3.5: a player 3 away is thrown, one at 3.5 is not.
  float reach = std::max(b.Extents().x, b.Extents().z) + std::max(p.Extents().x, p.Extents().z);
  float distance = glm::length(away);
  if (distance >= reach) return;
  // Right under the middle, the player goes out the way the boss faces: it came down facing its target.
  if (distance <= kShoveCentred) {
    away = GetObject().Root().transform().Forward();
    away.y = 0;
    // A boss facing straight up or down leaves no flat direction either, so a fixed one keeps
    // normalize from dividing by zero.
    if (glm::length(away) <= kShoveCentred) away = glm::vec3(0, 0, 1);
  }
  glm::vec3 out = glm::normalize(away);
  // Released before the speed is set: a standing player's parked body would not take it.
  movement->grounded = false;
  movement->PushPlayer();
  rb->SetVelocity(out * kShoveOut + glm::vec3(0, kShoveUp, 0));
}

// Runs the flight until Land clears the flag. Without a mob there is no early landing, and the
// flight waits for the Land message.
void JumpAttack::OnUpdate() {
  if (!airborne_) return;
  // An attack cut short before its landing frame still comes down.
  if (mob && !mob->attacking) {
    Land();
    return;
  }
  currentTime += engine::Time::DeltaTime();
  // A jumpTime of zero puts the body over the landing spot at once instead of dividing by zero.
  float share = jumpTime > 0 ? std::clamp(currentTime / jumpTime, 0.0f, 1.0f) : 1.0f;
  float g = engine::PhysicsWorld::Get().Gravity().y;
  float t = currentTime;
  glm::vec3 p =
      engine::Lerp(startJumpPos, desiredPos, share) + glm::vec3(0, 1, 0) * (kArcScale * (kLiftSpeed * t + g * t * t));
  GetObject().Root().transform().SetPosition(p);
}

}  // namespace borl
