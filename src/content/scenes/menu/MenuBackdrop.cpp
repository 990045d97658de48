#include "content/scenes/menu/MenuBackdrop.h"

#include <cmath>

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

// TODO(Model): the island's models (palms, pines, rocks, the wrecked boat) once the model library is in; until
// then the island is made of faceted mounds.
const Lump kIsland[] = {
    {"Sand", 0xE9D8A6, {0, -22, 0}, {100, 27, 72}, 32, 12},
    {"Grass", 0x7FB069, {-4, -17, 2}, {78, 24.5f, 54}, 28, 10},
    {"Hill", 0x5E9B52, {10, -6, 10}, {22, 26, 18}, 12, 6},
    {"Crest", 0x8C8C7A, {12, 12, 11}, {7, 9, 6}, 7, 4},
    {"Rock", 0x9A9A8E, {-46, -1, -24}, {6, 5, 5}, 6, 4},
    {"Rock", 0x8C8C7A, {40, -1, -30}, {4, 3.5f, 4}, 6, 4},
    {"Islet", 0xE9D8A6, {-95, -3, 60}, {16, 4, 12}, 14, 6},
    {"Islet Grass", 0x7FB069, {-96, -2.5f, 61}, {10, 4, 8}, 12, 5},
};

struct Tree {
  Vec3 foot;
  float height;
  uint32_t crown;
};

const Tree kTrees[] = {
    {{-22, 6, -6}, 9, 0x3F7D3A}, {{-14, 6.5f, 8}, 11, 0x4C8C40}, {{-30, 5.5f, 10}, 8, 0x3F7D3A},
    {{2, 7, -10}, 10, 0x4C8C40}, {{24, 8, -4}, 9, 0x3F7D3A},     {{-6, 7, 16}, 12, 0x356B32},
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
  auto trunk = engine::render::Shapes::Box();
  auto crown = engine::render::Shapes::Sphere(1, 7, 4);
  for (const Tree& tree : kTrees) {
    AddShape(island, "Trunk", trunk, Linear(0x7A5230), tree.foot + Vec3(0, tree.height * 0.3f, 0),
             Vec3(0.9f, tree.height * 0.6f, 0.9f));
    AddShape(island, "Crown", crown, Linear(tree.crown), tree.foot + Vec3(0, tree.height * 0.72f, 0),
             Vec3(tree.height * 0.34f, tree.height * 0.42f, tree.height * 0.34f));
  }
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
