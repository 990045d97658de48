#include "content/effects/HitEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/effects/ParticleBurst.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "presentation/effects/FallOver.h"
#include "presentation/effects/HitNumber.h"
#include "presentation/effects/HitParticles.h"

namespace borl::content {
namespace {

using engine::Object;

// The shape of a chip: a splinter of wood, a shard of stone, or a soft drop.
enum class Sprite { Drop, Splinter, Shard };

struct Chips {
  Burst burst;  // colours are multiplied by the struck object's own colour where it gives one
  Sprite sprite;
  const char* sound;
};

// Chips keep their size as they fly and tumble; flesh drops shrink.
constexpr float kChipDrag = 1;
constexpr float kChipRadius = 0.2f;
constexpr glm::vec4 kWhite(1);
// Wood chips are the warm colour of fresh wood over the bark's tint, some of them darker; stone chips show
// the paler inside of the stone.
constexpr glm::vec4 kFreshWood(0.95f, 0.78f, 0.55f, 1);
constexpr glm::vec4 kWoodInside(0.78f, 0.6f, 0.4f, 1);
constexpr glm::vec4 kStoneInside(0.8f, 0.8f, 0.83f, 1);
constexpr glm::vec4 kBlood(0.75f, 0.08f, 0.06f, 1);
constexpr glm::vec4 kBloodDark(0.5f, 0.04f, 0.04f, 1);
constexpr Chips kWoodChips{
    {12, {0.5f, 0.9f}, {4, 8}, {0.22f, 0.4f}, 55, 1.6f, kFreshWood, kWoodInside, kChipDrag, kChipRadius, 1, 0.8f},
    Sprite::Splinter,
    "hit_wood"};
constexpr Chips kStoneChips{
    {14, {0.4f, 0.8f}, {5, 9}, {0.16f, 0.3f}, 60, 2.0f, kWhite, kStoneInside, kChipDrag, kChipRadius, 1, 0.8f},
    Sprite::Shard,
    "hit_stone"};
constexpr Chips kFleshChips{
    {10, {0.3f, 0.6f}, {3, 6}, {0.1f, 0.2f}, 50, 1.5f, kBlood, kBloodDark, kChipDrag, kChipRadius, 1, 0.5f},
    Sprite::Drop,
    "hit_flesh"};
constexpr Chips kWoodBreak{
    {36, {0.8f, 1.4f}, {3, 7}, {0.35f, 0.7f}, 80, 1.2f, kFreshWood, kWoodInside, kChipDrag, kChipRadius, 1, 0.8f},
    Sprite::Splinter,
    "hit_wood"};
constexpr Chips kStoneBreak{
    {40, {0.8f, 1.4f}, {4, 9}, {0.3f, 0.65f}, 85, 1.8f, kWhite, kStoneInside, kChipDrag, kChipRadius, 1, 0.8f},
    Sprite::Shard,
    "hit_stone"};
constexpr Chips kFleshBreak{
    {24, {0.5f, 0.9f}, {3, 6}, {0.15f, 0.3f}, 80, 1.2f, kBlood, kBloodDark, kChipDrag, kChipRadius, 1, 0.5f},
    Sprite::Drop,
    "hit_flesh"};
// The puff of dust where a felled crown lands.
constexpr Chips kLandDust{{26,
                           {0.7f, 1.2f},
                           {2, 5},
                           {0.6f, 1.1f},
                           85,
                           0.1f,
                           {0.82f, 0.76f, 0.62f, 0.8f},
                           {0.7f, 0.64f, 0.52f, 0.7f},
                           kChipDrag,
                           kChipRadius,
                           1,
                           0.5f},
                          Sprite::Drop,
                          "tree_fall"};
constexpr const char* kCritSound = "hit_crit";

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

// --- the chip pictures: white shapes with their shading baked in, tinted by the particle's colour ---

constexpr int kSpriteSize = 32;

/// Coverage of the pixel centre at distance `d` inside (positive) an edge, antialiased over one pixel.
float Cover(float d) {
  return std::clamp(d + 0.5f, 0.0f, 1.0f);
}

std::shared_ptr<engine::Material> SpriteMaterial(const std::function<glm::vec2(float, float)>& shade) {
  std::vector<uint8_t> px(static_cast<size_t>(kSpriteSize * kSpriteSize * 4));
  for (int y = 0; y < kSpriteSize; ++y) {
    for (int x = 0; x < kSpriteSize; ++x) {
      glm::vec2 lightAndCover = shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      uint8_t* p = &px[(static_cast<size_t>(y) * kSpriteSize + static_cast<size_t>(x)) * 4];
      auto light = static_cast<uint8_t>(std::lround(std::clamp(lightAndCover.x, 0.0f, 1.0f) * 255));
      p[0] = p[1] = p[2] = light;
      p[3] = static_cast<uint8_t>(std::lround(std::clamp(lightAndCover.y, 0.0f, 1.0f) * 255));
    }
  }
  auto texture = engine::render::Texture::FromPixels(kSpriteSize, kSpriteSize, px.data());
  // Crisp edges: a chip is small on screen, and a blurred one is a blob.
  texture->filter = engine::render::TextureFilter::Linear;
  auto material = engine::Material::Create("Particle");
  material->SetMainTexture(texture);
  return material;
}

/// A splinter of wood: broken off square at one end, tapering to a point at the other, with dark grain lines
/// along it and a dark rim, so it reads as a chip of wood and not as a blob.
std::shared_ptr<engine::Material> SplinterSprite() {
  static auto material = SpriteMaterial([](float x, float y) {
    float t = (x - 3) / (kSpriteSize - 6);
    if (t <= 0 || t >= 1) return glm::vec2(0);
    // The broken end is ragged: its edge steps back and forth across the width.
    float ragged = 0.08f + 0.05f * std::sin(y * 1.7f);
    float half = 6.0f * std::min(1.0f, t / ragged) * std::pow(1 - t, 0.85f);
    float centre = kSpriteSize / 2.0f + 3.0f * (t - 0.5f);
    float across = y - centre;
    float inside = half - std::abs(across);
    float grain = std::sin(across * 1.9f + t * 2.5f) > 0.55f ? 0.72f : 1.0f;
    float light = inside < 1.6f ? 0.45f : grain * (across < 0 ? 1.0f : 0.85f);
    return glm::vec2(light, Cover(inside));
  });
  return material;
}

/// An angular shard of stone: a lit upper face, a shaded lower one and a dark rim.
std::shared_ptr<engine::Material> ShardSprite() {
  static auto material = SpriteMaterial([](float x, float y) {
    // A five-sided outline, each edge given by a point on it and its inward normal.
    constexpr std::array<glm::vec2, 5> corners{{{6, 9}, {17, 3}, {28, 11}, {25, 26}, {9, 28}}};
    float inside = 1e9f;
    for (size_t i = 0; i < corners.size(); ++i) {
      glm::vec2 a = corners[i];
      glm::vec2 b = corners[(i + 1) % corners.size()];
      glm::vec2 edge = glm::normalize(b - a);
      glm::vec2 inward(-edge.y, edge.x);
      inside = std::min(inside, glm::dot(glm::vec2(x, y) - a, inward));
    }
    // The ridge between the two faces runs from corner to corner.
    bool upper = (x - 6) * (26 - 9) - (y - 9) * (25 - 6) > 0;
    float light = inside < 1.5f ? 0.5f : (upper ? 1.0f : 0.7f);
    return glm::vec2(light, Cover(inside));
  });
  return material;
}

std::shared_ptr<engine::Material> SpriteOf(Sprite sprite) {
  switch (sprite) {
    case Sprite::Splinter:
      return SplinterSprite();
    case Sprite::Shard:
      return ShardSprite();
    case Sprite::Drop:
      break;
  }
  return nullptr;
}

std::vector<engine::ClipPtr> Sounds(const char* name) {
  auto& library = engine::SoundLibrary::Get();
  if (!library.HasSound(name)) return {};
  return library.Variants(name);
}

void MakeChips(Object& root, const Chips& c) {
  root.SetName("HitFx");
  auto& particles = AddBurst(root, c.burst, SpriteOf(c.sprite));
  auto& audio = root.Add<engine::AudioSource>();
  audio.placed = true;
  audio.minDistance = 4;
  audio.maxDistance = 80;
  auto& hit = root.Add<HitParticles>();
  hit.particles = {particles};
  hit.audio = audio;
  hit.normalHit = Sounds(c.sound);
  hit.critHit = Sounds(kCritSound);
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
