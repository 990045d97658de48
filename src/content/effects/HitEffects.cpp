#include "content/effects/HitEffects.h"

#include <utility>

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "presentation/effects/DestroyObject.h"
#include "presentation/effects/FallOver.h"
#include "presentation/effects/HitNumber.h"
#include "presentation/effects/HitParticles.h"

namespace borl::content {
namespace {

using engine::Object;

struct Chips {
  int count;
  glm::vec2 lifetime;
  glm::vec2 speed;
  glm::vec2 size;
  float coneAngle;
  float gravity;
  glm::vec4 colorA;  // multiplied by the material's own colour where the object gives one
  glm::vec4 colorB;
  const char* sound;
};

// Light chips so that the object's tint shows; flesh has its own red.
constexpr Chips kWoodChips{12,           {0.5f, 0.9f},           {4, 8},    {0.12f, 0.26f}, 55, 1.6f,
                           {1, 1, 1, 1}, {0.8f, 0.75f, 0.7f, 1}, "hit_wood"};
constexpr Chips kStoneChips{
    14, {0.4f, 0.8f}, {5, 9}, {0.1f, 0.22f}, 60, 2.0f, {1, 1, 1, 1}, {0.75f, 0.75f, 0.78f, 1}, "hit_stone"};
constexpr Chips kFleshChips{
    10, {0.3f, 0.6f}, {3, 6}, {0.1f, 0.2f}, 50, 1.5f, {0.75f, 0.08f, 0.06f, 1}, {0.5f, 0.04f, 0.04f, 1}, "hit_flesh"};
constexpr Chips kWoodBreak{36,           {0.8f, 1.4f},           {3, 7},    {0.25f, 0.5f}, 80, 1.2f,
                           {1, 1, 1, 1}, {0.8f, 0.8f, 0.75f, 1}, "hit_wood"};
constexpr Chips kStoneBreak{40,           {0.8f, 1.4f},           {4, 9},     {0.25f, 0.55f}, 85, 1.8f,
                            {1, 1, 1, 1}, {0.7f, 0.7f, 0.72f, 1}, "hit_stone"};
constexpr Chips kFleshBreak{
    24, {0.5f, 0.9f}, {3, 6}, {0.15f, 0.3f}, 80, 1.2f, {0.75f, 0.08f, 0.06f, 1}, {0.5f, 0.04f, 0.04f, 1}, "hit_flesh"};
// The puff of dust where a felled crown lands.
constexpr Chips kLandDust{
    26,         {0.7f, 1.2f}, {2, 5}, {0.6f, 1.1f}, 85, 0.1f, {0.82f, 0.76f, 0.62f, 0.8f}, {0.7f, 0.64f, 0.52f, 0.7f},
    "tree_fall"};
constexpr const char* kCritSound = "hit_crit";
constexpr float kFadeAfter = 0.2f;  // seconds past the longest particle before the effect goes

const Chips& ChipsOf(HitMaterial material, bool burst) {
  switch (material) {
    case HitMaterial::Wood:
      return burst ? kWoodBreak : kWoodChips;
    case HitMaterial::Stone:
      return burst ? kStoneBreak : kStoneChips;
    case HitMaterial::Flesh:
      break;
  }
  return burst ? kFleshBreak : kFleshChips;
}

std::vector<engine::ClipPtr> Sounds(const char* name) {
  auto& library = engine::SoundLibrary::Get();
  if (!library.HasSound(name)) return {};
  return library.Variants(name);
}

void MakeChips(Object& root, const Chips& c) {
  root.SetName("HitFx");
  auto& particles = root.Add<engine::ParticleSystem>();
  particles.looping = false;
  particles.duration = c.lifetime.y;
  particles.rateOverTime = 0;
  particles.bursts = {{0, c.count}};
  particles.startLifetime = c.lifetime;
  particles.startSpeed = c.speed;
  particles.startSize = c.size;
  particles.startRotation = {0, 360};
  particles.startColor = c.colorA;
  particles.startColorB = c.colorB;
  particles.gravity = c.gravity;
  particles.drag = 1;
  particles.shape.angle = c.coneAngle;
  particles.shape.radius = 0.2f;
  particles.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(1, 1, 1, 0));
  particles.sizeOverLife = engine::render::Curve(1.0f, 0.5f);
  auto& audio = root.Add<engine::AudioSource>();
  audio.placed = true;
  audio.minDistance = 4;
  audio.maxDistance = 80;
  auto& hit = root.Add<HitParticles>();
  hit.particles = {particles};
  hit.audio = audio;
  hit.normalHit = Sounds(c.sound);
  hit.critHit = Sounds(kCritSound);
  root.Add<DestroyObject>().time = c.lifetime.y + kFadeAfter;
}

}  // namespace

ObjectTemplate HitChips(HitMaterial material) {
  return [material](Object& root) { MakeChips(root, ChipsOf(material, false)); };
}

ObjectTemplate BreakBurst(HitMaterial material) {
  return [material](Object& root) {
    MakeChips(root, ChipsOf(material, true));
    root.SetName("DestroyFx");
  };
}

ObjectTemplate FallingTree(std::string model) {
  return [model = std::move(model)](Object& root) {
    root.SetName("FallingTree");
    engine::assets::AssetLibrary::Get().GetModel(model)->Build(root);
    auto& fall = root.Add<FallOver>();
    auto& thud = root.Add<engine::AudioSource>();
    thud.placed = true;
    thud.minDistance = 6;
    thud.maxDistance = 150;
    auto sounds = Sounds(kLandDust.sound);
    if (!sounds.empty()) thud.clip = sounds.front();
    fall.thud = thud;
    fall.landFx = [](Object& dust) {
      MakeChips(dust, kLandDust);
      dust.SetName("TreeLandFx");
    };
    // A chip burst at the stump as the trunk gives way.
    Object& stump = root.AddChild("Stump");
    MakeChips(stump, kWoodBreak);
  };
}

void MakeHitNumber(Object& root) {
  root.SetName("HitNumber");
  auto& label = root.Add<engine::ui::WorldLabel>();
  // On a plate, so that a white number reads against the sky as well as against the leaves.
  label.plate = true;
  label.maxDistance = 100;
  auto& number = root.Add<HitNumber>();
  number.text = label;
  number.fontSize = 40;
}

}  // namespace borl::content
