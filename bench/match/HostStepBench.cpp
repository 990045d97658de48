// What hosting a full island costs a frame, without drawing it: the real match of the game with ten players (the
// host and nine clients whose state arrives as their packets would), a hundred night mobs chasing them and five
// hundred builds in a base beside the fight. The clients walk in circles and report their positions every frame;
// every packet the host sends them leaves through the relay's send. The figure `host_step_ms` is the mean wall
// time of a frame of 1/30 s; `host_step_chasing` is the mean number of mobs that chase a player in a frame, and
// `host_step_replaced` the mobs that came in the measured frames in place of fallen ones.
//
// A profiler can watch the measured frames alone: with BORL_PROFILE_FIFOS=CONTROL,ACK (two named pipes, as
// `perf record --control fifo:CONTROL,ACK -D -1` takes them) the bench writes "enable" to CONTROL as the measured
// frames begin and "disable" as they end, each time waiting for the profiler's answer on ACK. With BORL_BENCH_SEED=N
// the game's chance draws start from seed N and the load runs in frames of 1/30 s, so that every run of one build
// goes through the same frames: instruction counts of two builds then compare.
//
// The base stands farther from every mob than the mob's nearest player: a mob that loses sight of its players
// turns on a build nearer than they are, and one that walks to a floor is not chasing anyone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobType.h"
#include "core/match/GameLoop.h"
#include "core/match/GameManager.h"
#include "engine/math/Random.h"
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
// Mobs come within this distance of their player.
constexpr float kMobReach = 30;
// The base's near edge is this far from the host, beyond the farthest mob (ring, reach and a margin), on the
// side of the host where the most of its floors find ground; each floor takes a cell of the build grid.
constexpr float kBaseDistance = kRingRadius + kMobReach + 30;
constexpr float kBuildStep = 2;
constexpr int kBaseSides = 8;
constexpr float kGroundSearch = 10;
constexpr uint64_t kFirstClientAccount = 1000;
constexpr const char* kBuildItem = "Wood Floor";

/// Tells a watching profiler to start or stop; nothing when none watches.
void TellProfiler(const char* command) {
  const char* fifos = std::getenv("BORL_PROFILE_FIFOS");
  if (fifos == nullptr) return;
  std::string both(fifos);
  size_t comma = both.find(',');
  if (comma == std::string::npos) return;
  std::ofstream(both.substr(0, comma)) << command << '\n' << std::flush;
  std::string answer;
  std::ifstream(both.substr(comma + 1)) >> answer;
}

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

/// The night's hundred mobs, of the night table's kinds but its bosses, each coming at a player from kMobReach
/// away. Mob blows hurt the mobs they strike too, so in a crowd some fall to each other: as a night's waves do,
/// each one that falls is replaced, and a hundred chase throughout.
class Night {
 public:
  Night(glm::vec3 centre, const engine::NavMesh& navigation) : centre_(centre), navigation_(navigation) {
    for (const borl::GameLoop::MobSpawn& row : borl::GameLoop::Instance->mobs) {
      if (row.mob != nullptr && !row.mob->boss) kinds_.push_back(row.mob);
    }
    ids_.assign(kMobs, -1);
  }

  /// Spawns each mob that has not come yet or has fallen.
  void Fill() {
    if (kinds_.empty()) return;
    for (int i = 0; i < kMobs; ++i) {
      if (Find(ids_[static_cast<size_t>(i)]) != nullptr) continue;
      ++spawned_;
      int draw = spawned_;
      glm::vec3 player = OnRing(centre_, i % kPlayers, i % kPlayers == 0 ? 0 : kRingRadius);
      float angle = static_cast<float>(draw) * kGoldenAngle;
      glm::vec3 near = player + glm::vec3(std::cos(angle), 0, std::sin(angle)) * kMobReach;
      ids_[static_cast<size_t>(i)] =
          borl::GameLoop::Instance->SpawnMob(*kinds_[static_cast<size_t>(i) % kinds_.size()], Ground(navigation_, near),
                                             1, 1, borl::Mob::BossType::None, true);
    }
  }

  /// Mobs of the night that chase a player now.
  int Chasing() const {
    int chasing = 0;
    for (int32_t id : ids_) {
      const borl::Mob* mob = Find(id);
      if (mob != nullptr && mob->targetPlayerId >= 0) ++chasing;
    }
    return chasing;
  }
  /// Mobs spawned in all, the first hundred included.
  int Spawned() const { return spawned_; }

 private:
  static constexpr float kGoldenAngle = 2.39996f;

