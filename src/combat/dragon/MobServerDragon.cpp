/*
 * Runs the dragon as a cycle of flying, landing, attacking and taking off, with the current state
 * held by the body. Two paths drive it: the repeating path search picks waypoints and decides when
 * to land, while Behaviour fires or attacks and decides when to leave the ground. They share the
 * node and attack counters, which are reset at each change between air and ground. One flag,
 * serverReadyToAttack, paces everything in Behaviour: an action clears it and a delayed GetReady
 * sets it again.
 */
#include "combat/dragon/MobServerDragon.h"

#include <cmath>
#include <vector>

#include "combat/mobs/HitableMob.h"
#include "combat/projectiles/ProjectileAttack.h"
#include "core/boat/Boat.h"
#include "core/match/GameManager.h"
#include "core/random/ConsistentRandom.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "net/server/ServerSend.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

float R(float a, float b) {
  return engine::Random::Global().Range(a, b);
}

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

bool Alive(const engine::Ref<engine::Object>& avatar) {
  if (!avatar) return false;
  auto* record = avatar->Get<PlayerManager>();
  return record == nullptr || (!record->dead && !record->disconnected);
}

/// A living player drawn uniformly: its id and body; id -1 when nobody is alive.
std::pair<int32_t, engine::Object*> RandomLivingPlayer() {
  std::vector<std::pair<int32_t, engine::Object*>> living;
  for (const auto& [id, avatar] : GameManager::players) {
    if (Alive(avatar)) living.emplace_back(id, avatar.TryGet());
  }
  if (living.empty()) return {-1, nullptr};
  return living[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(living.size())))];
}

}  // namespace

void MobServerDragon::OnStart() {
  body = GetObject().Get<BobMob>();
  StartRoutines();
  nodes.clear();
  // The flag starts out true, so it is cleared here to make the first rest count.
  serverReadyToAttack = false;
  Invoke(&MobServerDragon::GetReady, kRestAfterTakeOff);
}

int32_t MobServerDragon::Hp() const {
  return body && body->hitable ? body->hitable->hp : 0;
}

int32_t MobServerDragon::MaxHp() const {
  return body && body->hitable ? body->hitable->maxHp : 0;
}

float MobServerDragon::FireballDelay() const {
  int32_t most = MaxHp();
  // Without a max hp the share counts as full, which avoids dividing by zero. At half hp the
  // default wait is 2.25 - 0.5 = 1.75 seconds, and near zero hp it approaches 1.25.
  float share = most > 0 ? static_cast<float>(Hp()) / static_cast<float>(most) : 1;
  return fireballCooldown - (1 - share);
}

// The waypoints are laid out around the boat's position at this moment and are not moved
// afterwards. Without a boat they surround the dragon itself.
void MobServerDragon::FindNodes() {
  glm::vec3 centre = transform().Position();
  if (auto* boat = Boat::Instance.TryGet(); boat != nullptr && boat->rbTransform) {
    centre = boat->rbTransform->transform().Position();
  }
  centre += glm::vec3(0, kNodeHeight, 0);
  // Nobody else draws them: each chosen waypoint travels as a destination.
  ConsistentRandom draw;
  // Stretches a draw from 0..1 to -1..1: 0.75 becomes 0.5, which is 65 units across or 20 units
  // up.
  auto u = [&draw] { return 2 * static_cast<float>(draw.NextDouble()) - 1; };
  nodes.clear();
  for (int32_t i = 0; i < kNodeCount; ++i) {
    float x = u() * kNodeSpreadAcross;
    float z = u() * kNodeSpreadAcross;
    float y = u() * kNodeSpreadUp;
    nodes.push_back(centre + glm::vec3(x, y, z));
  }
}

glm::vec3 MobServerDragon::FindNextPosition() {
  // The next search is booked before any early return, so the chain goes on even when this one
  // yields no waypoint. Cancelling first keeps a search called from elsewhere, such as at
  // take-off, from starting a second chain.
  CancelInvoke(&MobServer::SyncFindNextPosition);
  Invoke(&MobServer::SyncFindNextPosition, findPositionInterval[1]);
  if (!body) return glm::vec3(0);
  if (nodes.empty()) FindNodes();
  if (body->state != BobMob::DragonState::Flying) return glm::vec3(0);
  // The count is tested before it is raised. With the defaults of 6 and 40, the first seven
  // searches after take-off fly on, the eighth is the first that may land, and the forty-second
  // must.
  if ((currentNodes > minFlyingNodes && R(0, 1) < kLandingChance) || currentNodes > maxFlyingNodes) {
    // Without a boat there is nowhere to land: it flies on.
    if (Boat::Instance && Boat::Instance->dragonLandingPosition) return FlyingToGrounded();
  }
  ++currentNodes;
  auto& random = engine::Random::Global();
  glm::vec3 next = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
  // The limit on redraws ends the loop even if every node equals the current destination.
  for (int32_t i = 0; i < kRedraws && next == body->desiredPos; ++i) {
    next = nodes[static_cast<size_t>(random.Range(0, static_cast<int>(nodes.size())))];
  }
  return next;
}

