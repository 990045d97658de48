#include "content/scenes/menu/MenuBackdrop.h"

#include <algorithm>
#include <cmath>

#include "content/boat/BoatTemplate.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "ui/menu/MenuCamera.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec3;
using engine::Vec4;

constexpr float kSeaSize = 3000;
constexpr int kSeaCells = 96;
constexpr float kFogDensity = 0.0012f;
// The wrecked boat lies beached at the water's edge in the front of the menu's view, a little smaller than in a
// match so that it keeps to the backdrop's scale.
constexpr Vec3 kWreckPlace{-8, -0.9f, -41};
constexpr float kWreckYaw = 72;
constexpr float kWreckScale = 0.7f;

/// An sRGB colour of the palette (0xRRGGBB) in the linear light the renderer works in.
Vec4 Linear(uint32_t hex) {
  auto channel = [](uint32_t v) { return std::pow(static_cast<float>(v & 0xFF) / 255.0f, 2.2f); };
  return Vec4(channel(hex >> 16), channel(hex >> 8), channel(hex), 1.0f);
}

struct Lump {
  const char* name;
  uint32_t color;
  Vec3 position;
  Vec3 scale;
  int segments;
  int rings;
};

// The island's ground: faceted mounds of sand and grass with a hill.
const Lump kIsland[] = {
    {"Sand", 0xE9D8A6, {0, -22, 0}, {100, 27, 72}, 32, 12},
    {"Grass", 0x7FB069, {-4, -17, 2}, {78, 24.5f, 54}, 28, 10},
    {"Hill", 0x5E9B52, {10, -6, 10}, {22, 26, 18}, 12, 6},
    {"Crest", 0x8C8C7A, {12, 12, 11}, {7, 9, 6}, 7, 4},
    {"Islet", 0xE9D8A6, {-95, -3, 60}, {16, 4, 12}, 14, 6},
    {"Islet Grass", 0x7FB069, {-96, -2.5f, 61}, {10, 4, 8}, 12, 5},
};

// Models standing on the island: where their foot is, how tall they stand, and their turn about y.
struct Standing {
  const char* model;
  Vec3 foot;
  float height;
  float yaw;
};

const Standing kStanding[] = {
    {"pine", {-22, 6, -6}, 13, 0},         {"pine", {-14, 6.5f, 8}, 16, 70},   {"pine", {-30, 5.5f, 10}, 11, 140},
    {"pine", {2, 7, -10}, 14, 200},        {"pine", {24, 8, -4}, 12, 260},     {"pine", {-6, 7, 16}, 17, 320},
    {"pine", {-40, 4.5f, 2}, 10, 30},      {"rock", {-46, 0.5f, -24}, 5, 20},  {"rock", {40, 0.5f, -30}, 3.5f, 110},
    {"rock", {-10, 5.5f, -18}, 2.5f, 200}, {"palm", {-52, 0.5f, -16}, 14, 60}, {"palm", {-36, 1.5f, -30}, 12, 150},
    {"palm", {48, 0.5f, -22}, 13, 300},
};

void AddShape(Object& parent, const char* name, std::shared_ptr<engine::render::Mesh> mesh, Vec4 color, Vec3 position,
              Vec3 scale) {
  Object& o = parent.AddChild(name);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  auto& r = o.Add<engine::MeshRenderer>();
  r.mesh = std::move(mesh);
  auto material = engine::Material::Create("Lit");
  material->SetMainColor(color);
  r.SetMaterial(material);
}

void BuildIsland(Object& root) {
  Object& island = root.AddChild("Island");
  for (const Lump& lump : kIsland) {
    AddShape(island, lump.name, engine::render::Shapes::Sphere(1, lump.segments, lump.rings), Linear(lump.color),
             lump.position, lump.scale);
  }
  auto& library = engine::assets::AssetLibrary::Get();
  for (const Standing& standing : kStanding) {
    auto model = library.GetModel(standing.model);
    const auto& mesh = *model->MergedMesh();
    float modelHeight = std::max(mesh.boundsMax.y - mesh.boundsMin.y, 0.01f);
    Object& o = island.AddChild(standing.model);
    o.transform().SetLocalPosition(standing.foot);
    o.transform().SetLocalEulerAngles(Vec3(0, standing.yaw, 0));
    o.transform().SetLocalScale(Vec3(standing.height / modelHeight));
    model->Build(o);
  }
  Object& wreck = island.AddChild("Wreck");
  wreck.transform().SetLocalPosition(kWreckPlace);
  wreck.transform().SetLocalEulerAngles(Vec3(0, kWreckYaw, 0));
  wreck.transform().SetLocalScale(Vec3(kWreckScale));
  MakeBoatWreck(wreck);
}

Object& View(Object& root, const char* name, Vec3 position, Vec3 lookAt) {
  Object& view = root.AddChild(name);
  view.transform().SetPosition(position);
  view.transform().SetRotation(engine::LookRotation(lookAt - position));
  return view;
}

}  // namespace

MenuCamera& BuildMenuBackdrop() {
  Object& root = Object::Create("Menu Backdrop");

  Object& sun = root.AddChild("Sun");
  sun.transform().SetEulerAngles(Vec3(38, -35, 0));
  auto& light = sun.Add<engine::Light>();
  light.type = engine::LightType::Sun;
  light.color = Vec3(1.0f, 0.95f, 0.85f);
  light.intensity = 1.1f;

  Object& sea = root.AddChild("Sea");
  auto& water = sea.Add<engine::MeshRenderer>();
  water.mesh = engine::render::Shapes::Plane(kSeaSize, kSeaCells);
  water.SetMaterial(engine::Material::Create("Water"));
  water.castShadows = false;

  BuildIsland(root);
  // A clear day: the island keeps its colours across the bay.
  engine::Renderer::Get().environment.fogDensity = kFogDensity;

  // The menu view keeps the island to the right of the menu's panel; the lobby view comes round to its beach,
  // left of the lobby's settings.
  Object& menuView = View(root, "Menu View", Vec3(-70, 16, -120), Vec3(-32, 7, 0));
  Object& lobbyView = View(root, "Lobby View", Vec3(60, 12, -80), Vec3(36, 5, 0));

  Object& cameraObject = Object::Create("Menu Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.Add<engine::Camera>();
  camera.clear = engine::CameraClear::Sky;
  camera.fieldOfView = 45;
  auto& menuCamera = cameraObject.Add<MenuCamera>();
  menuCamera.startPos = &menuView;
  menuCamera.lobbyPos = &lobbyView;
  return menuCamera;
}

}  // namespace borl::content
