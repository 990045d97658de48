#include "world/structures/StructureSpawner.h"

#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/SharedObject.h"
#include "items/shrines/ShrineBoss.h"
#include "world/MatchSeed.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/resources/SpotFillers.h"
#include "world/structures/Cave.h"
#include "world/structures/GenerateCamp.h"
#include "world/terrain/WorldUtility.h"

namespace borl {
namespace {

constexpr glm::vec3 kUp{0, 1, 0};
// The loop spawners give up after this many tries for each wanted structure (guardians: kGuardianTries).
constexpr int32_t kTriesPerStructure = 10;
constexpr int32_t kGuardianTries = 100;
// Below this many tries for each wanted structure, the loop keeps going even with its minimum reached.
constexpr int32_t kEagerTries = 2;

bool Accepted(const engine::RaycastHit& hit, bool slopeLimited) {
  if (WorldUtility::WorldHeightToBiome(hit.point.y) != TextureData::TerrainType::Grass) return false;
  if (!slopeLimited) return true;
  float cosine = glm::clamp(glm::dot(kUp, glm::normalize(hit.normal)), -1.0f, 1.0f);
  return std::abs(glm::degrees(std::acos(cosine))) <= SeededSpawner::kMaxSlope;
}

/// Turns `structure` so that its forward axis points along the ground's normal.
void StandAlongNormal(engine::Object& structure, const engine::RaycastHit& hit) {
  structure.transform().SetRotation(engine::LookRotation(hit.normal, kUp));
}

}  // namespace

std::optional<size_t> SeededSpawner::FindObjectToSpawn(const std::vector<WeightedSpawn>& entries, float total) {
  return WeightedPick(entries, total, *randomGen, [](const WeightedSpawn& e) { return e.weight; });
}

void SeededSpawner::Seed() {
  randomGen = std::make_unique<ConsistentRandom>(MatchSeed() + ResourceManager::GetNextGenOffset());
}

void SeededSpawner::OnStart() {
  structures.clear();
  Seed();
  shrines.assign(static_cast<size_t>(std::max(PointCount(), 0)), glm::vec3(0));
  mapChunkSize = MapGenerator::mapChunkSize;
  worldScale *= worldEdgeBuffer;
  totalWeight = TotalWeight(structurePrefabs, [](const WeightedSpawn& e) { return e.weight; });
  placed_ = 0;
  Run();
}

SeededSpawner::TryResult SeededSpawner::Try(size_t pointIndex) {
  double r1 = randomGen->NextDouble();
  double r2 = randomGen->NextDouble();
  auto size = static_cast<float>(mapChunkSize);
  float x = static_cast<float>(2.0 * r1 - 1.0) * size * 0.5f;
  float z = size * static_cast<float>(2.0 * r2 - 1.0) * 0.5f;
  glm::vec3 world = glm::vec3(x, 0, z) * worldScale;
  auto hit = engine::PhysicsWorld::Get().Raycast({world.x, kRayHeight, world.z}, -kUp, kRayLength, whatIsTerrain);
  if (!hit) return TryResult::Miss;
  if (!Accepted(*hit, SlopeLimited())) return TryResult::Rejected;

  if (pointIndex < shrines.size()) shrines[pointIndex] = hit->point;
  ++placed_;
  std::optional<size_t> pick = FindObjectToSpawn(structurePrefabs, totalWeight);
  const ObjectTemplate* prefab = pick ? &structurePrefabs[*pick].prefab : nullptr;
  if (prefab == nullptr || !*prefab) {
    // Nothing to make: the id is spent all the same, so that the ids after it agree with a whole island.
    if (!dontAddToResourceManager) ResourceManager::GetNextId();
    engine::log::Warn("'{}' had nothing to place at try {}", GetObject().Name(), pointIndex);
    return TryResult::Placed;
  }
  engine::Object& structure = engine::Object::Instantiate(*prefab, hit->point);
  if (!dontAddToResourceManager) {
    int32_t id = ResourceManager::GetNextId();
    if (auto* shared = structure.GetInChildren<SharedObject>(true)) {
      shared->SetId(id);
    } else {
      engine::log::Warn("structure '{}' has no shared id; world id {} is left unused", structure.Name(), id);
      structure.DestroyImmediate();
      return TryResult::Placed;
    }
  }
  structures.emplace_back(structure);
  Process(structure, *hit);
  // A structure that lacked what its spawner needed has taken its draws and id, and is taken away again.
  if (structure.IsDestroying()) structures.pop_back();
  return TryResult::Placed;
}

void SeededSpawner::Register() {
  if (dontAddToResourceManager || !ResourceManager::Instance) return;
  ResourceManager::Instance->AddResources(structures);
}

// --- structures ---

void StructureSpawner::CalculateWeight() {
  totalWeight = TotalWeight(structurePrefabs, [](const WeightedSpawn& e) { return e.weight; });
}

void StructureSpawner::Run() {
  for (int32_t i = 0; i < nShrines; ++i) Try(static_cast<size_t>(i));
  Register();
  engine::log::Info("spawned: {}", structures.size());
}

void StructureSpawnerWithChests::Process(engine::Object& structure, const engine::RaycastHit& hit) {
  StandAlongNormal(structure, hit);
  if (auto* chests = structure.GetInChildren<SpawnChestsInLocations>(true)) chests->SetChests(*randomGen);
  if (auto* powerups = structure.GetInChildren<SpawnPowerupsInLocations>(true)) powerups->SetChests(*randomGen);
}

// --- the loop of camps, caves and the figure ---

void LoopSpawner::Run() {
  if (maxCaves <= 0) return;
  int32_t tries = 0;
  int32_t ceiling = kTriesPerStructure * maxCaves;
  while (true) {
    ++tries;
    TryResult result = Try(static_cast<size_t>(placed_));
    if (result == TryResult::Rejected) {
      // Rejected ground goes on at once: only the ceiling and the maximum end it.
      if (placed_ < maxCaves && tries <= ceiling) continue;
      break;
    }
    bool wantMore = tries <= kEagerTries * maxCaves || placed_ < minCaves;
    if (!(wantMore && tries <= ceiling && placed_ < maxCaves)) break;
  }
  Register();
}

void CampSpawner::Seed() {
  SeededSpawner::Seed();
  woodmanRandomGen = std::make_unique<ConsistentRandom>(MatchSeed() + ResourceManager::GetNextGenOffset());
}

void CampSpawner::Process(engine::Object& structure, const engine::RaycastHit& /*hit*/) {
  auto* camp = structure.GetInChildren<GenerateCamp>(true);
  if (camp == nullptr) {
    engine::log::Warn("camp '{}' has no camp builder; it is taken away", structure.Name());
    structure.Destroy();
    return;
  }
  if (houses) camp->houseSpawner = houses;
  camp->MakeCamp(*randomGen);
}

void CaveSpawner::Process(engine::Object& structure, const engine::RaycastHit& /*hit*/) {
  // The yaw wraps like 32-bit integer arithmetic, the same on every peer.
  auto draw = static_cast<uint32_t>(randomGen->Next());
  auto yaw = static_cast<int32_t>(draw * 360u);
  auto* cave = structure.GetInChildren<Cave>(true);
  if (cave == nullptr) {
    engine::log::Warn("cave '{}' has no cave component; it is taken away", structure.Name());
    structure.Destroy();
    return;
  }
  cave->transform().SetRotation(engine::Euler(-90, static_cast<float>(yaw), 0));
  cave->SetCave(*randomGen);
}

void GrubbinSpawner::Process(engine::Object& structure, const engine::RaycastHit& hit) {
  StandAlongNormal(structure, hit);
}

// --- guardian shrines ---

void GuardianSpawner::Run() {
  int32_t tries = 0;
  int32_t ceiling = kGuardianTries * maxCaves;
  while (placed_ < maxCaves) {
    ++tries;
    TryResult result = Try(static_cast<size_t>(placed_));
    if (tries > ceiling) break;
    (void)result;  // a miss, a rejection and a placement all go on while tries remain
  }
  Register();
  if (static_cast<int32_t>(structures.size()) != kGuardianCount) {
    engine::log::Error("Failed to spawn all guardians, whopsie dopsie");
  }
}

void GuardianSpawner::Process(engine::Object& structure, const engine::RaycastHit& /*hit*/) {
  auto* shrine = structure.GetInChildren<ShrineGuardian>(true);
  if (shrine == nullptr) {
    // The type is spent all the same, so that the shrines after it keep the types they have on a whole island.
    engine::log::Warn("guardian shrine '{}' has no shrine; it is taken away", structure.Name());
    structure.Destroy();
  } else {
    shrine->SetType(type);
  }
  ++type;
}

}  // namespace borl
