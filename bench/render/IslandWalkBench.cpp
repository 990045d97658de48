// The same walk on the game's own island: generated as a match generates it, from a fixed seed, with its
// terrain, sea, sea floor and resource scatter culled by its own chunks, and grass off as the default settings
// have it. The camera crosses the densest pine forest at a player's pace and eye height.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "content/world/Island.h"
#include "content/world/IslandGeneration.h"
#include "core/settings/CurrentSettings.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "render/FrameSamples.h"
#include "render/Walks.h"
#include "support/Figure.h"
#include "support/ForestLane.h"
#include "world/MatchSeed.h"
#include "world/registry/ResourceManager.h"

namespace {

using engine::Vec3;

constexpr int32_t kSeed = 4242;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kEyeHeight = 3.6f;
constexpr float kWalkSpeed = 6.5f;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kWarmFrames = 30;
constexpr int kMeasuredFrames = 450;
// The distance covered over all 480 frames, warm-up included: 6.5 / 30 * 480 = 104 units, which is
// also the lane length asked of DensestLane.
constexpr float kWalkLength = kWalkSpeed * kFrameSeconds * (kWarmFrames + kMeasuredFrames);

}  // namespace

void bench::IslandWalk(benchmark::State& state) {
  // The last argument of 0 keeps a value already in the environment, so a thread count set outside
  // wins over this one.
  setenv("LP_NUM_THREADS", kRasteriserThreads, 0);
  for (auto _ : state) {
    // Reset before the runtime exists, so that the peak read after the walk covers generating the
    // island as well as drawing it.
    ResetPeakResident();
    engine::Runtime runtime;
    engine::WindowOptions options;
    options.mode = engine::WindowMode::Offscreen;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = 0;
    auto& window = engine::Window::Create(options);
    borl::CurrentSettings::grass = false;
    borl::SetMatchSeed(kSeed);
    borl::Island island = borl::BuildIsland();
    auto& sun = engine::Object::Create("Sun");
    sun.transform().SetRotation(engine::Euler(50, -35, 0));
    sun.Add<engine::Light>().type = engine::LightType::Sun;
    auto& camera = engine::Object::Create("Camera");
    camera.SetTag("MainCamera");
    camera.Add<engine::Camera>();
    runtime.Frame(0);
    borl::GenerateIsland(runtime, island);

    auto [middle, heading] = DensestLane(Pines(*island.registry), kWalkLength);
    // DensestLane counts pines up to half the length on either side of the middle, so starting 52
    // units back walks the same stretch that it scored.
    Vec3 start = middle - heading * (kWalkLength / 2);
    float ground = Ground(start.x, start.z).value_or(middle.y);
    FrameSamples samples;
    for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
      float walked = kWalkSpeed * kFrameSeconds * static_cast<float>(frame);
      Vec3 feet = start + heading * walked;
      // Closes 30% of the gap each frame: a step of 1 unit lifts the eye by 0.3, then 0.51 in all,
      // rather than jolting the view. Where the ray meets nothing, the last height stays.
      ground += (Ground(feet.x, feet.z).value_or(ground) - ground) * 0.3f;
      float sway = std::sin(walked * 0.35f) * 8.0f;
      camera.transform().SetPositionAndRotation(Vec3(feet.x, ground + kEyeHeight, feet.z),
                                                engine::LookRotation(heading) * engine::Euler(4, sway, 0));
      // Frames 0 to 29 are drawn but not recorded, which leaves 450 samples; the 99th percentile
      // is then the 446th smallest.
      samples.Frame(runtime, window, kFrameSeconds, frame >= kWarmFrames);
    }
    samples.Report(state, "island_walk_frame", "island_walk");
    ReportFigure(state, "island_walk_memory_mb", PeakResidentMb(), "MB");
  }
}
