/*
 * Scatters resources, powerup containers and loot chests over the spots authored on a template.
 * The three fillers share one pattern: check the spots, draw a count, then for each placement take
 * a free spot out of a list, pick a weighted entry, instantiate it there and give it an id.
 * Resources and powerup containers are numbered and filed through ResourceManager, loot chests
 * through ChestManager. The order of the draws is part of the result, because the generator
 * belongs to the caller.
 */
#include "world/resources/SpotFillers.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/math/Rotation.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/SharedObject.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/loot/LootDrop.h"
#include "items/loot/PickupInteract.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

constexpr float kFullTurn = 360.0f;

// The spot indices still free, in order; a pick takes one out.
std::vector<size_t> AllSpots(size_t count) {
  std::vector<size_t> free(count);
  for (size_t i = 0; i < count; ++i) free[i] = i;
  return free;
}

// Removes one index without reordering the rest, so no spot is used twice and a draw means the
// same spot on every peer. With {0, 1, 2, 3} left, b = 1 takes spot 1 and leaves {0, 2, 3}; b = 1
// again then takes spot 2. The list must not be empty.
size_t TakeSpot(std::vector<size_t>& free, ConsistentRandom& rand) {
  auto b = static_cast<size_t>(rand.Next(0, static_cast<int32_t>(free.size())));
  size_t spot = free.at(b);
  free.erase(free.begin() + static_cast<std::ptrdiff_t>(b));
  return spot;
}

// Without a resource manager the object keeps the id already set on it but is filed nowhere.
void Register(int32_t id, engine::Object& object) {
  if (ResourceManager::Instance) ResourceManager::Instance->AddObject(id, object);
}

}  // namespace

std::optional<size_t> SpawnResourcesInLocations::FindResource(const std::vector<WeightedTables>& entries, float total,
                                                              ConsistentRandom& rand) {
  return WeightedPick(entries, total, rand, [](const WeightedTables& e) { return e.weight; });
}

void SpawnResourcesInLocations::SetResources(ConsistentRandom& rand) {
  auto spots = static_cast<int32_t>(positions.size());
  // Checked before the first draw, so a rejected template leaves the generator untouched. A
  // minimum equal to the number of spots would leave the count an empty range.
  if (spots == 0 || minResources >= spots) {
    throw std::invalid_argument(
        fmt::format("'{}' has {} resource spots for at least {} resources", Name(), spots, minResources));
  }
  for (const WeightedTables& entry : lootTables) totalWeight += entry.weight;
  // The upper bound is exclusive: 5 spots and a minimum of 2 give 2, 3 or 4 resources.
  int32_t count = rand.Next(minResources, spots);
  std::vector<size_t> free = AllSpots(positions.size());
  for (int32_t n = 0; n < count; ++n) {
    size_t spot = TakeSpot(free, rand);
    rand.Next(0, static_cast<int32_t>(lootTables.size()));  // a draw that selects nothing
    engine::Object& where = positions[spot].Get();
    engine::Quat rotation = where.transform().Rotation();
    if (randomRotation) {
      // Three statements rather than three arguments of one call, since C++ leaves the order of
      // argument evaluation open and the draws must go to x, y and z in turn. A draw of 0.25
      // becomes 90 degrees.
      auto x = static_cast<float>(rand.NextDouble()) * kFullTurn;
      auto y = static_cast<float>(rand.NextDouble()) * kFullTurn;
      auto z = static_cast<float>(rand.NextDouble()) * kFullTurn;
      rotation = engine::Euler(x, y, z);
    }
    std::optional<size_t> pick = FindResource(lootTables, totalWeight, rand);
    if (!pick || !lootTables[*pick].resource) {
      ResourceManager::GetNextId();  // spent all the same, so that later ids agree
      continue;
    }
    engine::Object& object =
        engine::Object::Instantiate(lootTables[*pick].resource, where.transform().Position(), rotation);
    int32_t id = ResourceManager::GetNextId();
    // The id goes into the resource's hit component (or the shared id of a kind that cannot be hit).
    if (auto* hitable = object.Get<SharedObject>()) {
      hitable->SetId(id);
      Register(id, object);
    } else {
      engine::log::Warn("spot resource '{}' has no hit component; world id {} is left unused", object.Name(), id);
      object.DestroyImmediate();
    }
  }
}

