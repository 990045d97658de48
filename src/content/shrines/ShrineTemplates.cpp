#include "content/shrines/ShrineTemplates.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/effects/HitEffects.h"
#include "content/screens/hud/HudPictures.h"
#include "content/screens/totem/TotemScreen.h"
#include "content/world/WorldLayers.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldOverlay.h"
#include "items/graves/GraveInteract.h"
#include "items/graves/GravePing.h"
#include "items/graves/UIGrave.h"
#include "items/shrines/ShrineBoss.h"
#include "items/shrines/ShrineInteractable.h"
#include "items/shrines/ShrineRespawn.h"
#include "ui/hub/UIManager.h"

namespace borl::content {
namespace {

using engine::Object;

/// What every shrine shares: its model, the solid block players bump into, and the larger trigger the interact
/// sweep finds; `make` adds the kind's own parts.
struct ShrineShape {
  const char* kind;
  const char* model;
  glm::vec3 solidSize;
  glm::vec3 triggerSize;
  void (*make)(Object& root, Object& interact);
};

// The bosses of the island that a boss shrine may call up, by their names in the mob table.
const std::vector<std::string> kShrineBosses{"Old Boulder", "Thrag", "Chief"};
const std::vector<std::string> kGuardianBoss{"Guardian"};

// A lit lamp glows warm whatever light falls on it.
constexpr glm::vec4 kLampGlow(1.0f, 0.62f, 0.2f, 1);
// The gems of the guardian colours, Red, Yellow, Green, Blue and Pink, tinting the pale crystal.
constexpr std::array<glm::vec4, ShrineGuardian::kColourCount> kGemColours{{
    {0.93f, 0.23f, 0.32f, 1},
    {0.98f, 0.82f, 0.22f, 1},
    {0.3f, 0.85f, 0.45f, 1},
    {0.25f, 0.5f, 0.98f, 1},
    {0.95f, 0.4f, 0.85f, 1},
}};
constexpr float kGemGlow = 0.35f;  // share of its colour a gem gives off

// The grave's label floats this high over the mound.
constexpr float kGraveLabelHeight = 2.6f;
constexpr glm::vec3 kGraveSolid(1.5f, 1.5f, 0.5f);
constexpr glm::vec3 kGraveSolidCentre(0, 0.75f, -0.9f);
constexpr glm::vec3 kGraveTrigger(3.0f, 2.4f, 3.4f);
constexpr glm::vec4 kGraveLabelColour(1.0f, 0.86f, 0.45f, 1);
// The screen marker: a headstone over the grave's text, beneath the HUD's panels.
constexpr int kGraveMarkerSortOrder = 1;
constexpr float kMarkerIconSize = 30;
constexpr float kMarkerTextSize = 16;
constexpr engine::Vec2 kMarkerSize(220, 56);

/// Model and solid block on the root; returns the trigger child that carries the interactable.
Object& Body(Object& root, const char* name, const char* model, glm::vec3 solid, glm::vec3 solidCentre,
             glm::vec3 trigger) {
  root.SetName(name);
  engine::assets::AssetLibrary::Get().GetModel(model)->Build(root);
  root.SetLayerRecursively(WorldLayers::kObject);
  auto& block = root.Add<engine::BoxCollider>();
  block.SetSize(solid);
  block.SetCenter(solidCentre);
  Object& interact = root.AddChild("Interact");
  interact.SetLayer(WorldLayers::kInteract);
  auto& area = interact.Add<engine::BoxCollider>();
  area.SetSize(trigger);
  area.SetCenter(glm::vec3(0, trigger.y / 2, 0));
  area.SetTrigger(true);
  return interact;
}

engine::MeshRenderer* RendererAt(Object& root, std::string_view bonePath) {
  Object* mesh = root.Find(std::string(bonePath) + "/Mesh");
  return mesh != nullptr ? mesh->Get<engine::MeshRenderer>() : nullptr;
}

std::shared_ptr<engine::Material> Glowing(glm::vec4 colour, float glow) {
  auto material = engine::Material::Create("Lit");
  material->SetColor("_Color", colour);
  material->SetColor("_EmissionColor", glm::vec4(glm::vec3(colour) * glow, 1));
  return material;
}

void MakeCombatShrine(Object& root, Object& interact) {
  auto& shrine = interact.Add<ShrineInteractable>();
  for (const char* lamp : {"Stone/Lamp0", "Stone/Lamp1", "Stone/Lamp2"}) {
    if (auto* renderer = RendererAt(root, lamp)) shrine.lights.emplace_back(*renderer);
  }
  shrine.lightMat = Glowing(kLampGlow, 1);
  shrine.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
  shrine.destroyShrineFx = BreakBurst(HitMaterial::Stone);
  shrine.interactCollider = interact.Get<engine::BoxCollider>();
}

void MakeBossShrine(Object& /*root*/, Object& interact) {
  auto& shrine = interact.Add<ShrineBoss>();
  shrine.bossNames = kShrineBosses;
  shrine.destroyShrineFx = BreakBurst(HitMaterial::Stone);
}

void MakeGuardianShrine(Object& root, Object& interact) {
  auto& shrine = interact.Add<ShrineGuardian>();
  shrine.bossNames = kGuardianBoss;
  shrine.destroyShrineFx = BreakBurst(HitMaterial::Stone);
  if (auto* gem = RendererAt(root, "Base/Gem")) shrine.gemRend = *gem;
  for (glm::vec4 colour : kGemColours) shrine.gemMats.push_back(Glowing(colour, kGemGlow));
}

void MakeRespawnTotem(Object& /*root*/, Object& interact) {
  interact.Add<ShrineRespawn>();
}

constexpr std::array<ShrineShape, 4> kShapes{{
    {"CombatShrine", "shrine_combat", {2.6f, 4.8f, 2.6f}, {3.6f, 5.2f, 3.6f}, MakeCombatShrine},
    {"BossShrine", "shrine_boss", {3.0f, 2.9f, 2.2f}, {4.2f, 3.6f, 3.4f}, MakeBossShrine},
    {"GuardianShrine", "shrine_guardian", {3.6f, 3.8f, 3.6f}, {4.4f, 4.4f, 4.4f}, MakeGuardianShrine},
    {"RespawnTotem", "totem_respawn", {1.6f, 4.6f, 1.6f}, {2.8f, 5.0f, 2.8f}, MakeRespawnTotem},
}};

/// The grave's screen marker, on a canvas of its own so that it lives and goes with the grave. It shows the world
/// label's text from afar, where that label gives way to it.
void MakeGraveMarker(Object& root, Object& labelSpot) {
  using engine::ui::RectTransform;
  namespace kit = engine::ui::kit;
  Object& marker = root.AddChild("Marker");
  auto& canvas = marker.Add<engine::ui::Canvas>();
  canvas.sortOrder = kGraveMarkerSortOrder;
  Object& tag = kit::Element(marker, "Tag");
  // The headstone's middle sits on the grave's point, the text under it.
  RectTransform::Of(tag).Place(engine::Vec2(0), engine::Vec2(0), kMarkerSize).pivot =
      engine::Vec2(0.5f, 1 - kMarkerIconSize / 2 / kMarkerSize.y);
  Object& icon = kit::Element(tag, "Icon");
  RectTransform::Of(icon).Place(engine::Vec2(0.5f, 1), engine::Vec2(0, -kMarkerIconSize / 2),
                                engine::Vec2(kMarkerIconSize));
  auto& picture = icon.Add<engine::ui::Image>();
  picture.sprite = HudPicture(HudGlyph::Grave);
  picture.color = kGraveLabelColour;
  picture.raycastTarget = false;
  auto& text = kit::Label(tag, "", kMarkerTextSize, kGraveLabelColour, engine::ui::TextAlign::Center);
  text.bold = true;
  text.wrap = false;
  RectTransform::Of(text.GetObject())
      .Stretch(engine::Vec2(0), engine::Vec2(1, 0), engine::Vec2(0), engine::Vec2(0, kMarkerSize.y - kMarkerIconSize));
  auto& ui = tag.Add<UIGrave>();
  ui.Grave = labelSpot;
  ui.GravePos = labelSpot;
  ui.canvas = canvas;
  ui.GraveText = text;
  ui.GraveImage = picture;
  // Hidden until the marker knows where the grave and the view are.
  text.SetEnabled(false);
  picture.SetEnabled(false);
}

void MakeGrave(Object& root) {
  Object& interact = Body(root, "Grave", "grave", kGraveSolid, kGraveSolidCentre, kGraveTrigger);
  interact.Add<GraveInteract>();
  Object& ping = root.AddChild("Ping");
  ping.transform().SetLocalPosition(glm::vec3(0, kGraveLabelHeight, 0));
  Object& label = ping.AddChild("Label");
  auto& text = label.Add<engine::ui::WorldLabel>();
  text.color = kGraveLabelColour;
  auto& marker = ping.Add<GravePing>();
  marker.pingText = text;
  // Near, the world label names the dead; from the marker's distance on, only the screen marker does.
  marker.farDistance = UIGrave::kHideWithin;
  MakeGraveMarker(root, label);
}

}  // namespace

ObjectTemplate ShrineTemplate(std::string_view kind) {
  for (const ShrineShape& shape : kShapes) {
    if (kind != shape.kind) continue;
    return [&shape](Object& root) {
      Object& interact = Body(root, shape.kind, shape.model, shape.solidSize, glm::vec3(0, shape.solidSize.y / 2, 0),
                              shape.triggerSize);
      shape.make(root, interact);
    };
  }
  throw std::out_of_range("no shrine kind named \"" + std::string(kind) + "\"");
}

ObjectTemplate GraveTemplate() {
  return MakeGrave;
}

void BuildShrinesOfMatch() {
  auto* hub = engine::Runtime::Current().FindFirst<UIManager>(true);
  if (hub == nullptr || !hub->shakeRoot) return;
  MakeTotemScreen(hub->shakeRoot->GetObject());
}

}  // namespace borl::content
