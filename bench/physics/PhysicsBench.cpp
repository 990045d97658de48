// What the physics world costs on an island of the game's size: the triangle tree over the terrain, 20,000
// rays straight down as world generation casts them, and a host's physics step with the island's trees at
// rest, mobs walked by their agents, players running and drops lying in the grass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace {

using engine::Vec3;

/// The island: 241 by 241 height samples 12 units apart, 2,880 units across.
constexpr int kSamples = 241;
constexpr float kSpacing = 12.0f;
constexpr float kHalf = (kSamples - 1) * kSpacing * 0.5f;
constexpr int kTrees = 3000;
constexpr int kRays = 20000;
constexpr int kMobs = 100;
constexpr int kPlayers = 10;
constexpr int kDrops = 200;

/// Rolling hills that sink into the sea towards the border.
float IslandHeight(float x, float z) {
  float hills = 0.5f + 0.25f * std::sin(x * 0.004f + 1.3f) * std::cos(z * 0.005f - 0.7f) +
                0.15f * std::sin(x * 0.011f + z * 0.009f) + 0.1f * std::sin(x * 0.023f - z * 0.019f + 2.1f);
  float edge = std::max(std::abs(x), std::abs(z)) / kHalf;
  float falloff = std::clamp(1.0f - edge * edge * edge, 0.0f, 1.0f);
  return 60.0f * hills * falloff - 10.0f;
}

/// A fixed sequence, so every run measures the same island.
struct Sequence {
  uint32_t state = 12345;
  float Next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

Vec3 LandPoint(Sequence& random) {
  for (;;) {
    float x = random.Next(-kHalf * 0.8f, kHalf * 0.8f);
    float z = random.Next(-kHalf * 0.8f, kHalf * 0.8f);
    float y = IslandHeight(x, z);
    if (y > 2.0f) return Vec3(x, y, z);
  }
}

/// Rows towards -z, two triangles a cell, fronts up.
std::shared_ptr<engine::render::Mesh> IslandMesh() {
  auto mesh = std::make_shared<engine::render::Mesh>();
  for (int j = 0; j < kSamples; ++j) {
    for (int i = 0; i < kSamples; ++i) {
      float x = -kHalf + static_cast<float>(i) * kSpacing;
      float z = kHalf - static_cast<float>(j) * kSpacing;
      mesh->positions.emplace_back(x, IslandHeight(x, z), z);
    }
  }
  for (int j = 0; j + 1 < kSamples; ++j) {
    for (int i = 0; i + 1 < kSamples; ++i) {
      auto v = static_cast<uint32_t>(j * kSamples + i);
      mesh->indices.insert(mesh->indices.end(), {v, v + kSamples + 1, v + kSamples, v + kSamples + 1, v, v + 1});
    }
  }
  return mesh;
}

/// The terrain and the trees, static, as world generation leaves them.
void MakeIsland(Sequence& random) {
  engine::Object::Create("Terrain").Add<engine::MeshCollider>().SetMesh(IslandMesh());
  for (int t = 0; t < kTrees; ++t) {
    engine::Object& tree = engine::Object::Create("Tree");
    tree.transform().SetPosition(LandPoint(random) + Vec3(0, 3, 0));
    tree.Add<engine::BoxCollider>().SetSize({1.2f, 8, 1.2f});
  }
}

void TerrainTree(benchmark::State& state) {
  engine::Runtime runtime;
  auto mesh = IslandMesh();
  auto& collider = engine::Object::Create("Terrain").Add<engine::MeshCollider>();
  for (auto _ : state) {
    mesh->MarkDirty();  // a new version of the mesh gets a new tree
    collider.SetMesh(mesh);
    engine::PhysicsWorld::Get().SyncTransforms();
  }
}

void RaysDown(benchmark::State& state) {
  engine::Runtime runtime;
  Sequence random;
  MakeIsland(random);
  auto& world = engine::PhysicsWorld::Get();
  int hits = 0;
  for (auto _ : state) {
    for (int r = 0; r < kRays; ++r) {
      Vec3 from(random.Next(-kHalf, kHalf), 200, random.Next(-kHalf, kHalf));
      hits += world.Raycast(from, {0, -1, 0}, 500).has_value() ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
}

void HostStep(benchmark::State& state) {
  engine::Runtime runtime;
  Sequence random;
  MakeIsland(random);
  auto& world = engine::PhysicsWorld::Get();
  std::vector<engine::Object*> mobs;
  for (int m = 0; m < kMobs; ++m) {
    engine::Object& mob = engine::Object::Create("Mob");
    mob.transform().SetPosition(LandPoint(random) + Vec3(0, 1, 0));
    mob.Add<engine::CapsuleCollider>();
    mobs.push_back(&mob);
  }
  std::vector<engine::Rigidbody*> players;
  for (int p = 0; p < kPlayers; ++p) {
    engine::Object& player = engine::Object::Create("Player");
    player.transform().SetPosition(LandPoint(random) + Vec3(0, 1.5f, 0));
    auto& body = player.Add<engine::Rigidbody>();
    body.SetConstraints(engine::Freeze::Rotation);
    player.Add<engine::CapsuleCollider>().SetMaterial(engine::PhysicsMaterial::Frictionless());
    players.push_back(&body);
  }
  for (int d = 0; d < kDrops; ++d) {
    engine::Object& drop = engine::Object::Create("Drop");
    drop.transform().SetPosition(LandPoint(random) + Vec3(0, 1, 0));
    drop.Add<engine::Rigidbody>();
    drop.Add<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    auto& pickup = drop.Add<engine::SphereCollider>();
    pickup.SetTrigger(true);
    pickup.SetRadius(1.0f);
  }
  // Let the drops land and fall asleep.
  for (int s = 0; s < 300; ++s) runtime.Frame(engine::Time::kFixedStep);
  float t = 0;
  for (auto _ : state) {
    t += engine::Time::kFixedStep;
    for (size_t m = 0; m < mobs.size(); ++m) {
      Vec3 p = mobs[m]->transform().Position();
      mobs[m]->transform().SetPosition(p + Vec3(std::sin(t + m) * 0.05f, 0, std::cos(t + m) * 0.05f));
    }
    for (auto* body : players) body->AddForce({20, 0, 10});
    world.OnPhysicsStep(engine::Time::kFixedStep);
    world.OnPhysicsEvents();
  }
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("physics_terrain_tree_ms", TerrainTree)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("physics_20000_rays_ms", RaysDown)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("physics_host_step_ms", HostStep)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
