// What a drawn frame costs: the camera walks at a player's pace through dense forest on an island of the
// game's size, in a 1280 x 720 offscreen window on the default quality settings (no shadows, no grass, no
// post-processing) and without the interface. The ground is 2,880 units across in culled tiles; pines and
// rocks are instanced models with blob shadows, grouped in chunks that are shown, thinned and hidden by their
// distance from the camera once a second, as the island's resource chunks are.
//
// Figures: the median and 99th percentile of the frame's wall time, the peak resident memory, and beside them
// the frame's CPU time on the main thread and over the whole process, which a busy machine inflates less than
// wall time; the triangles drawn in a frame tell how much of the forest was in view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "content/gallery/HeightField.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "render/FrameSamples.h"
#include "render/Walks.h"
#include "support/Figure.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The island: the game's terrain scale of 12 units a sample, 240 cells a side, sea at 6, peaks under 200.
constexpr int kCells = 240;
constexpr float kSpacing = 12.0f;
constexpr float kHalf = kCells * kSpacing * 0.5f;
constexpr int kTileCells = 30;  // as the island's terrain, with its levels of detail
constexpr float kSeaLevel = 6.0f;
constexpr float kPeak = 170.0f;

// The forest: a tree about every 10 units where the forest grows, a rock for every few trees.
constexpr float kTreeGrid = 10.0f;
constexpr float kRockChance = 0.12f;
// Resource chunks: 16 on a side; every object shows within the first thinning step, every 4th within the
// second, every 9th within the third...; chunks at the draw distance or further are hidden.
constexpr int kChunksPerSide = 16;
constexpr float kChunkSize = 2 * kHalf / kChunksPerSide;
constexpr float kThinningStep = kChunksPerSide * kSpacing * 1.25f;
constexpr float kDrawDistance = 480.0f;
constexpr int kMaxThinning = 10;
constexpr int kChunkUpdateFrames = 30;  // once a second of game time

// The walk: a player's eyes above the ground at walking speed, frames at 30 a second of game time.
constexpr float kEyeHeight = 3.6f;
constexpr float kWalkSpeed = 6.5f;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kWarmFrames = 30;  // shaders built, meshes uploaded: not measured
constexpr int kMeasuredFrames = 450;
constexpr float kCorridor = 3.0f;  // no tree stands this close to the path
// Set to a file name, it receives a picture of where the walk ended.
constexpr const char* kShotVariable = "BORL_BENCH_SHOT";

float Octaves(float x, float z, float scale, int octaves) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += engine::PerlinNoise(x / scale + 17.3f * static_cast<float>(i), z / scale) * weight;
    total += weight;
    weight *= 0.5f;
    scale *= 0.5f;
  }
  return sum / total;
}

/// Rolling hills with bumps on them, falling into the sea towards the border.
float IslandHeight(float x, float z) {
  float hills = Octaves(x, z, 700.0f, 4);
  float bumps = (engine::PerlinNoise(x / 45.0f, z / 45.0f) - 0.5f) * 9.0f;
  float edge = std::max(std::abs(x), std::abs(z)) / kHalf;
  float falloff = std::clamp(1.0f - edge * edge * edge * edge, 0.0f, 1.0f);
  return (hills * hills * 1.8f * kPeak * 0.5f + bumps) * falloff + kSeaLevel * falloff - 12.0f * (1 - falloff);
}

float Slope(float x, float z) {
  float dx = IslandHeight(x + 1, z) - IslandHeight(x - 1, z);
  float dz = IslandHeight(x, z + 1) - IslandHeight(x, z - 1);
  return std::sqrt(dx * dx + dz * dz) * 0.5f;
}

bool IsForest(float x, float z) {
  return engine::PerlinNoise(x / 260.0f + 5.1f, z / 260.0f - 2.3f) > 0.47f;
}

/// A fixed sequence, so every run grows the same forest.
struct Sequence {
  uint32_t state = 2024;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

struct Walk {
  Vec3 start;
  Vec3 direction;  // unit, level
  float length;

