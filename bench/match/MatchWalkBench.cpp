// A player's walk through the densest pine forest of the real match, with the HUD, the body, its camera rig and
// every system of the match running: the frame time that `frame_ms` and `frame_p99_ms` budget and the peak memory
// of `memory_mb`. The body is carried along the lane at walking pace, its velocity that of a walk, so that a trunk
// in the way cannot stop the walk and leave the camera staring at bark.
#include <benchmark/benchmark.h>

#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "core/settings/CurrentSettings.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "match/MatchBoot.h"
#include "player/movement/PlayerMovement.h"
#include "render/FrameSamples.h"
#include "support/Figure.h"
#include "support/ForestLane.h"
#include "world/registry/ResourceManager.h"

namespace {

constexpr float kWalkSpeed = 6.5f;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kWarmFrames = 30;
constexpr int kMeasuredFrames = 450;
constexpr float kWalkLength = kWalkSpeed * kFrameSeconds * (kWarmFrames + kMeasuredFrames);
// The body's origin stands this far above its feet.
constexpr float kOriginAboveFeet = 2.0f;
// The walk keeps to the terrain, never to the body's own capsule.
const engine::LayerMask kTerrain = engine::Layers::Bit(borl::WorldLayers::kGround);
// Game seconds after the match begins to play, for the loading cover to fade.
constexpr float kSettle = 2.0f;

void MatchWalk(benchmark::State& state) {
  for (auto _ : state) {
    engine::Runtime runtime;
    // Grass off, as the default settings have it.
    borl::CurrentSettings::grass = false;
    bench::MatchBoot match(runtime);
    match.Start();
    bool playing = match.RunUntil([] { return borl::GameManager::state == borl::GameManager::GameState::Playing; });
    if (!playing || !borl::PlayerMovement::Instance || !borl::ResourceManager::Instance) {
      state.SkipWithError("the match never began to play");
      break;
    }
    for (float t = 0; t < kSettle; t += kFrameSeconds) runtime.Frame(kFrameSeconds);

    auto& body = *borl::PlayerMovement::Instance;
    auto [middle, heading] = bench::DensestLane(bench::Pines(*borl::ResourceManager::Instance), kWalkLength);
    glm::vec3 start = middle - heading * (kWalkLength / 2);
    float ground = bench::Ground(start.x, start.z, kTerrain).value_or(middle.y);
    body.playerCam->transform().SetRotation(engine::LookRotation(heading));

    bench::ResetPeakResident();
    bench::FrameSamples samples;
    for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
      glm::vec3 feet = start + heading * (kWalkSpeed * kFrameSeconds * static_cast<float>(frame));
      ground += (bench::Ground(feet.x, feet.z, kTerrain).value_or(ground) - ground) * 0.3f;
      body.rb->SetPosition({feet.x, ground + kOriginAboveFeet, feet.z});
      body.rb->SetVelocity(heading * kWalkSpeed);
      samples.Frame(runtime, match.window(), kFrameSeconds, frame >= kWarmFrames);
    }
    samples.Report(state, "frame", "match_walk");
    bench::ReportFigure(state, "memory_mb", bench::PeakResidentMb(), "MB");
  }
}

}  // namespace

BENCHMARK(MatchWalk)->Name("frame_ms")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
