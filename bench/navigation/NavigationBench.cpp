// What the navigation mesh costs on an island of the game's size: the build on one thread and on eight, a path
// across it, carving one building into it and out again, a base of 500 at once, and a frame of 100 agents
// walking.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"

namespace {

using engine::Vec3;

/// The island: 241 by 241 height samples 12 units apart, 2,880 units across.
constexpr int kSamples = 241;
constexpr float kSpacing = 12.0f;
// Half the width, (241 - 1) * 12 / 2 = 1440, so the samples run from -1440 to 1440 on both axes
// with the origin in the middle.
constexpr float kHalf = (kSamples - 1) * kSpacing * 0.5f;
constexpr int kTrees = 3000;
constexpr int kAgents = 100;
constexpr int kBuildings = 500;

/// Rolling hills that sink into the sea towards the border.
float IslandHeight(float x, float z) {
  // The three waves swing by at most 0.25, 0.15 and 0.1 about 0.5, so hills stays between 0 and 1.
  float hills = 0.5f + 0.25f * std::sin(x * 0.004f + 1.3f) * std::cos(z * 0.005f - 0.7f) +
                0.15f * std::sin(x * 0.011f + z * 0.009f) + 0.1f * std::sin(x * 0.023f - z * 0.019f + 2.1f);
  // The larger of the two distances makes the falloff square, like the sample grid. The cube keeps
  // the inland high: halfway out the factor is still 0.875, and at the border it is 0.
  float edge = std::max(std::abs(x), std::abs(z)) / kHalf;
  float falloff = std::clamp(1.0f - edge * edge * edge, 0.0f, 1.0f);
  // Heights therefore lie between -10 and 50, and the border is always at -10.
  return 60.0f * hills * falloff - 10.0f;
}

/// A fixed sequence, so every run measures the same island.
struct Sequence {
  // Each new Sequence starts from this same state, so a benchmark's draws don't depend on which
  // others ran before it.
  uint32_t state = 12345;
  float Next(float lo, float hi) {
    // The unsigned product wraps at 32 bits, which the generator relies on. The next line takes
    // the upper 24 bits, as the low bits of such a generator repeat in short cycles and a float
    // holds 24 bits exactly.
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

// Draws again until the point is higher than 2, within 1152 units of the middle on each axis. The
// number of draws varies from point to point, and the sequence is taken by reference so that the
// next call goes on from there.
Vec3 LandPoint(Sequence& random) {
  for (;;) {
    float x = random.Next(-kHalf * 0.8f, kHalf * 0.8f);
    float z = random.Next(-kHalf * 0.8f, kHalf * 0.8f);
    float y = IslandHeight(x, z);
    if (y > 2.0f) return Vec3(x, y, z);
  }
}

// Built on the first call and shared by every benchmark here. Callers fetch it before their timed
// loop, so making it is not measured.
const engine::NavMeshGeometry& Island() {
  static const engine::NavMeshGeometry geometry = [] {
    engine::NavMeshGeometry g;
    std::vector<Vec3> vertices;
    for (int j = 0; j < kSamples; ++j) {
      for (int i = 0; i < kSamples; ++i) {
        float x = -kHalf + static_cast<float>(i) * kSpacing;
        float z = -kHalf + static_cast<float>(j) * kSpacing;
        vertices.emplace_back(x, IslandHeight(x, z), z);
      }
    }
    std::vector<uint32_t> indices;
    // Matches the order in which the vertices were pushed, row by row along x: at(1, 2) is 1 + 2 *
    // 241 = 483.
    auto at = [](int i, int j) { return static_cast<uint32_t>(i + j * kSamples); };
    for (int j = 0; j + 1 < kSamples; ++j) {
      for (int i = 0; i + 1 < kSamples; ++i) {
        // Both triangles of a cell share the diagonal from (i, j) to (i + 1, j + 1) and wind so
        // that their normals point up.
        indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
        indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
      }
    }
    g.AddTriangles(vertices, indices);
    Sequence random;
    for (int t = 0; t < kTrees; ++t) g.AddBox(LandPoint(random) + Vec3(0, 3, 0), Vec3(0.6f, 4.0f, 0.6f));
    return g;
  }();
  return geometry;
}

engine::NavMeshSettings IslandSettings(int threads) {
  engine::NavMeshSettings settings;
  settings.cellSize = 1.0f;
  settings.tileSize = 64;
  settings.threads = threads;
  return settings;
}

void Build(benchmark::State& state, int threads) {
  const auto& island = Island();
  engine::NavMesh nav;
  for (auto _ : state) nav.Build(island, IslandSettings(threads));
  state.counters["polygons"] = static_cast<double>(nav.PolygonCount());
}

void CarveBuilding(benchmark::State& state) {
  engine::Runtime runtime;
  auto& nav = runtime.Service<engine::NavMesh>();
  nav.Build(Island(), IslandSettings(0));
  Sequence random;
  engine::Object& building = engine::Object::Create("building");
  building.transform().SetPosition(LandPoint(random));
  auto& obstacle = building.Add<engine::NavMeshObstacle>();
  obstacle.size = Vec3(4, 3, 4);
  // Starts disabled so that the first pass of the loop also goes from absent to present. One
  // iteration times both updates, the carving and the restoring.
  obstacle.SetEnabled(false);
  for (auto _ : state) {
    obstacle.SetEnabled(true);
    nav.UpdateObstaclesNow();
    obstacle.SetEnabled(false);
    nav.UpdateObstaclesNow();
  }
}

/// Paths between random points of the island, most of them hundreds of units long.
void PlanPath(benchmark::State& state) {
  engine::NavMesh nav;
  nav.Build(Island(), IslandSettings(0));
  Sequence random;
  for (auto _ : state) {
    // Drawing the points stays off the clock because LandPoint may need several tries.
    state.PauseTiming();
    Vec3 from = LandPoint(random);
    Vec3 to = LandPoint(random);
    state.ResumeTiming();
    benchmark::DoNotOptimize(nav.CalculatePath(from, to));
  }
}

/// A base of 500 buildings restored at once, 4 units apart, carved in full.
void CarveBase(benchmark::State& state) {
  // 22 * 22 is 484, so the last 16 of the 500 buildings begin a 23rd row.
  constexpr int kSide = 22;
  constexpr float kGap = 4.0f;
  engine::Runtime runtime;
  auto& nav = runtime.Service<engine::NavMesh>();
  nav.Build(Island(), IslandSettings(0));
  Sequence random;
  const Vec3 corner = LandPoint(random);
  std::vector<engine::Ref<engine::NavMeshObstacle>> base;
  for (int i = 0; i < kBuildings; ++i) {
    engine::Object& building = engine::Object::Create("building");
    // Building 45 is in column 1 of row 2, so it stands 4 units along x and 8 along z from the
    // corner. All keep the corner's height.
    building.transform().SetPosition(corner +
                                     Vec3(static_cast<float>(i % kSide), 0, static_cast<float>(i / kSide)) * kGap);
    auto& obstacle = building.Add<engine::NavMeshObstacle>();
    obstacle.size = Vec3(3, 3, 3);
    obstacle.SetEnabled(false);
    base.emplace_back(&obstacle);
  }
  for (auto _ : state) {
    for (auto& obstacle : base) obstacle->SetEnabled(true);
    nav.UpdateObstaclesNow();
    state.PauseTiming();
    for (auto& obstacle : base) obstacle->SetEnabled(false);
    // The removal has to be applied while the clock is stopped; left pending, it would fall into
    // the next timed update.
    nav.UpdateObstaclesNow();
    state.ResumeTiming();
  }
}

void AgentsFrame(benchmark::State& state) {
  engine::Runtime runtime;
  auto& nav = runtime.Service<engine::NavMesh>();
  nav.Build(Island(), IslandSettings(0));
  Sequence random;
  std::vector<engine::Ref<engine::NavMeshAgent>> agents;
  for (int i = 0; i < kAgents; ++i) {
    engine::Object& mob = engine::Object::Create("mob");
    mob.transform().SetPosition(LandPoint(random));
    agents.emplace_back(&mob.Add<engine::NavMeshAgent>());
  }
  auto sendOff = [&](engine::NavMeshAgent& agent) {
    Vec3 here = agent.transform().Position();
    agent.SetDestination(here + Vec3(random.Next(-60, 60), 0, random.Next(-60, 60)));
  };
  for (auto& agent : agents) sendOff(*agent);
  for (auto _ : state) {
    runtime.Frame(1.0f / 60.0f);
    state.PauseTiming();
    for (auto& agent : agents) {
      // Agents that have arrived or have no path get a new goal, so that later frames still
      // measure walking agents.
      if (!agent->HasPath() || agent->RemainingDistance() < 1.0f) sendOff(*agent);
    }
    state.ResumeTiming();
  }
}

// Initialising this constant registers the benchmarks before main runs. The number after Build is
// passed on as its thread count.
const bool kRegistered = [] {
  benchmark::RegisterBenchmark("navmesh_build_1_thread_ms", Build, 1)->Unit(benchmark::kMillisecond)->Iterations(2);
  benchmark::RegisterBenchmark("navmesh_build_8_threads_ms", Build, 8)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("navmesh_plan_path_ms", PlanPath)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("navmesh_carve_building_ms", CarveBuilding)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("navmesh_carve_500_buildings_ms", CarveBase)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("navmesh_100_agents_frame_ms", AgentsFrame)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