  Vec3 At(float distance) const { return start + direction * distance; }
  /// How far a point lies from the path, across it.
  float Across(float x, float z) const {
    Vec3 d(x - start.x, 0, z - start.z);
    float along = std::clamp(glm::dot(d, direction), -20.0f, length + 20.0f);
    return glm::length(d - direction * along);
  }
};

/// The straight walk through the most forest: sampled along rows across the island, the densest wins.
Walk FindWalk() {
  Walk best{Vec3(0), Vec3(1, 0, 0), kWalkSpeed * kFrameSeconds * (kWarmFrames + kMeasuredFrames)};
  int bestCount = -1;
  for (float z = -kHalf * 0.6f; z <= kHalf * 0.6f; z += 60.0f) {
    for (float x = -kHalf * 0.6f; x <= kHalf * 0.6f; x += 60.0f) {
      for (float yaw : {0.0f, 45.0f, 90.0f, 135.0f}) {
        Vec3 dir(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw)));
        int count = 0;
        for (float d = 0; d <= best.length; d += 10.0f) {
          Vec3 p = Vec3(x, 0, z) + dir * d;
          if (IslandHeight(p.x, p.z) < kSeaLevel + 4) count -= 100;
          count += IsForest(p.x, p.z) ? 1 : 0;
        }
        if (count > bestCount) {
          bestCount = count;
          best.start = Vec3(x, 0, z);
          best.direction = dir;
        }
      }
    }
  }
  return best;
}

const borl::content::GroundLayer kGround[] = {
    {"sand", kSeaLevel - 10, 1.0f},
    {"grass", kSeaLevel + 3, 2.0f},
    {"stone", 120.0f, 12.0f},
    {"snow", 160.0f, 6.0f},
};

struct Forest {
  int trees = 0;
  int rocks = 0;
};

/// A chunk of generated objects and how it was last shown.
struct Chunk {
  Vec3 centre;
  std::vector<engine::Object*> objects;
  bool shown = true;
  int divisor = 1;
};

/// Pines and rocks over the forest ground, each listed in the chunk of its position.
std::vector<Chunk> GrowForest(const Walk& walk, Forest& forest) {
  auto& library = engine::assets::AssetLibrary::Get();
  auto pine = library.GetModel("pine");
  auto rock = library.GetModel("rock");
  std::vector<Chunk> chunks(kChunksPerSide * kChunksPerSide);
  for (int i = 0; i < kChunksPerSide * kChunksPerSide; ++i) {
    chunks[static_cast<size_t>(i)].centre =
        Vec3(-kHalf + (static_cast<float>(i % kChunksPerSide) + 0.5f) * kChunkSize, 0,
             -kHalf + (static_cast<float>(i / kChunksPerSide) + 0.5f) * kChunkSize);
  }
  auto chunkAt = [&](float x, float z) -> Chunk& {
    int column = std::clamp(static_cast<int>((x + kHalf) / kChunkSize), 0, kChunksPerSide - 1);
    int row = std::clamp(static_cast<int>((z + kHalf) / kChunkSize), 0, kChunksPerSide - 1);
    return chunks[static_cast<size_t>(row * kChunksPerSide + column)];
  };
  auto& root = engine::Object::Create("Resources");
  Sequence random;
  for (float z = -kHalf; z < kHalf; z += kTreeGrid) {
    for (float x = -kHalf; x < kHalf; x += kTreeGrid) {
      float px = x + random.Next() * kTreeGrid;
      float pz = z + random.Next() * kTreeGrid;
      float yaw = random.Next() * 360.0f;
      float scale = 0.8f + random.Next() * 0.5f;
      bool isRock = random.Next() < kRockChance;
      float h = IslandHeight(px, pz);
      if (!IsForest(px, pz) || h < kSeaLevel + 3 || h > 110.0f || Slope(px, pz) > 0.8f) continue;
      if (walk.Across(px, pz) < kCorridor) continue;
      engine::Object& thing = root.AddChild(isRock ? "Rock" : "Pine");
      thing.transform().SetPosition(Vec3(px, h - 0.2f, pz));
      thing.transform().SetRotation(engine::Euler(0, yaw, 0));
      thing.transform().SetLocalScale(Vec3(scale));
      (isRock ? rock : pine)->Build(thing);
      thing.AddChild("Shadow").Add<engine::Decal>().MakeBlobShadow((isRock ? 3.6f : 4.0f) * scale);
      chunkAt(px, pz).objects.push_back(&thing);
      ++(isRock ? forest.rocks : forest.trees);
    }
  }
  return chunks;
}

