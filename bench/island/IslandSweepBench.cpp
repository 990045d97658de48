// Two hundred seeds, each island generated as every peer generates it (terrain, then the resource root's two
// waves), and on each the things a match cannot do without: the boat on the shore, the five guardians, a dry
// place to enter the island, and every kind of ore. Prints how many islands have each, the seeds that miss one
// on the error stream, and the mean time of an island without its navigation mesh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "content/world/Island.h"
#include "content/world/IslandSettings.h"
#include "content/world/WorldLayers.h"
#include "core/boat/Boat.h"
#include "core/match/SpawnSearch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "items/chests/ChestManager.h"
#include "items/shrines/ShrineBoss.h"
#include "support/Figure.h"
#include "world/MatchSeed.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/terrain/TextureData.h"
#include "world/terrain/WorldUtility.h"

namespace {

using namespace borl;

constexpr int kSeeds = 200;
constexpr int32_t kFirstSeed = 1;
// The survival search's disc, as the match hub has it.
constexpr float kMapRadius = 1100;
// The shore: the boat stands this close to the sea's height, and this far out from the island's middle.
constexpr float kShoreBelow = 1.5f;
constexpr float kShoreAbove = 6;
constexpr float kOutFromMiddle = 300;
const char* const kOres[] = {"Iron Rock", "Silver Rock", "Adamantite Rock", "Zelkium Rock"};

struct Found {
  bool boat = false;
  bool guardians = false;
  bool spawn = false;
  bool ores = false;
};

bool BoatOnShore(const Boat* boat) {
  if (boat == nullptr) return false;
  glm::vec3 p = boat->transform().Position();
  float sea = IslandSettings::SeaLevel();
  return p.y > sea - kShoreBelow && p.y < sea + kShoreAbove && std::hypot(p.x, p.z) > kOutFromMiddle;
}

bool FiveGuardians(const Boat* boat) {
  if (boat == nullptr) return false;
  std::set<int32_t> types;
  for (const auto& guardian : boat->guardians) {
    if (guardian) types.insert(guardian->type);
  }
  return types == std::set<int32_t>{1, 2, 3, 4, 5};
}

bool SpawnOnLand(int32_t seed) {
  auto mask = engine::Layers::Bit(WorldLayers::kGround);
  GroundRay ray = [mask](glm::vec3 from, float length) -> std::optional<GroundHit> {
    auto hit = engine::PhysicsWorld::Get().Raycast(from, glm::vec3(0, -1, 0), length, mask);
    if (!hit) return std::nullopt;
    return GroundHit{hit->point, WorldUtility::WorldHeightToBiome(hit->point.y) == TextureData::TerrainType::Water};
  };
  auto places = SpawnSearch(ray, kMapRadius, seed).Survival(1);
  if (places.empty() || places.front() == SpawnSearch::kFallback) return false;
  auto below = ray(places.front() + glm::vec3(0, SpawnSearch::kRayHeight, 0), SpawnSearch::kRayLength);
  return below && !below->water;
}

bool EveryOre(const ResourceManager& registry) {
  std::set<std::string> names;
  for (const auto& [id, object] : registry.list) {
    if (object) names.insert(object->Name());
  }
  for (const char* ore : kOres) {
    if (!names.count(ore)) return false;
  }
  return true;
}

Found Sweep(int32_t seed) {
  engine::Runtime runtime;
  SetMatchSeed(seed);
  Island island = BuildIsland();
  engine::Object::Create("ChestManager").Add<ChestManager>();
  runtime.Frame(0);
  island.mapGenerator->GenerateMap(seed);
  runtime.Frame(engine::Time::kFixedStep);
  island.resourceRoot->SetActive(true);
  runtime.Frame(engine::Time::kFixedStep);  // the first wave: the boat
  runtime.Frame(engine::Time::kFixedStep);  // the second: the structures, the guardians and the scatter
  const Boat* boat = Boat::Instance.TryGet();
  return {BoatOnShore(boat), FiveGuardians(boat), SpawnOnLand(seed), EveryOre(*island.registry)};
}

void IslandSweep(benchmark::State& state) {
  engine::log::SetLevel(engine::LogLevel::Error);
  int boats = 0, guardians = 0, spawns = 0, ores = 0;
  double seconds = 0;
  for (auto _ : state) {
    for (int32_t seed = kFirstSeed; seed < kFirstSeed + kSeeds; ++seed) {
      auto start = std::chrono::steady_clock::now();
      Found found = Sweep(seed);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      boats += found.boat;
      guardians += found.guardians;
      spawns += found.spawn;
      ores += found.ores;
      if (!(found.boat && found.guardians && found.spawn && found.ores)) {
        std::fprintf(stderr, "seed %d: boat on shore %d, five guardians %d, spawn on land %d, every ore %d\n", seed,
                     found.boat, found.guardians, found.spawn, found.ores);
      }
    }
  }
  bench::ReportFigure(state, "sweep_seeds", kSeeds, "islands");
  bench::ReportFigure(state, "sweep_boat_on_shore", boats, "islands");
  bench::ReportFigure(state, "sweep_five_guardians", guardians, "islands");
  bench::ReportFigure(state, "sweep_spawn_on_land", spawns, "islands");
  bench::ReportFigure(state, "sweep_every_ore", ores, "islands");
  bench::ReportFigure(state, "sweep_island_ms", seconds * 1000.0 / kSeeds, "ms");
}

BENCHMARK(IslandSweep)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
