/*
 * Finds a shore point by trial and sets the boat there. Each attempt casts a ray down onto the
 * water and, if that hits, another inward towards land; the zero vector stands for failure, which
 * keeps the loop in OnCreate going.
 */
#include "world/structures/GenerateBoat.h"

#include "core/boat/Boat.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "world/MatchSeed.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"

namespace borl {

void GenerateBoat::OnCreate() {
  mapWidth = mapHeight = MapGenerator::mapChunkSize;
  worldScale = MapGenerator::worldScale;
  // The offset is spent even for an authored place, so that the generators after it draw alike.
  randomGen = std::make_unique<ConsistentRandom>(MatchSeed() + ResourceManager::GetNextGenOffset());
  // An authored place skips the loop, and waterHeight then keeps its default of 6.
  for (int32_t attempt = 0; randomPos == glm::vec3(0) && attempt < kAttempts; ++attempt) {
    randomPos = FindRandomPointAroundWorld();
  }
  if (randomPos == glm::vec3(0)) engine::log::Error("no shore found for the boat; it stands at the middle");
  if (!boatPrefab) return;
  boat = engine::Object::Instantiate(boatPrefab, randomPos);
  if (auto* placed = boat->Get<Boat>()) placed->waterHeight = waterHeight;
}

glm::vec3 GenerateBoat::FindRandomPointAroundWorld() {
  double r1 = randomGen->NextDouble();
  double r2 = randomGen->NextDouble();
  waterHeight = kDefaultWaterHeight;
  // Draws of 0.8 and 0.1 give (0.3, 0, -0.4), of length 0.5, and so the unit direction (0.6, 0,
  // -0.8). Two draws of 0.5 give no direction, and the attempt fails.
  glm::vec3 direction(static_cast<float>(r1 - 0.5), 0, static_cast<float>(r2 - 0.5));
  float length = glm::length(direction);
  direction = length > 0 ? direction / length : glm::vec3(0);
  glm::vec3 p = direction * worldScale * (static_cast<float>(mapWidth) * 0.5f);
  auto& physics = engine::PhysicsWorld::Get();
  auto sea = physics.Raycast({p.x, kSeaRayHeight, p.z}, {0, -1, 0}, kSeaRayLength, whatIsWater);
  if (!sea) return glm::vec3(0);
  waterHeight = sea->point.y;
  glm::vec3 q(p.x, sea->point.y, p.z);
  glm::vec3 toward(-q.x, 0, -q.z);
  float flat = glm::length(toward);
  if (flat <= 0) return glm::vec3(0);
  // Starts one unit above the water and runs level, so land lower than that is not met.
  auto land = physics.Raycast(q + glm::vec3(0, 1, 0), toward / flat, kLandRayLength, whatIsLand);
  return land ? land->point : glm::vec3(0);
}

}  // namespace borl
