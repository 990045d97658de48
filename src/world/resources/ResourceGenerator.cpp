/*
 * Scatters weighted prefabs over the island. GenerateForest filters map cells by height, density
 * noise and a random draw, finds the ground with a ray and has SpawnTree place an object there;
 * the results are grouped by chunk for the culler and then filed in the registry. Random draws
 * come from `randomGen`, seeded with the match seed, so adding, dropping or reordering a draw
 * changes everything placed after it.
 */
#include "world/resources/ResourceGenerator.h"

#include <stdexcept>

#include "combat/hit/Hitable.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/SharedObject.h"
#include "world/MatchSeed.h"
#include "world/RaycastLayers.h"
#include "world/culling/DrawChunks.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

constexpr int32_t kMostPasses = 100;
constexpr float kDropHeight = 100;  // map units above the cell, times the world scale
constexpr float kRayLength = 1200;

float WeightOf(const WeightedSpawn& entry) {
  return entry.weight;
}

// The offset is added as the peers' 32-bit integers add: wrapping, done unsigned.
int32_t WrappingSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

}  // namespace

void ResourceGenerator::OnStart() {
  randomGen.emplace(MatchSeed());
  // The sum must be complete before GenerateForest, since SpawnTree picks a prefab against it.
  for (const WeightedSpawn& entry : resourcePrefabs) totalWeight += entry.weight;
  GenerateForest();
  if (ResourceManager::Instance) ResourceManager::Instance->AddResources(resources);
}

std::optional<size_t> ResourceGenerator::FindObjectToSpawn(const std::vector<WeightedSpawn>& entries, float total) {
  return WeightedPick(entries, total, *randomGen, WeightOf);
}

void ResourceGenerator::GenerateForest() {
  // A forced offset leaves the shared counter untouched, so setting one shifts the offsets of the
  // generators that start later.
  int32_t offset = forceSeedOffset == -1 ? ResourceManager::GetNextGenOffset() : forceSeedOffset;
  MapGenerator& maps = mapGenerator.Get();
  if (!noiseData) throw std::logic_error("a resource generator needs its density noise settings");
  int32_t seed = MatchSeed();
  HeightMap island = maps.GeneratePerlinNoiseMap(seed);
  HeightMap noise = maps.GeneratePerlinNoiseMap(*noiseData, WrappingSum(seed, offset), useFalloffMap);
  width = island.Width();
  height = island.Height();
  // Centres the map on the origin: a width of 241 gives -120, so x runs from -120 to 120. Rows run
  // the other way, from positive z down to negative.
  topLeftX = static_cast<float>(width - 1) * -0.5f;
  topLeftZ = static_cast<float>(height - 1) * 0.5f;
  DrawChunks& culler = drawChunks.Get();
  // At least one list exists, so the clamp to the last chunk below never yields -1.
  resources.assign(static_cast<size_t>(std::max(culler.nChunks, 1)), {});

  int32_t placed = 0;
  auto onePass = [&] {
    for (int32_t y = 0; y < height; y += density) {
      for (int32_t x = 0; x < width; x += density) {
        float h = island(x, y);
        if (h < minSpawnHeight || h > maxSpawnHeight) continue;
        float n = noise(x, y);
        if (n < spawnThreshold) continue;
        auto r = static_cast<float>(randomGen->NextDouble());
        // The bar falls as the noise rises above the threshold: with a threshold of 0.6, noise of
        // 0.9 needs a curve value above 0.25, and noise of 0.6 needs one above 1. Only cells that
        // passed both filters use up a draw.
        if (!(noiseDistribution.Evaluate(r) > 1.0f - (n - spawnThreshold) / (1.0f - spawnThreshold))) continue;
        glm::vec3 origin =
            glm::vec3(topLeftX + static_cast<float>(x), kDropHeight, topLeftZ - static_cast<float>(y)) * worldScale;
        // Two separate statements fix the order of the draws. The shift comes after the scaling,
        // so it is in world units, and the height and noise checks still refer to the unshifted
        // cell.
        int32_t dx = randomGen->Next(-randPos, randPos);
        int32_t dz = randomGen->Next(-randPos, randPos);
        origin = origin + glm::vec3(static_cast<float>(dx), 0.0f, static_cast<float>(dz));
        auto hit = engine::PhysicsWorld::Get().Raycast(origin, glm::vec3(0, -1, 0), kRayLength, kDefaultRaycastLayers);
        // A miss has already used its random draws but spends no world id.
        if (!hit) continue;
        int32_t chunk = culler.FindChunk(x, y);
        auto last = static_cast<int32_t>(resources.size()) - 1;
        if (chunk > last) chunk = last;
        engine::Ref<engine::Object> spawned = SpawnTree(origin.x, hit->point.y, origin.z);
        if (!spawned) continue;
        resources[static_cast<size_t>(chunk)].push_back(spawned);
        ++placed;
      }
    }
  };
  if (minSpawnAmount > 0 && density > 0) {
    // The minimum is checked only after a whole pass, so it can be exceeded: with a minimum of 100
    // and 70 placed, another full pass follows. It accepts different cells because the generator
    // carries on. The cap ends the loop when too few cells qualify, leaving fewer than the
    // minimum.
    for (int32_t pass = 0; pass < kMostPasses; ++pass) {
      onePass();
      if (placed >= minSpawnAmount) break;
    }
  }
  totalResources = placed;
  culler.chunks = resources;
  culler.totalTrees = placed;
}

