// What an autosave costs the frame it falls in: the real match of one player with a thousand builds standing
// about (a chest among every twenty of them, each with a few stacks), saved into the autosave slot as the hourly
// save does, and committed to the store as the end of that frame does. The figure `save_ms` is the median wall
// time of one save with its commit; `save_record_kb` is the size of the record written.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "items/building/BuildManager.h"
#include "items/chests/ChestManager.h"
#include "items/registry/ItemManager.h"
#include "match/MatchBoot.h"
#include "support/Figure.h"

namespace {

constexpr int kBuilds = 1000;
constexpr int kChestEvery = 20;
constexpr int kStacksPerChest = 4;
constexpr int kSaves = 25;
constexpr float kBuildSpread = 160;
constexpr float kGroundSearch = 10;
constexpr const char* kFloorItem = "Wood Floor";
constexpr const char* kChestItem = "Chest";
constexpr const char* kStackItem = "Wood";
constexpr double kBytesPerKb = 1024;

glm::vec3 Ground(const engine::NavMesh& navigation, glm::vec3 near) {
  auto hit = navigation.SamplePosition(near, kGroundSearch);
  return hit.hit ? hit.position : near;
}

/// A thousand builds on a grid about `centre`; every twentieth is a chest with a few stacks in it.
void PlaceBuilds(glm::vec3 centre, const engine::NavMesh& navigation) {
  auto& builder = *borl::BuildManager::Instance;
  auto& items = *borl::ItemManager::Instance;
  const borl::InventoryItem* floor = items.GetItemByName(kFloorItem);
  const borl::InventoryItem* chest = items.GetItemByName(kChestItem);
  const borl::InventoryItem* stack = items.GetItemByName(kStackItem);
  if (floor == nullptr || chest == nullptr || stack == nullptr) return;
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBuilds))));
  float step = kBuildSpread / static_cast<float>(side);
  for (int i = 0; i < kBuilds; ++i) {
    glm::vec3 at = centre + glm::vec3((static_cast<float>(i % side) - side / 2.0f) * step, 0,
                                      (static_cast<float>(i / side) - side / 2.0f) * step);
    bool isChest = i % kChestEvery == 0;
    int32_t id = borl::BuildManager::GetNextBuildId();
    builder.BuildItem(0, isChest ? chest->id : floor->id, id, Ground(navigation, at), (i % 8) * 45, false);
    if (!isChest) continue;
    for (int cell = 0; cell < kStacksPerChest; ++cell) {
      borl::ChestManager::Instance->UpdateChest(id, cell, stack->id, cell + 1);
    }
  }
}

void Save(benchmark::State& state) {
  for (auto _ : state) {
    engine::Runtime runtime;
    bench::MatchBoot match(runtime, engine::WindowMode::None);
    auto& keeper = engine::Object::Create("PlayerDataManager");
    keeper.Add<borl::PlayerDataManager>();
    match.Start();
    bool playing = match.RunUntil([] { return borl::GameManager::state == borl::GameManager::GameState::Playing; });
    auto& navigation = runtime.Service<engine::NavMesh>();
    auto local = borl::GameManager::players.find(0);
    auto* runs = borl::PlayerDataManager::ins.TryGet();
    if (!playing || local == borl::GameManager::players.end() || runs == nullptr || !borl::BuildManager::Instance ||
        !borl::ChestManager::Instance || !navigation.IsBuilt()) {
      state.SkipWithError("the match never began to play");
      break;
    }
    // A run is not saved while its restore runs: the new run's equipping ends first.
    if (!match.RunUntil([runs] { return !runs->IsRestoring(); })) {
      state.SkipWithError("the new run's restore never ended");
      break;
    }
    PlaceBuilds(local->second->transform().Position(), navigation);
    runtime.Frame(1.0f / 30.0f);

    auto& store = runtime.Service<engine::KeyValueStore>();
    const int slot = borl::PlayerDataManager::AutosaveSlot(0);
    std::vector<double> millis;
    for (int i = 0; i < kSaves; ++i) {
      auto begin = bench::Clock::now();
      runs->Save(slot);
      store.Save();
      millis.push_back(bench::Seconds(bench::Clock::now() - begin) * 1000.0);
    }
    std::sort(millis.begin(), millis.end());
    size_t builds = runs->curData.buildList ? runs->curData.buildList->size() : 0;
    if (builds < static_cast<size_t>(kBuilds)) {
      state.SkipWithError("the builds did not all stand");
      break;
    }
    bench::ReportFigure(state, "save_ms", millis[millis.size() / 2], "ms");
    bench::ReportFigure(state, "save_max_ms", millis.back(), "ms");
    bench::ReportFigure(state, "save_builds", static_cast<double>(builds), "count");
    bench::ReportFigure(
        state, "save_record_kb",
        static_cast<double>(store.GetString(borl::PlayerDataManager::SaveKey(slot)).size()) / kBytesPerKb, "kb");
  }
}

}  // namespace

BENCHMARK(Save)->Unit(benchmark::kMillisecond)->Iterations(1);
