/*
 * Builds a camp in two stages and gives its dwellers roles and looks in a later step. MakeCamp
 * first adds a mob zone, whose id the chief's chest needs, then places chests, huts, props and
 * houses where a sphere cast down around the camp finds ground. One generator runs through all of
 * it, so the order of the calls decides the outcome. AssignRoles goes on with the same generator
 * and works on the entities the zone holds by then.
 */
#include "world/structures/GenerateCamp.h"

#include <algorithm>

#include "combat/hit/Hitable.h"
#include "combat/woodman/WoodmanBehaviour.h"
#include "combat/woodman/hahahayes.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/chests/Chest.h"
#include "world/registry/ResourceManager.h"
#include "world/resources/SpotFillers.h"
#include "world/structures/StructureSpawner.h"
#include "world/terrain/WorldUtility.h"
#include "world/zones/MobZone.h"
#include "world/zones/MobZoneManager.h"

namespace borl {
namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr glm::vec3 kDown{0, -1, 0};
constexpr float kQuarterTurn = 90;

// The seven counts of a camp, each drawn as [low, high): huts, houses, fireplaces, barrels, logs, log piles and
// rock piles, in drawing order.
struct CampCounts {
  int32_t huts, houses, fireplaces, barrels, logs, logPiles, rockPiles;
};

// All counts are drawn before anything is placed, so they do not depend on how placement goes.
// Next(2, 4) gives 2 or 3 huts, and Next(2, 3) can only give 2 houses.
CampCounts DrawCounts(ConsistentRandom& random) {
  CampCounts c{};
  c.huts = random.Next(2, 4);
  c.houses = random.Next(2, 3);
  c.fireplaces = random.Next(2, 4);
  c.barrels = random.Next(2, 7);
  c.logs = random.Next(2, 8);
  c.logPiles = random.Next(2, 5);
  c.rockPiles = random.Next(2, 5);
  return c;
}

void LogPlaced(size_t placed, int32_t wanted) {
  engine::log::Info("spawned {} / {}", placed, wanted);
}

/// Files an object that can be hit under the next world id.
void RegisterHitable(engine::Object& object) {
  auto* hitable = object.Get<Hitable>();
  // An object without the component takes no id, so giving a template one shifts the world ids
  // that follow.
  if (hitable == nullptr) return;
  int32_t id = ResourceManager::GetNextId();
  hitable->SetId(id);
  if (ResourceManager::Instance) ResourceManager::Instance->AddObject(id, object);
}

}  // namespace

// Only the address of the generator is kept for AssignRoles, so the generator has to live until
// that has run.
void GenerateCamp::MakeCamp(ConsistentRandom& random) {
  rand = &random;
  GenerateZone(random);
  GenerateStructures(random);
}

void GenerateCamp::GenerateZone(ConsistentRandom& random) {
  auto& mobs = GetObject().Add<MobZone>();
  mobs.mobType = mobType;
  mobs.respawnTime = -1;  // dwellers never come back
  mobs.roamDistance = campRadius;
  mobs.renderDistance = campRadius * 3;
  mobs.entityCap = random.Next(min, max);
  mobs.whatIsGround = whatIsGround;
  mobs.whatIsGroundAndObject = whatIsGroundAndObject;
  zone = mobs;
  int32_t id = MobZoneManager::GetNextId();
  // Without a manager the id is written directly, so that the chief's chest can still read it from
  // the zone.
  if (MobZoneManager::Instance) {
    MobZoneManager::Instance->AddZone(mobs, id);
  } else {
    mobs.id = id;
  }
}

void GenerateCamp::GenerateStructures(ConsistentRandom& random) {
  CampCounts counts = DrawCounts(random);

  auto chests = SpawnObjects(chiefChest, 1, random);
  for (const auto& chest : chests) {
    if (auto* chief = chest->GetInChildren<ChiefChestInteract>(true)) chief->mobZoneId = zone ? zone->id : -1;
  }
  LogPlaced(chests.size(), 1);

  auto huts = SpawnObjects(hut, counts.huts, random);
  // All huts stand before the first is filled, so their position draws come before their chest
  // draws. Houses are filled one by one instead.
  for (const auto& placed : huts) {
    if (auto* spots = placed->Get<SpawnChestsInLocations>()) spots->SetChests(random);
  }
  LogPlaced(huts.size(), counts.huts);

  const std::pair<const ObjectTemplate*, int32_t> props[] = {
      {&fireplace, counts.fireplaces}, {&barrel, counts.barrels},     {&log, counts.logs},
      {&logPile, counts.logPiles},     {&rockPile, counts.rockPiles},
  };
  for (const auto& [prefab, amount] : props) LogPlaced(SpawnObjects(*prefab, amount, random).size(), amount);

  if (houseSpawner) {
    SpawnObjects(*houseSpawner, counts.houses, random);
  } else {
    engine::log::Warn("camp '{}' has no houses", GetObject().Name());
  }
}

