// What hosting a full island costs a frame, without drawing it: the real match of the game with ten players (the
// host and nine clients whose state arrives as their packets would), a hundred night mobs chasing them and five
// hundred builds standing about. The clients walk in circles and report their positions every frame; every
// packet the host sends them leaves through the relay's send. The figure `host_step_ms` is the mean wall time of
// a frame of 1/30 s.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "core/match/GameLoop.h"
#include "core/match/GameManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Runtime.h"
#include "items/building/BuildManager.h"
#include "items/registry/ItemManager.h"
#include "match/MatchBoot.h"
#include "net/protocol/Packet.h"
#include "net/relay/SteamPacketManager.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "player/vitals/PlayerStatus.h"
#include "support/Figure.h"

namespace {

constexpr int kPlayers = 10;
constexpr int kMobs = 100;
constexpr int kBuilds = 500;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kWarmFrames = 60;
constexpr int kMeasuredFrames = 300;
// The clients stand on a ring about the host and walk round their own small circles.
constexpr float kRingRadius = 25;
constexpr float kWalkRadius = 4;
constexpr float kWalkTurnsPerSecond = 0.1f;
// Mobs come within this distance of their player, builds on a grid within this square about the host.
constexpr float kMobReach = 30;
constexpr float kBuildSpread = 120;
constexpr float kGroundSearch = 10;
constexpr uint64_t kFirstClientAccount = 1000;
constexpr const char* kBuildItem = "Wood Floor";

glm::vec3 OnRing(glm::vec3 centre, int k, float radius) {
  float angle = static_cast<float>(k) * 6.2831853f / static_cast<float>(kPlayers - 1);
  return centre + glm::vec3(std::cos(angle), 0, std::sin(angle)) * radius;
}

glm::vec3 Ground(const engine::NavMesh& navigation, glm::vec3 near) {
  auto hit = navigation.SamplePosition(near, kGroundSearch);
  return hit.hit ? hit.position : near;
}

/// The nine clients: a record in the slot table and an avatar on the island, as the host has them once they play.
void SeatClients(glm::vec3 centre, const engine::NavMesh& navigation) {
  auto& hub = *borl::GameManager::instance;
  for (int k = 1; k < kPlayers; ++k) {
    auto client = std::make_shared<borl::Client>(k);
    client->inLobby = true;
    client->player = std::make_shared<borl::Player>(k, "玩家", glm::vec4(1), kFirstClientAccount + k);
    client->player->ready = true;
    borl::Server::clients[k] = client;
    hub.SpawnPlayer(k, "玩家", glm::vec4(1), Ground(navigation, OnRing(centre, k, kRingRadius)), 0);
  }
}

void SpawnMobs(glm::vec3 centre, const engine::NavMesh& navigation) {
  auto& loop = *borl::GameLoop::Instance;
  auto& spawner = *borl::MobSpawner::Instance;
  std::vector<const borl::MobType*> hunters;
  for (const borl::MobType& type : spawner.allMobs) {
    if (type.behaviour == borl::MobType::MobBehaviour::Enemy && !type.boss) hunters.push_back(&type);
  }
  for (int i = 0; i < kMobs && !hunters.empty(); ++i) {
    glm::vec3 player = OnRing(centre, i % kPlayers, i % kPlayers == 0 ? 0 : kRingRadius);
    float angle = static_cast<float>(i) * 2.39996f;
    glm::vec3 near = player + glm::vec3(std::cos(angle), 0, std::sin(angle)) * kMobReach;
    loop.SpawnMob(*hunters[static_cast<size_t>(i) % hunters.size()], Ground(navigation, near), 1, 1,
                  borl::Mob::BossType::None, true);
  }
}

void PlaceBuilds(glm::vec3 centre, const engine::NavMesh& navigation) {
  auto& builder = *borl::BuildManager::Instance;
  const borl::InventoryItem* floor = borl::ItemManager::Instance->GetItemByName(kBuildItem);
  if (floor == nullptr) return;
  int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBuilds))));
  float step = kBuildSpread / static_cast<float>(side);
  for (int i = 0; i < kBuilds; ++i) {
    glm::vec3 at = centre + glm::vec3((static_cast<float>(i % side) - side / 2.0f) * step, 0,
                                      (static_cast<float>(i / side) - side / 2.0f) * step);
    builder.BuildItem(0, floor->id, borl::BuildManager::GetNextBuildId(), Ground(navigation, at), 0, true);
  }
}

