/*
 * Runs the population cycle of spawn zones and places the zones themselves. ZoneScatter::OnStart
 * draws positions from the match seed, keeps those on grass, lets ProcessZone fill each zone and
 * registers them through AddEntitiesToZone. Each zone then ticks in SlowUpdate, where
 * entityBuffer, entityQueue and the entities list together track which entities are alive, waiting
 * or due.
 */
#include "world/zones/SpawnZone.h"

#include "core/match/GameManager.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemTable.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerSend.h"
#include "world/MatchSeed.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/terrain/WorldUtility.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {
constexpr glm::vec3 kDown{0, -1, 0};
}  // namespace

// --- the zone ---

void SpawnZone::OnStart() {
  // All entities begin both owed and queued, so the first tick with a player near fills the zone.
  entityBuffer = entityQueue = entityCap;
  entities.clear();
  // A random first delay spreads the zones' ticks over the interval.
  float phase = engine::Random::Global().Range(0.0f, updateRate);
  InvokeRepeating(&SpawnZone::SlowUpdate, phase, updateRate);
}

bool SpawnZone::PlayerNear() const {
  glm::vec3 here = transform().Position();
  for (const auto& [slot, avatar] : GameManager::players) {
    const engine::Object* body = avatar.TryGet();
    if (body != nullptr && glm::distance(body->transform().Position(), here) < renderDistance) return true;
  }
  return false;
}

void SpawnZone::SlowUpdate() {
  if (!LocalClient::serverOwner || GameManager::state != GameManager::GameState::Playing) return;
  // Dead references must go first, because the next test counts the list as living entities.
  std::erase_if(entities, [](const engine::Ref<engine::Object>& e) { return !e; });
  // With a cap of 3 and one entity lost, 2 + 0 < 3 schedules one respawn and raises entityBuffer
  // to 1, so the next tick sees 3 and does not schedule it again. One loss is handled per tick. A
  // negative respawnTime still raises the buffer, which closes that place for good.
  if (static_cast<int32_t>(entities.size()) + entityBuffer < entityCap) {
    if (respawnTime >= 0) Invoke(&SpawnZone::QueueEntity, respawnTime);
    ++entityBuffer;
  }
  if (PlayerNear()) {
    for (int32_t n = entityQueue; n > 0; --n) {
      engine::log::Debug("dequeing");
      ServerSpawnEntity();
      --entityQueue;
    }
    // The flag limits the packet to changes, not every tick. It is also cleared when despawn is
    // off, so the next approach sends the show packet again.
    if (!rendered) {
      ServerSend::MobZoneToggle(true, id);
      rendered = true;
    }
  } else if (rendered) {
    rendered = false;
    if (despawn) ServerSend::MobZoneToggle(false, id);
  }
}

glm::vec3 SpawnZone::FindRandomPos() const {
  glm::vec2 disc = engine::Random::Global().InsideUnitCircle() * roamDistance;
  glm::vec3 here = transform().Position();
  // The start height is absolute, not relative to the zone: the ray covers y from 200 down to
  // -300.
  glm::vec3 origin(here.x + disc.x, kRayHeight, here.z + disc.y);
  auto hit = engine::PhysicsWorld::Get().Raycast(origin, kDown, kRayLength, whatIsGround);
  return hit ? hit->point : glm::vec3(0);
}

void SpawnZone::ToggleEntities(bool show) {
  for (const auto& entity : entities) {
    if (engine::Object* object = entity.TryGet()) object->SetActive(show);
  }
}

// --- growable food ---

void GrowableFoodZone::ServerSpawnEntity() {
  engine::log::Debug("spawning food from id: {}", id);
  glm::vec3 position = FindRandomPos();
  if (position == glm::vec3(0)) return;
  int32_t entityId = FindItemToSpawn();
  if (entityId < 0) return;
  --entityBuffer;
  int32_t objectId = ResourceManager::GetNextId();
  LocalSpawnEntity(position, entityId, objectId, id);
  ServerSend::PickupZoneSpawn(position, entityId, objectId, id);
}

int32_t GrowableFoodZone::FindItemToSpawn() const {
  if (spawnItems.empty()) return -1;
  float r = engine::Random::Global().Value();
  float sum = 0;
  for (size_t i = 0; i < spawnItems.size(); ++i) {
    // With weights 1 and 3 and a total of 4, r = 0.2 takes entry 0 and r = 0.6 takes entry 1. A
    // missing weight counts as 0, and a null entry's share falls to the next usable entry.
    sum += i < spawnChance.size() ? spawnChance[i] : 0.0f;
    if (spawnItems[i] != nullptr && r < sum / totalWeight) return spawnItems[i]->id;
  }
  return spawnItems[0] != nullptr ? spawnItems[0]->id : -1;
}