  static const borl::Mob* Find(int32_t id) {
    auto& mobs = borl::MobManager::Instance->mobs;
    auto found = mobs.find(id);
    return found != mobs.end() ? found->second.TryGet() : nullptr;
  }

  glm::vec3 centre_;
  const engine::NavMesh& navigation_;
  std::vector<const borl::MobType*> kinds_;
  std::vector<int32_t> ids_;
  int spawned_ = 0;
};

/// Where floor `i` of the base stands when the base lies along the flat unit direction `side` from `centre`.
glm::vec3 BaseCell(glm::vec3 centre, glm::vec3 side, int i, int columns) {
  glm::vec3 across(-side.z, 0, side.x);
  float along = kBaseDistance + static_cast<float>(i / columns) * kBuildStep;
  float aside = (static_cast<float>(i % columns) - static_cast<float>(columns) / 2.0f) * kBuildStep;
  return centre + side * along + across * aside;
}

void PlaceBuilds(glm::vec3 centre, const engine::NavMesh& navigation) {
  auto& builder = *borl::BuildManager::Instance;
  const borl::InventoryItem* floor = borl::ItemManager::Instance->GetItemByName(kBuildItem);
  if (floor == nullptr) return;
  int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(kBuilds))));
  glm::vec3 best(1, 0, 0);
  int bestGround = -1;
  for (int k = 0; k < kBaseSides; ++k) {
    float angle = static_cast<float>(k) * 6.2831853f / kBaseSides;
    glm::vec3 side(std::cos(angle), 0, std::sin(angle));
    int ground = 0;
    for (int i = 0; i < kBuilds; ++i) {
      ground += navigation.SamplePosition(BaseCell(centre, side, i, columns), kGroundSearch).hit ? 1 : 0;
    }
    if (ground > bestGround) {
      bestGround = ground;
      best = side;
    }
  }
  for (int i = 0; i < kBuilds; ++i) {
    builder.BuildItem(0, floor->id, borl::BuildManager::GetNextBuildId(),
                      Ground(navigation, BaseCell(centre, best, i, columns)), 0, true);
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
  const char* seed = std::getenv("BORL_BENCH_SEED");
  for (auto _ : state) {
    if (seed != nullptr) engine::Random::Global().Seed(std::atoi(seed));
    engine::Runtime runtime;
    bench::MatchBoot match(runtime, engine::WindowMode::None);
    if (seed != nullptr) match.fixedFrame = kFrameSeconds;
    match.Start();
    bool playing = match.RunUntil([] { return borl::GameManager::state == borl::GameManager::GameState::Playing; });
    auto& navigation = runtime.Service<engine::NavMesh>();
    auto local = borl::GameManager::players.find(0);
    if (!playing || local == borl::GameManager::players.end() || !borl::GameLoop::Instance ||
        !borl::MobManager::Instance || !borl::BuildManager::Instance || !navigation.IsBuilt()) {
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
    Night night(centre, navigation);
    night.Fill();
    PlaceBuilds(centre, navigation);

    float t = 0;
    for (int i = 0; i < kWarmFrames; ++i, t += kFrameSeconds) {
      night.Fill();
      ClientsReport(centre, t);
      runtime.Frame(kFrameSeconds);
    }
    int spawnedBefore = night.Spawned();
    double chasingSum = 0;
    TellProfiler("enable");
    auto begin = bench::Clock::now();
    double cpuBegin = bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kMeasuredFrames; ++i, t += kFrameSeconds) {
      night.Fill();
      ClientsReport(centre, t);
      runtime.Frame(kFrameSeconds);
      chasingSum += night.Chasing();
    }
    double wall = bench::Seconds(bench::Clock::now() - begin);
    double cpu = bench::CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuBegin;
    TellProfiler("disable");
    bench::ReportFigure(state, "host_step_ms", wall * 1000.0 / kMeasuredFrames, "ms");
    bench::ReportFigure(state, "host_step_main_cpu_ms", cpu * 1000.0 / kMeasuredFrames, "ms");
    bench::ReportFigure(state, "host_step_mobs", static_cast<double>(borl::MobManager::Instance->mobs.size()), "count");
    bench::ReportFigure(state, "host_step_chasing", chasingSum / kMeasuredFrames, "count");
    bench::ReportFigure(state, "host_step_replaced", night.Spawned() - spawnedBefore, "count");
    bench::ReportFigure(state, "host_step_relayed_per_frame",
                        static_cast<double>(relayed) / (kWarmFrames + kMeasuredFrames), "count");
    borl::SteamPacketManager::sendBrocastMsg = {};
  }
}

}  // namespace

BENCHMARK(HostStep)->Unit(benchmark::kMillisecond)->Iterations(1);