/// Each client reports where it walks, as its packet 3 reaches the host.
void ClientsReport(glm::vec3 centre, float t) {
  for (int k = 1; k < kPlayers; ++k) {
    float angle = 6.2831853f * kWalkTurnsPerSecond * t + static_cast<float>(k);
    glm::vec3 at = OnRing(centre, k, kRingRadius) + glm::vec3(std::cos(angle), 0, std::sin(angle)) * kWalkRadius;
    borl::Packet sent = borl::Packet::Of(borl::ClientPackets::playerPosition, at);
    borl::Packet received(sent.ToArray());
    borl::Server::HandleFrame(k, received);
  }
}

void HostStep(benchmark::State& state) {
  for (auto _ : state) {
    engine::Runtime runtime;
    bench::MatchBoot match(runtime, engine::WindowMode::None);
    match.Start();
    bool playing = match.RunUntil([] { return borl::GameManager::state == borl::GameManager::GameState::Playing; });
    auto& navigation = runtime.Service<engine::NavMesh>();
    auto local = borl::GameManager::players.find(0);
    if (!playing || local == borl::GameManager::players.end() || !borl::GameLoop::Instance ||
        !borl::MobSpawner::Instance || !borl::BuildManager::Instance || !navigation.IsBuilt()) {
      state.SkipWithError("the match never began to play");
      break;
    }
    // The relay's send leaves nothing behind; what it costs to hand a frame over stays in the figure.
    int64_t relayed = 0;
    borl::SteamPacketManager::sendBrocastMsg = [&relayed](uint64_t, int32_t, const borl::Packet::Bytes&) { ++relayed; };
    // The host stands its ground while the mobs come at it.
    if (auto* status = borl::PlayerStatus::Instance.TryGet()) status->invincible = true;
    glm::vec3 centre = local->second->transform().Position();
    SeatClients(centre, navigation);
    SpawnMobs(centre, navigation);
    PlaceBuilds(centre, navigation);

    float t = 0;
    for (int i = 0; i < kWarmFrames; ++i, t += kFrameSeconds) {
      ClientsReport(centre, t);
      runtime.Frame(kFrameSeconds);
    }
    auto begin = bench::Clock::now();
    double cpuBegin = bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kMeasuredFrames; ++i, t += kFrameSeconds) {
      ClientsReport(centre, t);
      runtime.Frame(kFrameSeconds);
    }
    double wall = bench::Seconds(bench::Clock::now() - begin);
    double cpu = bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBegin;
    int chasing = 0;
    for (const auto& [id, ref] : borl::MobManager::Instance->mobs) {
      if (const borl::Mob* mob = ref.TryGet(); mob != nullptr && mob->targetPlayerId >= 0) ++chasing;
    }
    bench::ReportFigure(state, "host_step_ms", wall * 1000.0 / kMeasuredFrames, "ms");
    bench::ReportFigure(state, "host_step_main_cpu_ms", cpu * 1000.0 / kMeasuredFrames, "ms");
    bench::ReportFigure(state, "host_step_mobs", static_cast<double>(borl::MobManager::Instance->mobs.size()), "count");
    bench::ReportFigure(state, "host_step_chasing", chasing, "count");
    bench::ReportFigure(state, "host_step_relayed_per_frame",
                        static_cast<double>(relayed) / (kWarmFrames + kMeasuredFrames), "count");
    borl::SteamPacketManager::sendBrocastMsg = {};
  }
}

}  // namespace

BENCHMARK(HostStep)->Unit(benchmark::kMillisecond)->Iterations(1);
