/*
 * Fills mob zones and chooses what lives in them. On the host, ServerSpawnEntity picks a spot and
 * a mob id, builds the mob through LocalSpawnEntity and then announces it with the same values.
 * The generator gives each zone its mob type while zones are being placed, and finally files them
 * all with the registry.
 */
#include "world/zones/MobZone.h"

#include "combat/mobs/DontAttackUntilPlayerSpotted.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/mobs/MobType.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "net/server/ServerSend.h"
#include "world/zones/MobZoneManager.h"

namespace borl {

void MobZone::ServerSpawnEntity() {
  engine::log::Debug("spawning mob from id: {}", id);
  engine::log::Debug("queue: {}", entityQueue);
  if (mobType == nullptr) return;
  glm::vec3 position = FindRandomPos();
  if (position == glm::vec3(0)) return;
  // The owed mob moves from entityBuffer to entities, which LocalSpawnEntity extends. If that call
  // fails, the sum falls below entityCap and a later SlowUpdate arranges a replacement.
  --entityBuffer;
  int32_t mobId = MobManager::GetNextId();
  engine::Object* object = LocalSpawnEntity(position, mobType->id, mobId, id);
  // Returning before the send means a mob the host could not make is never announced.
  if (object == nullptr) return;
  if (auto* neutral = object->Get<MobServerNeutral>()) neutral->mobZoneId = id;
  ServerSend::MobZoneSpawn(position, mobType->id, mobId, id);
  if (mobType->name == kWoodmanType) return;  // the woodman took its zone in LocalSpawnEntity
  if (mobType->behaviour != MobType::MobBehaviour::Neutral) {
    auto& dormant = object->Add<DontAttackUntilPlayerSpotted>();
    dormant.mobZoneId = id;
    dormant.whatIsGroundAndObject = whatIsGroundAndObject;
  }
}

engine::Object* MobZone::LocalSpawnEntity(glm::vec3 position, int32_t type, int32_t mobId, int32_t /*zoneId*/) {
  auto* spawner = MobSpawner::Instance.TryGet();
  if (spawner == nullptr) return nullptr;
  Mob* mob = spawner->SpawnMob(position, type, mobId, 1, 1, Mob::BossType::None, -1);
  if (mob == nullptr) return nullptr;
  engine::Object& object = mob->GetObject();
  object.SetTag(kDontCountTag);
  // A woodman knows its camp on every peer, so that one blow turns the whole camp on every peer alike.
  if (auto* woodman = object.Get<WoodmanBehaviour>()) woodman->mobZoneId = id;
  entities.emplace_back(object);
  return &object;
}

SpawnZone& MobZoneGenerator::ProcessZone(SpawnZone& zone) {
  // Drawn before the cast, so the seeded sequence does not depend on the zone's class. An empty
  // list leaves mobType null, and ServerSpawnEntity then spawns nothing.
  std::optional<const MobType*> pick = FindObjectToSpawn(entities, totalWeight);
  if (auto* mobs = dynamic_cast<MobZone*>(&zone)) mobs->mobType = pick.value_or(nullptr);
  return zone;
}

void MobZoneGenerator::AddEntitiesToZone() {
  if (MobZoneManager::Instance) MobZoneManager::Instance->AddZones(zones);
}

}  // namespace borl