engine::Object* GrowableFoodZone::LocalSpawnEntity(glm::vec3 position, int32_t entityId, int32_t objectId,
                                                   int32_t /*zoneId*/) {
  const InventoryItem* item = ItemTable::Get().ById(entityId);
  // A peer keeps the first object under an id; a second one is not made.
  if (ResourceManager::Instance && ResourceManager::Instance->list.count(objectId) != 0) return nullptr;
  if (item == nullptr || !pickupPrefab) {
    engine::log::Warn("food zone {} cannot grow item {}", id, entityId);
    return nullptr;
  }
  engine::Object& pickup = engine::Object::Instantiate([&](engine::Object& o) { pickupPrefab(o, *item); }, position);
  if (auto* shared = pickup.GetInChildren<SharedObject>(true)) shared->SetId(objectId);
  if (ResourceManager::Instance) ResourceManager::Instance->AddObject(objectId, pickup);
  entities.emplace_back(pickup);
  return &pickup;
}

// --- zone placement ---

void ZoneScatter::OnStart() {
  zones.clear();
  randomGen = std::make_unique<ConsistentRandom>(MatchSeed() + seedOffset);
  // Tries that find no grass keep the zero vector, so indices still match the tries.
  shrines.assign(static_cast<size_t>(std::max(nZones, 0)), glm::vec3(0));
  mapChunkSize = MapGenerator::mapChunkSize;
  // This scales the field in place, and nZones is overwritten at the end, so the method must run
  // once per component.
  worldScale *= worldEdgeBuffer;
  // Needed before the loop, since ProcessZone may pick by this total.
  totalWeight += WeightSum();
  for (int32_t i = 0; i < nZones; ++i) {
    // Both draws come before any continue, so a rejected try uses as many as an accepted one.
    // ProcessZone may draw from the same generator, so peers agree only if their terrain gives the
    // same hits.
    double r1 = randomGen->NextDouble();
    double r2 = randomGen->NextDouble();
    auto size = static_cast<float>(mapChunkSize);
    // With 241 cells, r1 = 0.75 gives 0.5 * 241 * 0.5 = 60.25 cells, which a worldScale of 12 *
    // 0.6 = 7.2 turns into 433.8 units.
    float x = static_cast<float>(2.0 * r1 - 1.0) * size * 0.5f;
    float z = size * static_cast<float>(2.0 * r2 - 1.0) * 0.5f;
    glm::vec3 world = glm::vec3(x, 0, z) * worldScale;
    auto hit = engine::PhysicsWorld::Get().Raycast({world.x, SpawnZone::kRayHeight, world.z}, kDown,
                                                   SpawnZone::kRayLength, whatIsTerrain);
    if (!hit || WorldUtility::WorldHeightToBiome(hit->point.y) != TextureData::TerrainType::Grass) continue;
    shrines[static_cast<size_t>(i)] = hit->point;
    int32_t worldId = ResourceManager::GetNextId();  // spent whatever the template holds
    if (!spawnZone) {
      engine::log::Warn("'{}' has no zone template; world id {} is left unused", GetObject().Name(), worldId);
      continue;
    }
    engine::Object& object = engine::Object::Instantiate(spawnZone, hit->point);
    auto* zone = object.GetInChildren<SpawnZone>(true);
    if (zone == nullptr) {
      engine::log::Warn("zone template of '{}' has no zone", GetObject().Name());
      object.DestroyImmediate();
      continue;
    }
    if (auto* shared = object.GetInChildren<SharedObject>(true)) shared->SetId(worldId);
    // Taken only once a zone exists, so failed tries leave no gaps; it must be set before
    // AddEntitiesToZone, which files zones under it.
    zone->id = MobZoneManager::GetNextId();
    zones.emplace_back(ProcessZone(*zone));
  }
  AddEntitiesToZone();
  nZones = static_cast<int32_t>(zones.size());
}

SpawnZone& PickupZoneGenerator::ProcessZone(SpawnZone& zone) {
  if (auto* food = dynamic_cast<GrowableFoodZone*>(&zone)) {
    // The zone gets the whole list with its weights and picks anew at every spawn, so no seeded
    // draw is spent here.
    food->spawnItems = entities;
    food->spawnChance = weights;
    food->totalWeight = WeightSum();
  }
  return zone;
}

void PickupZoneGenerator::AddEntitiesToZone() {
  if (MobZoneManager::Instance) MobZoneManager::Instance->AddZones(zones);
}

}  // namespace borl