std::optional<size_t> SpawnPowerupsInLocations::FindObjectToSpawn(const std::vector<WeightedSpawn>& entries,
                                                                  float total, ConsistentRandom& rand) {
  return WeightedPick(entries, total, rand, [](const WeightedSpawn& e) { return e.weight; });
}

void SpawnPowerupsInLocations::SetChests(ConsistentRandom& rand) {
  auto spots = static_cast<int32_t>(positions.size());
  if (spots == 0) throw std::invalid_argument(fmt::format("'{}' has no powerup spots", Name()));
  // The + 1 shifts the range, so unlike the resources these may fill every spot: 4 spots give 1 to
  // 4 containers.
  int32_t count = rand.Next(0, spots) + 1;
  float total = TotalWeight(powerupChests, [](const WeightedSpawn& e) { return e.weight; });
  std::vector<size_t> free = AllSpots(positions.size());
  for (int32_t n = 0; n < count; ++n) {
    size_t spot = TakeSpot(free, rand);
    std::optional<size_t> pick = FindObjectToSpawn(powerupChests, total, rand);
    engine::Object& where = positions[spot].Get();
    if (!pick || !powerupChests[*pick].prefab) {
      ResourceManager::GetNextId();
      continue;
    }
    engine::Object& object = engine::Object::Instantiate(powerupChests[*pick].prefab, where.transform().Position(),
                                                         where.transform().Rotation());
    int32_t id = ResourceManager::GetNextId();
    // Containers on spots are free.
    if (auto* paid = object.GetInChildren<LootContainerInteract>(true)) paid->price = 0;
    // The shared id may sit on a child, but the object filed under it is the root of the placed
    // template.
    if (auto* container = object.GetInChildren<SharedObject>(true)) {
      container->SetId(id);
      Register(id, object);
    } else {
      engine::log::Warn("powerup container '{}' has no shared id; world id {} is left unused", object.Name(), id);
      object.DestroyImmediate();
    }
  }
}

std::optional<size_t> SpawnChestsInLocations::FindLootTable(const std::vector<WeightedTables>& entries, float total,
                                                            ConsistentRandom& rand) {
  return WeightedPick(
      entries, total, rand, [](const WeightedTables& e) { return e.weight; }, "couldnt find, just returning 0");
}

void SpawnChestsInLocations::SetChests(ConsistentRandom& rand) {
  auto spots = static_cast<int32_t>(positions.size());
  if (spots == 0) throw std::invalid_argument(fmt::format("'{}' has no chest spots", Name()));
  for (const WeightedTables& entry : lootTables) totalWeight += entry.weight;
  int32_t count = rand.Next(0, spots) + 1;
  std::vector<size_t> free = AllSpots(positions.size());
  for (int32_t n = 0; n < count; ++n) {
    size_t spot = TakeSpot(free, rand);
    rand.Next(0, static_cast<int32_t>(lootTables.size()));  // a draw that selects nothing
    std::optional<size_t> pick = FindLootTable(lootTables, totalWeight, rand);
    // A missing table means an empty roll; the chest is still placed.
    const LootDrop* table = pick ? lootTables[*pick].table : nullptr;
    // The roll comes before the chest, so that a chest that cannot be made still spends the same draws.
    std::vector<InventoryItem> loot = table != nullptr ? table->GetLoot(rand) : std::vector<InventoryItem>{};
    if (!chest) continue;
    engine::Object& where = positions[spot].Get();
    engine::Object& object =
        engine::Object::Instantiate(chest, where.transform().Position(), where.transform().Rotation());
    auto* box = object.GetInChildren<Chest>(true);
    auto* registry = ChestManager::Instance.TryGet();
    if (box == nullptr || registry == nullptr) {
      engine::log::Warn("loot chest '{}' has no chest or no registry; nothing is filed", object.Name());
      object.DestroyImmediate();
      continue;
    }
    // The chest id is taken only after both checks, so a chest that failed them leaves no gap in
    // the registry's ids.
    registry->AddChest(*box, registry->GetNextId());
    box->InitChest(std::move(loot), rand);
  }
}

}  // namespace borl