engine::Ref<engine::Object> ResourceGenerator::SpawnTree(float x, float y, float z) {
  // Named locals keep the draws in a fixed order, as the evaluation order of constructor arguments
  // in parentheses is unspecified. Each draw maps to -1..1 times the limit: a limit of 180 and a
  // draw of 0.75 give 90 degrees.
  auto r1 = randomGen->NextDouble();
  auto r2 = randomGen->NextDouble();
  auto r3 = randomGen->NextDouble();
  glm::vec3 degrees(randomRotation.x * static_cast<float>(r1 - 0.5) * 2.0f,
                    randomRotation.y * static_cast<float>(r2 - 0.5) * 2.0f,
                    randomRotation.z * static_cast<float>(r3 - 0.5) * 2.0f);
  auto r4 = static_cast<float>(randomGen->NextDouble());
  // Interpolates from `randomScale.x` to `randomScale.y`: limits 0.8 and 1.2 with a draw of 0.5
  // give 1.0.
  float s = (randomScale.y - randomScale.x) * r4 + randomScale.x;
  std::optional<size_t> pick = FindObjectToSpawn(resourcePrefabs, totalWeight);
  if (!pick || !resourcePrefabs[*pick].prefab) {
    // Nothing to place; the id is spent all the same, so that the ids after it agree with the other peers.
    ResourceManager::GetNextId();
    return {};
  }
  engine::Object& object =
      engine::Object::Instantiate(resourcePrefabs[*pick].prefab, glm::vec3(x, y, z), engine::Euler(degrees));
  object.transform().SetLocalScale(glm::vec3(s));
  int32_t id = ResourceManager::GetNextId();
  auto* shared = object.GetInChildren<SharedObject>(true);
  if (shared == nullptr) {
    engine::log::Warn("resource '{}' has no shared id; world id {} is left unused", object.Name(), id);
    object.DestroyImmediate();
    return {};
  }
  // Must happen before OnStart passes `resources` to the registry, which files each object under
  // this id.
  shared->SetId(id);
  // A hit component on the object itself springs back to this scale after each hit.
  if (auto* resource = object.Get<HitableResource>()) resource->SetDefaultScale(glm::vec3(s));
  object.SetActive(false);
  return engine::Ref<engine::Object>(object);
}

}  // namespace borl
