#include "combat/mobs/MobServer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "core/match/GameManager.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "net/server/ServerSend.h"
#include "player/PlayerManager.h"
#include "world/registry/ResourceManager.h"
#include "world/zones/MobZoneManager.h"
#include "world/zones/SpawnZone.h"

namespace borl {
namespace {

constexpr const char* kPlayerLayer = "Player";
// How far from a wander point the navigation mesh is searched for ground.
constexpr float kWanderSample = 8;

float R(float a, float b) {
  return engine::Random::Global().Range(a, b);
}

/// The avatar's record. Every mob asks after every player several times a frame, and a search through an
/// avatar's many components each time costs more than the rest of the question; a record once found is kept for
/// as long as it lives.
const PlayerManager* RecordOf(const engine::Object& avatar) {
  static std::unordered_map<const engine::Object*, engine::Ref<PlayerManager>> records;
  auto found = records.find(&avatar);
  if (found != records.end()) {
    if (const PlayerManager* record = found->second.TryGet(); record != nullptr && &record->GetObject() == &avatar) {
      return record;
    }
    records.erase(found);
  }
  PlayerManager* record = avatar.Get<PlayerManager>();
  if (record != nullptr) records.emplace(&avatar, record);
  return record;
}

bool Alive(const engine::Ref<engine::Object>& avatar) {
  if (!avatar) return false;
  const PlayerManager* record = RecordOf(*avatar);
  return record == nullptr || !record->dead;
}

glm::vec3 Flat(glm::vec3 v) {
  return {v.x, 0, v.z};
}

/// The part of `scatter` across the line `chase` (flat). A far prey's destination is scattered only sideways: a
/// scatter along the line could put the destination beside the mob, within its stopping distance, where it would
/// stand still until the next search (seconds, for a far prey), again and again.
glm::vec3 Sideways(glm::vec3 scatter, glm::vec3 chase) {
  glm::vec3 line = Flat(chase);
  if (glm::length(line) < 1e-5f) return scatter;
  line = glm::normalize(line);
  return scatter - glm::dot(scatter, line) * line;
}

}  // namespace

// --- the shared timers ---

void MobServer::OnCreate() {
  mob = GetObject().Get<Mob>();
}

void MobServer::StartRoutines() {
  InvokeRepeating(&MobServer::SyncPosition, R(0, syncPositionInterval), syncPositionInterval);
  Invoke(&MobServer::SyncFindNextPosition, R(0, FindPositionInterval) + findPositionInterval[0]);
  float spawnTime = mob && mob->mobType != nullptr ? mob->mobType->spawnTime : 0;
  InvokeRepeating(&MobServer::RunBehaviour, R(0, behaviourInterval) + spawnTime, behaviourInterval);
}

void MobServer::OnUpdate() {
  if (mob && mob->ready) Behaviour();
}

void MobServer::SyncPosition() {
  // A mob killed this frame is gone for the other peers already.
  if (!mob || mob->GetObject().IsDestroying()) return;
  for (const auto& [id, avatar] : GameManager::players) {
    if (!avatar) break;
    ServerSend::MobMove(mob->id, mob->transform().Position());
  }
}

void MobServer::SyncFindNextPosition() {
  if (!mob || mob->GetObject().IsDestroying()) return;
  glm::vec3 dest = FindNextPosition();
  if (mob->targetPlayerId != previousTargetId) {
    ServerSend::SendMobTarget(mob->id, mob->targetPlayerId);
    previousTargetId = mob->targetPlayerId;
  }
  if (dest != glm::vec3(0)) {
    mob->SetDestination(dest);
    ServerSend::MobSetDestination(mob->id, dest);
  }
}

// --- the enemy ---

void MobServerEnemy::OnStart() {
  StartRoutines();
}

glm::vec3 MobServerEnemy::FindNextPosition() {
  const MobType* type = mob->mobType;
  float follow = type != nullptr ? type->followPlayerDistance : 1;
  float d = mob->target ? mob->TargetDistance() : kNoTargetDistance * follow;
  float next = d < kNearBand * follow     ? findPositionInterval[0]
               : d < kMiddleBand * follow ? findPositionInterval[1]
                                          : findPositionInterval[2];
  Invoke(&MobServer::SyncFindNextPosition, next);

  if ((mob->attacking && mob->stopOnAttack) || mob->knocked || !mob->ready) return glm::vec3(0);

  glm::vec3 here = mob->transform().Position();
  glm::vec3 dest(0);
  engine::Ref<engine::Object> found;
  int32_t foundId = -1;
  float nearest = std::numeric_limits<float>::infinity();
  for (const auto& [id, avatar] : GameManager::players) {
    if (!Alive(avatar)) continue;
    float distance = glm::distance(avatar->transform().Position(), here);
    if (distance < nearest) {
      nearest = distance;
      found = avatar;
      foundId = id;
    }
  }
  if (found) {
    dest = found->transform().Position();
    if (nearest > kExactChase) {
      float accuracy = type != nullptr ? type->followPlayerAccuracy : 1;
      glm::vec3 scatter = glm::vec3(R(-1, 1), 0, R(-1, 1)) * (nearest * (1 - accuracy));
      dest += Sideways(scatter, dest - here);
    }
  }

  bool seen = false;
  auto& physics = engine::PhysicsWorld::Get();
  int playerLayer = engine::Layers::NameToLayer(kPlayerLayer);
  engine::LayerMask mask = MobManager::Instance ? MobManager::Instance->whatIsRaycastable : engine::kAllLayers;
  for (const auto& [id, avatar] : GameManager::players) {
    if (!Alive(avatar)) continue;
    glm::vec3 to = avatar->transform().Position() - here;
    // The avatar's origin lies inside its body, so the ray meets the body before it passes the origin; what
    // lies beyond cannot be the first thing it meets on the way there.
    float reach = std::min(glm::length(to) + kSightMargin, kSightLength);
    auto hit = physics.Raycast(here, to, reach, mask);
    if (hit && hit->GetObject().Layer() == playerLayer) {
      seen = true;
      break;
    }
  }
  if (!seen && (type == nullptr || !type->ignoreBuilds) && ResourceManager::Instance) {
    // Out of sight of every player, it turns on the first building nearer than the nearest of them.
    for (const auto& [buildId, build] : ResourceManager::Instance->builds) {
      if (!build || glm::distance(build->transform().Position(), here) >= nearest) continue;
      found = build;
      foundId = -1;
      dest = build->transform().Position();
      break;
    }
  }
  if (!found) return glm::vec3(0);
  if (dest == glm::vec3(0)) {
    mob->target.Reset();
    return glm::vec3(0);
  }
  mob->target = found;
  mob->targetPlayerId = foundId;
  return dest;
}

float MobServerEnemy::AngleToTarget() const {
  glm::vec3 to = Flat(mob->target->transform().Position() - mob->transform().Position());
  glm::vec3 facing = Flat(mob->transform().Forward());
  if (glm::length(to) < 1e-5f || glm::length(facing) < 1e-5f) return 0;
  to = glm::normalize(to);
  facing = glm::normalize(facing);
  float cross = facing.z * to.x - facing.x * to.z;
  return glm::degrees(std::atan2(cross, glm::dot(facing, to)));
}

void MobServerEnemy::TryAttack() {
  if (!mob || !mob->target || mob->attacking || !serverReadyToAttack) return;
  if (mob->targetPlayerId != -1) {
    auto player = GameManager::players.find(mob->targetPlayerId);
    if (player == GameManager::players.end() || !Alive(player->second)) {
      mob->target.Reset();
      return;
    }
  }
  AttackBehaviour();
}

void MobServerEnemy::StartAttack(int32_t index) {
  mob->Attack(mob->targetPlayerId, index);
  ServerSend::MobAttack(mob->id, mob->targetPlayerId, index);
  serverReadyToAttack = false;
  Invoke(&MobServerEnemy::GetReady, mob->attackTimes[static_cast<size_t>(index)] + R(0, mob->attackCooldown));
}

void MobServerEnemy::AttackBehaviour() {
  const MobType* type = mob->mobType;
  if (type == nullptr || mob->attackAnimations.empty()) return;
  if (mob->TargetDistance() > type->startAttackDistance) return;
  if (std::abs(AngleToTarget()) > type->minAttackAngle) return;
  StartAttack(engine::Random::Global().Range(0, static_cast<int>(mob->attackAnimations.size())));
}

// --- the enemy with ranged attacks ---

void MobServerEnemyMeleeAndRanged::OnStart() {
  MobServerEnemy::OnStart();
  Invoke(&MobServerEnemyMeleeAndRanged::GetReadyForRangedAttack, R(0.5f * rangedCooldown, 1.5f * rangedCooldown));
}

void MobServerEnemyMeleeAndRanged::AttackBehaviour() {
  const MobType* type = mob->mobType;
  int count = static_cast<int>(mob->attackAnimations.size());
  if (type == nullptr || count == 0) return;
  rangedCooldown = type->rangedCooldown;
  float d = mob->TargetDistance();
  bool melee = true;
  if (type->startRangedAttackDistance <= d && d <= type->startAttackDistance) melee = R(0, 1) < 0.5f;
  if (melee && d <= type->startAttackDistance) {
    int meleeCount = count - (type->onlyRangedInRangedPattern ? mob->nRangedAttacks : 0);
    if (meleeCount <= 0 || std::abs(AngleToTarget()) > type->minAttackAngle) return;
    StartAttack(engine::Random::Global().Range(0, meleeCount));
    return;
  }
  if (d <= type->maxAttackDistance && readyForRangedAttack && mob->nRangedAttacks > 0) {
    StartAttack((count - 1) - engine::Random::Global().Range(0, mob->nRangedAttacks));
    readyForRangedAttack = false;
    Invoke(&MobServerEnemyMeleeAndRanged::GetReadyForRangedAttack, R(0.5f * rangedCooldown, 1.5f * rangedCooldown));
  }
}

// --- the neutral wanderer ---

void MobServerNeutral::OnCreate() {
  MobServer::OnCreate();
  home_ = transform().Position();
}

void MobServerNeutral::OnEnable() {
  FindPositionInterval = kFirstSearchPhase;
  StartRoutines();
}

void MobServerNeutral::OnDisable() {
  CancelInvoke();
}

glm::vec3 MobServerNeutral::FindNextPosition() {
  Invoke(&MobServer::SyncFindNextPosition, kWanderInterval);
  // A zone's mob wanders within its zone; any other about where it was created.
  if (auto* zones = MobZoneManager::Instance.TryGet()) {
    if (SpawnZone* zone = zones->Find(mobZoneId)) return zone->FindRandomPos();
  }
  auto& navigation = engine::Runtime::Current().Service<engine::NavMesh>();
  if (!navigation.IsBuilt()) return glm::vec3(0);
  glm::vec2 offset = engine::Random::Global().InsideUnitCircle() * kHomeRoam;
  auto hit = navigation.SamplePosition(home_ + glm::vec3(offset.x, 0, offset.y), kWanderSample);
  if (!hit.hit) return glm::vec3(0);
  return hit.position;
}

void MobServerNeutral::TookDamage() {
  if (mob) mob->SetSpeed(kFleeSpeed);
  SyncFindNextPosition();
}

}  // namespace borl
