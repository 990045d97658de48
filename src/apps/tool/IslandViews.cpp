#include "apps/tool/IslandViews.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "content/world/DayNight.h"
#include "content/world/Island.h"
#include "content/world/IslandGeneration.h"
#include "content/world/IslandSettings.h"
#include "core/match/DayCycle.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "engine/ui/Painter.h"
#include "engine/ui/Rect.h"
#include "items/chests/ChestManager.h"
#include "world/MatchSeed.h"
#include "world/culling/DrawChunks.h"
#include "world/culling/DrawGrass.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/resources/GenerateAllResources.h"
#include "world/terrain/TextureGenerator.h"
#include "world/terrain/WorldUtility.h"

namespace borl::tool {

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

constexpr int32_t kGallerySeed = 4242;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr float kEyeHeight = 3.6f;      // a player's camera above the ground
constexpr float kSettle = 0.5f;         // seconds per frame while the culling and grass catch up
constexpr float kClearAround = 10;      // nothing this close to the eye blocks the view
constexpr float kClearAhead = 18;       // nor this close in front of it,
constexpr float kAheadOfTarget = 0.7f;  // short of the object the view is about
constexpr float kOuterCoast = 850;      // palms this far out stand on the sea's coast, not a lake's

struct View {
  const char* file;
  Vec3 eye;
  Vec3 target;
};

// Ground height under (x, z), from above.
std::optional<float> Ground(float x, float z) {
  auto hit = engine::PhysicsWorld::Get().Raycast({x, 1000, z}, {0, -1, 0}, 2000);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

// The registered object of `kind`, at least `fromMiddle` from the island's middle, around which most others of
// that kind stand.
std::optional<Vec3> Densest(const ResourceManager& registry, const std::string& kind, float radius,
                            float fromMiddle = 0, const std::vector<Vec3>& avoid = {}) {
  constexpr float kAvoidRadius = 150;
  std::vector<Vec3> points;
  for (const auto& [id, ref] : registry.list) {
    if (!ref || ref->Name() != kind) continue;
    Vec3 p = ref->transform().Position();
    if (glm::length(Vec3(p.x, 0, p.z)) >= fromMiddle) points.push_back(p);
  }
  std::optional<Vec3> best;
  size_t bestCount = 0;
  for (size_t i = 0; i < points.size(); i += 7) {
    bool avoided = false;
    for (const Vec3& a : avoid) avoided = avoided || glm::distance(a, points[i]) < kAvoidRadius;
    if (avoided) continue;
    size_t count = 0;
    for (const Vec3& q : points) count += glm::length(q - points[i]) < radius ? 1 : 0;
    if (count > bestCount) {
      bestCount = count;
      best = points[i];
    }
  }
  return best;
}

// The direction from `target` along which the ground falls lowest within `reach`: towards the sea.
Vec3 Seaward(Vec3 target, float reach) {
  Vec3 best(1, 0, 0);
  float lowest = 1e9f;
  for (int turn = 0; turn < 24; ++turn) {
    float angle = static_cast<float>(turn) * 0.2618f;
    Vec3 dir(std::cos(angle), 0, std::sin(angle));
    Vec3 spot = target + dir * reach;
    float ground = Ground(spot.x, spot.z).value_or(-100.0f);
    if (ground < lowest) {
      lowest = ground;
      best = dir;
    }
  }
  return best;
}

// Whether anything registered stands within `clear` of `spot`, horizontally, or within `ahead` of it inside a
// wide cone along `facing`, where a near trunk or crown would fill a side of the picture.
bool Crowded(const ResourceManager& registry, Vec3 spot, Vec3 facing, float clear, float ahead) {
  constexpr float kConeCos = 0.55f;  // about 57 degrees to either side: a little wider than the lens
  for (const auto& [id, ref] : registry.list) {
    if (!ref) continue;
    Vec3 p = ref->transform().Position();
    glm::vec2 to(p.x - spot.x, p.z - spot.z);
    float distance = glm::length(to);
    if (distance < clear) return true;
    if (distance < ahead && glm::dot(to / distance, glm::vec2(facing.x, facing.z)) > kConeCos) return true;
  }
  return false;
}

// An eye on dry, open ground `back` units from `target`, on the far side of it from `facing`, looking along
// `facing`; the first direction round from there that stands on such ground wins, stepping farther back when
// none does.
std::optional<View> StandBack(const ResourceManager& registry, const char* file, Vec3 target, Vec3 facing, float back,
                              float lift) {
  constexpr float kFartherBack[] = {1.0f, 1.3f, 1.7f, 2.2f};
  for (float farther : kFartherBack) {
    for (int turn = 0; turn < 12; ++turn) {
      int steps = (turn + 1) / 2;  // 0, 1, 1, 2, 2, ...: alternately to either side
      float angle = static_cast<float>(steps) * (turn % 2 ? 0.35f : -0.35f);
      Vec3 dir(facing.x * std::cos(angle) - facing.z * std::sin(angle), 0,
               facing.x * std::sin(angle) + facing.z * std::cos(angle));
      Vec3 spot = target - dir * back * farther;
      auto ground = Ground(spot.x, spot.z);
      if (!ground || *ground < IslandSettings::SeaLevel() + 0.5f ||
          Crowded(registry, spot, dir, kClearAround, std::min(kClearAhead, back * farther * kAheadOfTarget))) {
        continue;
      }
      Vec3 eye(spot.x, *ground + kEyeHeight + lift, spot.z);
      return View{file, eye, Vec3(target.x, eye.y - lift * 0.5f, target.z) + dir * 20.0f};
    }
  }
  engine::log::Warn("borl-tool: no open ground to draw {} from", file);
  return std::nullopt;
}

// Holds the match's day clock at `time` of day until its lights, ambient light and fog have settled there.
void HoldClockAt(DayCycle& clock, float time) {
  constexpr int kSettleSteps = 16;
  constexpr float kSettleStep = 0.5f;
  clock.timeSpeed = 0;
  DayCycle::SetTime(time);
  for (int i = 0; i < kSettleSteps; ++i) clock.Step(kSettleStep);
}

// The direction towards a light of the sky, flattened onto the ground.
Vec3 Flat(Vec3 v) {
  return glm::normalize(Vec3(v.x, 0, v.z));
}

void Show(engine::Runtime& runtime, engine::Object& camera, const Island& island, const View& view,
          const fs::path& folder) {
  camera.transform().SetPosition(view.eye);
  camera.transform().SetRotation(engine::LookRotation(view.target - view.eye));
  // Every culler counts from this camera; the grass follows it.
  for (const auto& generator : island.resources->spawners) {
    if (auto* chunks = generator->Get<DrawChunks>()) {
      chunks->player = camera;
      chunks->UpdateChunks();
    }
  }
  island.grass->target = camera;
  // The grass casts its rays from above its own object, which follows the player.
  island.grass->transform().SetPosition(view.eye);
  for (int i = 0; i < 3; ++i) runtime.Frame(kSettle);
  const engine::RenderStats& stats = engine::Renderer::Get().Stats();
  engine::log::Console("borl-tool: {}: {} triangles in {} draws", view.file, stats.triangles, stats.drawCalls);
  runtime.Service<engine::Window>().SaveScreenshot((folder / view.file).string());
  runtime.Frame(0);
}

// The island under the match's own day clock: the beach at dusk beside the setting sun and at dawn beside the
// rising one, the beach by night looking up at the moon over the sea, and the forest by night.
void DrawClockViews(engine::Runtime& runtime, engine::Object& camera, const Island& island,
                    const std::vector<View>& views, const fs::path& folder, engine::Light& gallerySun) {
  auto named = [&](std::string_view file) -> const View* {
    for (const View& view : views) {
      if (file == view.file) return &view;
    }
    return nullptr;
  };
  const View* beachView = named("island-beach.png");
  const View* forestView = named("island-forest.png");
  if (beachView == nullptr || forestView == nullptr) return;
  constexpr float kDawn = 0.012f;
  constexpr float kDusk = 0.494f;
  constexpr float kMoonHigh = 0.6f;
  constexpr float kDeepNight = 0.7f;
  gallerySun.SetEnabled(false);
  DayCycle& clock = content::BuildDayAndNight();
  const View& beach = *beachView;
  const View& forest = *forestView;
  // A point `lift` above the horizon, `turn` degrees to the side of a light.
  auto towards = [&](float time, const engine::Object& light, float lift, float turn) {
    HoldClockAt(clock, time);
    Vec3 to = engine::AngleAxis(turn, engine::kUp) * Flat(-light.transform().Forward());
    return beach.eye + to * 100.0f + Vec3(0, lift, 0);
  };
  // Beside the setting sun, so that the light falls across the beach and the glow stays in sight.
  Vec3 sunset = towards(kDusk, *clock.sun, 6, 30);
  Show(runtime, camera, island, {"island-dusk.png", beach.eye, sunset}, folder);
  Vec3 sunrise = towards(kDawn, *clock.sun, 6, -30);
  Show(runtime, camera, island, {"island-dawn.png", beach.eye, sunrise}, folder);
  Vec3 moon = towards(kMoonHigh, clock.moonLight->GetObject(), 35, 0);
  Show(runtime, camera, island, {"island-night.png", beach.eye, moon}, folder);
  HoldClockAt(clock, kDeepNight);
  Show(runtime, camera, island, {"island-forest-night.png", forest.eye, forest.target}, folder);
}

}  // namespace

void DrawIslandViews(const fs::path& folder) {
  engine::Runtime runtime;
  engine::WindowOptions options;
  options.mode = engine::WindowMode::Offscreen;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = 0;
  engine::Window::Create(options);
  fs::create_directories(folder);

  SetMatchSeed(kGallerySeed);
  Island island = BuildIsland();
  // The loot chests of structures, caves and camps are filed and filled as in a match.
  engine::Object::Create("ChestManager").Add<ChestManager>();
  auto& sun = engine::Object::Create("Sun");
  sun.transform().SetRotation(engine::Euler(38, -40, 0));
  auto& light = sun.Add<engine::Light>();
  light.type = engine::LightType::Sun;
  light.intensity = 1.1f;
  auto& camera = engine::Object::Create("Camera");
  camera.SetTag("MainCamera");
  auto& lens = camera.Add<engine::Camera>();
  lens.fieldOfView = 62;
  lens.farClip = 2500;

  runtime.Frame(0);
  IslandTimes times = GenerateIsland(runtime, island);
  engine::log::Console("borl-tool: island {} generated in {:.0f} ms ({} world objects)", kGallerySeed, times.totalMs,
                       island.registry->list.size());

  // The map from above, coloured by the terrain's layers.
  MapGenerator& maps = *island.mapGenerator;
  auto picture = TextureGenerator::ColorTextureFromHeightMap(maps.heightMap, *maps.textureData);
  {
    lens.cullingMask = 0;  // the picture alone, on a blank screen
    engine::render::DrawList2D overlay;
    engine::ui::Painter painter(overlay, 1.0f);
    float side = static_cast<float>(kHeight);
    painter.Quad(engine::ui::Rect{glm::vec2((kWidth - side) / 2, 0), glm::vec2(side)}, engine::ui::Color(1), picture);
    engine::Renderer::Get().SubmitOverlay(overlay, glm::vec2(kWidth, kHeight));
    runtime.Frame(0);
    runtime.Service<engine::Window>().SaveScreenshot((folder / "island-map.png").string());
    lens.cullingMask = ~0u;
  }

  std::vector<View> views;
  if (auto palm = Densest(*island.registry, "Palm", 60, kOuterCoast)) {
    if (auto view = StandBack(*island.registry, "island-beach.png", *palm, Seaward(*palm, 200), 40, 1.0f)) {
      views.push_back(*view);
    }
  }
  // The densest stand of pines with open ground before it: structures may crowd the densest of all.
  constexpr int kForestsTried = 4;
  std::vector<Vec3> tried;
  for (int n = 0; n < kForestsTried; ++n) {
    auto pine = Densest(*island.registry, "Pine", 50, 0, tried);
    if (!pine) break;
    tried.push_back(*pine);
    if (auto view = StandBack(*island.registry, "island-forest.png", *pine, -Seaward(*pine, 150), 25, 0.5f)) {
      views.push_back(*view);
      break;
    }
  }
  if (auto ore = Densest(*island.registry, "Iron Rock", 80)) {
    if (auto view = StandBack(*island.registry, "island-ores.png", *ore, -Seaward(*ore, 150), 9, -1.0f)) {
      views.push_back(*view);
    }
  }
  // The island's structures, each seen from a little way off, the first of each kind.
  struct Sight {
    const char* kind;
    const char* file;
    float back;
    float lift;
  };
  constexpr Sight kStructureViews[] = {
      {"Camp", "island-camp.png", 40, 8},    {"Shack", "island-shack.png", 14, 1},
      {"Cave", "island-cave.png", 26, 2},    {"Ruin", "island-ruin.png", 16, 1},
      {"Figure", "island-figure.png", 7, 0}, {"GuardianShrine", "island-guardian.png", 14, 1}};
  for (const Sight& sight : kStructureViews) {
    for (const auto& [id, ref] : island.registry->list) {
      if (!ref || ref->Name() != sight.kind) continue;
      Vec3 at = ref->transform().Position();
      if (auto view = StandBack(*island.registry, sight.file, at, -Seaward(at, 150), sight.back, sight.lift)) {
        views.push_back(*view);
      }
      break;
    }
  }
  for (const View& view : views) Show(runtime, camera, island, view, folder);
  {
    // The whole island from afar by day, before the day clock takes the sky, with the fog thinned so that it
    // shows.
    constexpr float kThinFog = 0.12f;
    float& fog = engine::Renderer::Get().environment.fogDensity;
    float kept = fog;
    fog *= kThinFog;
    Show(runtime, camera, island, {"island-overview.png", Vec3(-1000, 750, -1500), Vec3(0, 0, 0)}, folder);
    fog = kept;
  }
  DrawClockViews(runtime, camera, island, views, folder, light);
}

}  // namespace borl::tool