// Makes exactly that many tries and does not repeat a failed one, so the result may be shorter
// than amount. Each try costs the three draws of FindPos, hit or not; an empty template costs
// none.
std::vector<engine::Ref<engine::Object>> GenerateCamp::SpawnObjects(const ObjectTemplate& prefab, int32_t amount,
                                                                    ConsistentRandom& random) {
  std::vector<engine::Ref<engine::Object>> placed;
  if (!prefab) return placed;
  for (int32_t n = 0; n < amount; ++n) {
    std::optional<engine::RaycastHit> hit = FindPos(random);
    if (!hit) continue;
    // Forward along the normal, then a quarter turn about its own right axis: its up axis along the normal.
    engine::Quat rotation = engine::LookRotation(hit->normal, kUp) * engine::AngleAxis(kQuarterTurn, {1, 0, 0});
    engine::Object& object = engine::Object::Instantiate(prefab, hit->point, rotation);
    RegisterHitable(object);
    placed.emplace_back(object);
  }
  return placed;
}

// The template is picked before the position, so each try costs four draws even when no ground is
// found. A try without ground spends no id.
std::vector<engine::Ref<engine::Object>> GenerateCamp::SpawnObjects(StructureSpawner& houses, int32_t amount,
                                                                    ConsistentRandom& random) {
  std::vector<engine::Ref<engine::Object>> placed;
  houses.CalculateWeight();
  for (int32_t n = 0; n < amount; ++n) {
    std::optional<size_t> pick = WeightedPick(houses.structurePrefabs, houses.totalWeight, random,
                                              [](const WeightedSpawn& e) { return e.weight; });
    std::optional<engine::RaycastHit> hit = FindPos(random);
    if (!hit) continue;
    if (!pick || !houses.structurePrefabs[*pick].prefab) {
      ResourceManager::GetNextId();  // the house's id is spent, so that later ids agree
      continue;
    }
    // No quarter turn here: the house's forward axis, not its up axis, follows the ground normal.
    engine::Object& house = engine::Object::Instantiate(houses.structurePrefabs[*pick].prefab, hit->point,
                                                        engine::LookRotation(hit->normal, kUp));
    int32_t id = ResourceManager::GetNextId();
    auto* hitable = house.Get<Hitable>();
    if (hitable == nullptr) {
      // A house that cannot be hit has taken its draws and id, and is taken away again.
      engine::log::Warn("house '{}' cannot be hit; world id {} is left unused", house.Name(), id);
      house.DestroyImmediate();
      continue;
    }
    hitable->SetId(id);
    if (ResourceManager::Instance) ResourceManager::Instance->AddObject(id, house);
    if (auto* chests = house.GetInChildren<SpawnChestsInLocations>(true)) chests->SetChests(random);
    if (auto* powerups = house.GetInChildren<SpawnPowerupsInLocations>(true)) powerups->SetChests(random);
    placed.emplace_back(house);
  }
  return placed;
}

// The origin lies on a sphere of campRadius around a point kSearchHeight above the camp, so the
// sideways reach varies: with a radius of 50, the direction (0.6, 0.8, 0) starts 30 aside and 40
// higher. The draws precede the checks, so a refused spot costs as many as a good one.
std::optional<engine::RaycastHit> GenerateCamp::FindPos(ConsistentRandom& random) const {
  glm::vec3 origin = transform().Position() + glm::vec3(0, kSearchHeight, 0) + RandomSpherePos(random) * campRadius;
  auto hit = engine::PhysicsWorld::Get().SphereCast(origin, kSearchRadius, kDown, kSearchLength, whatIsGround);
  if (!hit) return std::nullopt;
  // Keeps new pieces from being set on top of colliders with the camp tag.
  if (hit->collider && hit->collider->GetObject().CompareTag(kCampTag)) return std::nullopt;
  if (WorldUtility::WorldHeightToBiome(hit->point.y) == TextureData::TerrainType::Water) return std::nullopt;
  return hit;
}

// Maps each draw from 0..1 to -1..1 and scales the vector to length 1: 0.75, 0.5, 0.5 gives (0.5,
// 0, 0), then (1, 0, 0). Three draws of 0.5 give the zero vector, a spot straight above the camp.
glm::vec3 GenerateCamp::RandomSpherePos(ConsistentRandom& random) {
  auto r1 = static_cast<float>(random.NextDouble());
  auto r2 = static_cast<float>(random.NextDouble());
  auto r3 = static_cast<float>(random.NextDouble());
  glm::vec3 v(r1 * 2 - 1, r2 * 2 - 1, r3 * 2 - 1);
  float length = glm::length(v);
  return length > 0 ? v / length : glm::vec3(0);
}

void GenerateCamp::AssignRoles() {
  if (rolesAssigned) return;
  // Set before the checks, so a call that comes before MakeCamp still uses up the one run.
  rolesAssigned = true;
  if (rand == nullptr || !zone) return;
  std::vector<engine::Object*> dwellers;
  for (const auto& entity : zone->entities) {
    if (engine::Object* dweller = entity.TryGet()) dwellers.push_back(dweller);
  }
  // At least one dweller takes a role, whatever the authored minimum.
  auto roles = static_cast<size_t>(rand->Next(1, std::max(min, 1)));
  // Roles go to the first dwellers in the zone's order, and one without the behaviour still uses
  // up a place.
  for (size_t i = 0; i < dwellers.size() && i < roles; ++i) {
    if (auto* woodman = dwellers[i]->Get<WoodmanBehaviour>()) woodman->AssignRole(*rand);
  }
  // Looks are drawn after all the roles, for dwellers with and without one.
  for (engine::Object* dweller : dwellers) {
    if (auto* look = dweller->Get<hahahayes>()) look->Randomize(*rand);
  }
}

}  // namespace borl
