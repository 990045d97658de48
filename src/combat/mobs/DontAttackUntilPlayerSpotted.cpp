/*
 * Swaps the AI of one mob twice. At the start the enemy AI gives way to a neutral wanderer, and a
 * repeating check then measures every player against touch range, view and lost hit points. The
 * first match removes the wanderer, adds a new enemy AI and ends this component. Both swaps also
 * repoint the hit target's mobServer, so that blows are reported to the AI in charge.
 */
#include "combat/mobs/DontAttackUntilPlayerSpotted.h"

#include <algorithm>
#include <cmath>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobType.h"
#include "core/match/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"

namespace borl {
namespace {

constexpr const char* kPlayerLayer = "Player";
constexpr float kHeadAboveHalfHeight = 1.5f;

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

float FlatAngle(glm::vec3 a, glm::vec3 b) {
  a = Flat(a);
  b = Flat(b);
  // A player straight above or below has no flat direction. It counts as dead ahead, which also
  // avoids normalising a zero vector.
  if (glm::length(a) < 1e-5f || glm::length(b) < 1e-5f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

}  // namespace

void DontAttackUntilPlayerSpotted::OnStart() {
  mob = GetObject().Get<Mob>();
  // The body gave it an enemy AI when it was created; it sleeps instead until it wakes.
  for (MobServer* ai : GetObject().GetAll<MobServer>()) {
    if (dynamic_cast<MobServerEnemy*>(ai) == nullptr) continue;
    ai->SetEnabled(false);
    ai->Destroy();
  }
  auto& wanderer = GetObject().Add<MobServerNeutral>();
  wanderer.mobZoneId = mobZoneId;
  neutral = wanderer;
  if (mob && mob->hitable) mob->hitable->mobServer = wanderer;
  if (auto* collider = GetObject().Get<engine::Collider>()) {
    // An extent of 2 puts the eyes 3 above the origin.
    headOffset = glm::vec3(0, collider->GetBounds().Extents().y * kHeadAboveHalfHeight, 0);
  }
  InvokeRepeating(&DontAttackUntilPlayerSpotted::CheckForPlayers, kCheckInterval, kCheckInterval);
}

void DontAttackUntilPlayerSpotted::CheckForPlayers() {
  if (woken_ || !mob) return;
  glm::vec3 here = transform().Position();
  bool creative = GameManager::gameSettings.gameMode == GameSettings::GameMode::Creative;
  float sight = creative ? kCreativeSightDistance : kSightDistance;
  int playerLayer = engine::Layers::NameToLayer(kPlayerLayer);
  for (const auto& [id, avatar] : GameManager::players) {
    if (!avatar) continue;
    glm::vec3 to = avatar->transform().Position() - here;
    float d = glm::length(to);
    bool wakes = d < kTouchDistance;
    // The angle is measured to either side, so the view spans 110 degrees. A player 30 units off
    // and 40 degrees aside is tested for cover, but in creative mode is out of sight.
    if (!wakes && d < sight && FlatAngle(to, transform().Forward()) < kSightAngle) {
      auto hit = engine::PhysicsWorld::Get().Raycast(here + headOffset, to, d, whatIsGroundAndObject);
      // The ray runs parallel to the line between the two origins, raised by headOffset. Meeting
      // nothing counts as a clear view, and so does any object on the player layer.
      wakes = !hit || hit->GetObject().Layer() == playerLayer;
    }
    // A blow from afar wakes it too.
    if (!wakes && mob->hitable && mob->hitable->hp < mob->hitable->maxHp) wakes = true;
    if (wakes) {
      FoundPlayer();
      return;
    }
  }
}

void DontAttackUntilPlayerSpotted::FoundPlayer() {
  if (woken_ || !mob) return;
  woken_ = true;
  mob->ready = true;
  if (neutral) {
    neutral->SetEnabled(false);
    neutral->Destroy();
  }
  bool mixed = mob->mobType != nullptr && mob->mobType->behaviour == MobType::MobBehaviour::EnemyMeleeAndRanged;
  // Only the mixed behaviour gets the mixed AI; a mob without a type falls back to the plain
  // enemy.
  MobServer& ai = mixed ? static_cast<MobServer&>(GetObject().Add<MobServerEnemyMeleeAndRanged>())
                        : static_cast<MobServer&>(GetObject().Add<MobServerEnemy>());
  if (mob->hitable) mob->hitable->mobServer = ai;
  CancelInvoke();
  Destroy();
}

}  // namespace borl