/// Shows near chunks whole, farther ones thinned, and hides those at the draw distance or beyond.
void UpdateChunks(Vec3 eye, std::vector<Chunk>& chunks) {
  for (Chunk& chunk : chunks) {
    float distance = glm::distance(eye, chunk.centre);
    bool show = distance < kDrawDistance;
    int divisor = kMaxThinning * kMaxThinning;
    for (int k = 1; k <= kMaxThinning; ++k) {
      if (kThinningStep * static_cast<float>(k) > distance) {
        divisor = k * k;
        break;
      }
    }
    if (!show) divisor = 1;
    if (show == chunk.shown && divisor == chunk.divisor) continue;
    chunk.shown = show;
    chunk.divisor = divisor;
    for (size_t i = 0; i < chunk.objects.size(); ++i) {
      chunk.objects[i]->SetActive(show && i % static_cast<size_t>(divisor) == 0);
    }
  }
}

/// The offscreen window, a sun, the ground, the sea and the forest with the path through it.
struct Scene {
  engine::Window* window;
  engine::Camera* camera;
  Walk walk;
  Forest forest;
  std::vector<Chunk> chunks;
};

Scene BuildScene() {
  engine::WindowOptions options;
  options.mode = engine::WindowMode::Offscreen;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = 0;
  Scene scene{&engine::Window::Create(options), nullptr, FindWalk(), {}, {}};

  auto& sun = engine::Object::Create("Sun");
  sun.transform().SetRotation(engine::Euler(50, -35, 0));
  sun.Add<engine::Light>().type = engine::LightType::Sun;

  auto& island = engine::Object::Create("Island");
  borl::content::HeightField field{IslandHeight, glm::vec2(-kHalf), kCells, kSpacing};
  borl::content::BuildGround(island, field, kTileCells, borl::content::GroundMaterial(kGround, -12.0f, kPeak), true);
  auto& sea = engine::Object::Create("Sea").Add<engine::MeshRenderer>();
  sea.transform().SetPosition(Vec3(0, kSeaLevel, 0));
  sea.mesh = engine::render::Shapes::Plane(kHalf * 4, 64);
  sea.SetMaterial(engine::Material::Create("Water"));

  scene.chunks = GrowForest(scene.walk, scene.forest);
  scene.camera = &engine::Object::Create("Camera").Add<engine::Camera>();
  scene.camera->GetObject().SetTag("MainCamera");
  return scene;
}

/// The walk, frame by frame, as the game's loop runs it: events, the frame, the picture shown.
bench::FrameSamples WalkThrough(engine::Runtime& runtime, Scene& scene) {
  bench::FrameSamples samples;
  float walked = 0;
  float ground = IslandHeight(scene.walk.start.x, scene.walk.start.z);
  for (int frame = 0; frame < kWarmFrames + kMeasuredFrames; ++frame) {
    // The eyes follow the ground smoothly and sway a little from side to side, as a walking player's do.
    Vec3 feet = scene.walk.At(walked);
    ground += (IslandHeight(feet.x, feet.z) - ground) * 0.3f;
    float sway = std::sin(walked * 0.35f) * 8.0f;
    Vec3 eye(feet.x, ground + kEyeHeight, feet.z);
    scene.camera->transform().SetPositionAndRotation(
        eye, engine::LookRotation(scene.walk.direction) * engine::Euler(4, sway, 0));
    if (frame % kChunkUpdateFrames == 0) UpdateChunks(eye, scene.chunks);

    samples.Frame(runtime, *scene.window, kFrameSeconds, frame >= kWarmFrames);
    walked += kWalkSpeed * kFrameSeconds;
  }
  if (const char* shot = std::getenv(kShotVariable)) {
    // One more frame where the walk ended, to look at.
    runtime.Frame(kFrameSeconds);
    scene.window->SaveScreenshot(shot);
  }
  return samples;
}

}  // namespace

void bench::ForestWalk(benchmark::State& state) {
  setenv("LP_NUM_THREADS", kRasteriserThreads, 0);
  for (auto _ : state) {
    bench::ResetPeakResident();
    engine::Runtime runtime;
    Scene scene = BuildScene();
    bench::FrameSamples samples = WalkThrough(runtime, scene);
    samples.Report(state, "forest_walk_frame", "forest");
    bench::ReportFigure(state, "forest_models", scene.forest.trees + scene.forest.rocks, "models");
    bench::ReportFigure(state, "forest_walk_memory_mb", bench::PeakResidentMb(), "MB");
  }
}