glm::vec3 MobServerDragon::FlyingToGrounded() {
  hpOnLanding = Hp();
  // The threshold is fixed at the start of the approach, so damage taken on the way down counts as
  // well. With 800 of 1000 hp left it is 800 - 330 = 470.
  startFlightHp = Hp() - static_cast<int32_t>(kFlightHpShare * static_cast<float>(MaxHp()));
  engine::log::Info("flight hp: {}", startFlightHp);
  currentAttacks = 0;
  nAttacksBeforeFlight = engine::Random::Global().Range(kLeastAttacks, kMostAttacks);
  body->StartLanding();
  ServerSend::DragonUpdate(BobMob::kStartLanding);
  return Boat::Instance->dragonLandingPosition->transform().Position();
}

void MobServerDragon::GroundedToFlight() {
  // The body changes state first, because FindNextPosition gives out waypoints only while it is
  // Flying. The node count is cleared before the search for the same reason of order: an old count
  // could send the dragon straight down again.
  body->GroundedToFlight();
  currentNodes = 0;
  serverReadyToAttack = false;
  // A GetReady left over from the last ground attack would otherwise cut the rest short.
  CancelInvoke(&MobServerDragon::GetReady);
  Invoke(&MobServerDragon::GetReady, kRestAfterTakeOff);
  SyncFindNextPosition();
  ServerSend::DragonUpdate(BobMob::kTakeOff);
}

void MobServerDragon::Behaviour() {
  if (!body || !serverReadyToAttack) return;
  switch (body->state) {
    case BobMob::DragonState::Grounded:
      GroundedStep();
      break;
    case BobMob::DragonState::Flying:
      FlyingStep();
      break;
    case BobMob::DragonState::Landing:
      break;
  }
  // Stored after the step, so GroundedStep still sees the state of the previous ready pass and can
  // recognise the first one after landing. Passes stopped by the flag leave it unchanged.
  previousState = body->state;
  // Reached with the flag still set only when the step took no action. A target who has died or
  // left is then let go.
  if (body->target && !body->attacking && serverReadyToAttack && body->targetPlayerId != -1) {
    auto player = GameManager::players.find(body->targetPlayerId);
    if (player == GameManager::players.end() || !Alive(player->second)) body->target.Reset();
  }
}

void MobServerDragon::FlyingStep() {
  if (auto* boat = Boat::Instance.TryGet(); boat != nullptr && boat->rbTransform) {
    glm::vec3 toBoat = Flat(boat->rbTransform->transform().Position() - transform().Position());
    glm::vec3 heading = Flat(transform().Forward());
    // Heights are ignored, and if either flat vector is almost zero there is no angle to measure,
    // so the shot is allowed.
    if (glm::length(toBoat) > 1e-4f && glm::length(heading) > 1e-4f) {
      float cosine = glm::dot(glm::normalize(toBoat), glm::normalize(heading));
      // Rounding can push the cosine slightly past 1, where acos gives no number, hence the clamp.
      // Returning here leaves the flag set, so the angle is tried again on the next pass.
      if (glm::degrees(std::acos(glm::clamp(cosine, -1.0f, 1.0f))) > kFireAngle) return;
    }
  }
  auto [id, player] = RandomLivingPlayer();
  if (player == nullptr) return;
  body->target = *player;
  body->targetPlayerId = id;
  serverReadyToAttack = false;
  Invoke(&MobServerDragon::GetReady, FireballDelay());
  if (auto* launcher = body->projectileController.TryGet()) launcher->SpawnProjectilePredictNextPosition();
}

void MobServerDragon::GroundedStep() {
  if (Hp() < startFlightHp) {
    GroundedToFlight();
    engine::log::Error("Forcing flight since 30% taken");
    return;
  }
  if (currentAttacks >= nAttacksBeforeFlight) {
    GroundedToFlight();
    return;
  }
  // The first ready pass on the ground only starts the opening pause. The attacks begin on a later
  // pass, once previousState is Grounded.
  if (previousState != BobMob::DragonState::Grounded) {
    serverReadyToAttack = false;
    Invoke(&MobServerDragon::GetReady, R(kFirstAttackLeast, kFirstAttackMost));
    currentAttacks = 0;
    return;
  }
  auto [id, player] = RandomLivingPlayer();
  if (player == nullptr || body->attackAnimations.empty()) return;
  body->SetTarget(id);
  int32_t index = engine::Random::Global().Range(0, static_cast<int>(body->attackAnimations.size()));
  body->Attack(id, index);
  ServerSend::MobAttack(body->id, id, index);
  serverReadyToAttack = false;
  // attackTimes is read with the index drawn for attackAnimations, so it needs an entry for each
  // animation. The wait covers the attack itself plus a random part of the cooldown, and the
  // take-off checks above also wait for it.
  Invoke(&MobServerDragon::GetReady, body->attackTimes[static_cast<size_t>(index)] + R(0, body->attackCooldown));
  ++currentAttacks;
}

}  // namespace borl
