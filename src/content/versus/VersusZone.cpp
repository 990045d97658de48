/*
 * Builds the two visible sides of the versus zone: the glowing wall in the world and the vignette
 * on the HUD. VersusZoneTemplate fills an object with a unit sphere scaled to the zone's radius, a
 * lattice material drawn in code and two sound sources, then hands the sounds and the ground mask
 * to ZoneController. BuildZoneVignette separately lays a picture over the HUD for ZoneVignette to
 * drive.
 */
#include "content/versus/VersusZone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/screens/hud/HudPictures.h"
#include "content/world/WorldLayers.h"
#include "core/versus/ZoneController.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/RectTransform.h"

namespace borl::content {
namespace {

/// The starting radius: the whole island and its shore lie inside.
constexpr float kStartRadius = 1400;
constexpr int kSegments = 96;
constexpr int kRings = 48;
/// The lattice repeats this many times around and from pole to pole.
constexpr float kCellsAround = 64;
// Half the count around, since pole to pole is half a circumference. At radius 1400 a cell is
// about 137 units each way at the equator, and it narrows towards the poles.
constexpr float kCellsUp = 32;
constexpr int kCellPixels = 64;
/// Linear colour of the wall: a hot orange, faint between the lines.
constexpr engine::Vec4 kWall(1.0f, 0.32f, 0.08f, 1.0f);
constexpr float kLineAlpha = 0.7f;
constexpr float kFillAlpha = 0.1f;
constexpr float kLineWidth = 3.5f;  // pixels of the cell picture

constexpr const char* kCrossSound = "zone_cross";
constexpr const char* kBurnSound = "zone_burn";
constexpr float kSoundReach = 60;

/// One cell of the lattice: soft bright lines along two edges over a faint fill.
std::shared_ptr<engine::render::Texture> LatticeCell() {
  const int n = kCellPixels;
  // Every pixel starts as opaque white and only its alpha is rewritten below, so the wall's colour
  // comes from the material alone.
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n) * 4, 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // The distance to the nearer side is 0 at both x = 0 and x = 63. Each cell thus carries half
      // a line along every side, and its repeated neighbour supplies the other half.
      float dx = std::min(static_cast<float>(x), static_cast<float>(n - 1 - x));
      float dy = std::min(static_cast<float>(y), static_cast<float>(n - 1 - y));
      float edge = std::min(dx, dy);
      // Squaring softens the fall-off. At the edge the alpha is 0.7; one pixel in, line is 0.71
      // and the alpha about 0.41; from four pixels in, only the fill's 0.1 remains.
      float line = std::clamp(1.0f - edge / kLineWidth, 0.0f, 1.0f);
      float a = kFillAlpha + (kLineAlpha - kFillAlpha) * line * line;
      rgba[static_cast<size_t>(y * n + x) * 4 + 3] = static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  auto texture = engine::render::Texture::FromPixels(n, n, rgba.data());
  // The material scales the texture to 64 by 32 cells, so it has to wrap; without repeat the
  // lattice would appear only once.
  texture->repeat = true;
  texture->filter = engine::render::TextureFilter::Mipmapped;
  return texture;
}

void AddWall(engine::Object& o) {
  auto& wall = o.Add<engine::MeshRenderer>();
  // The sphere has radius 1, which makes the object's scale equal to the zone's radius in world
  // units.
  wall.mesh = engine::render::Shapes::Sphere(1, kSegments, kRings);
  auto material = engine::Material::Create("Unlit");
  material->SetMainColor(kWall);
  material->SetMainTexture(LatticeCell());
  material->SetTextureScale("_MainTex", glm::vec2(kCellsAround, kCellsUp));
  // The wall must read from afar, through the haze, and from both sides.
  material->SetFloat("_Fog", 0);
  material->blend = engine::BlendMode::Alpha;
  material->cull = engine::CullMode::Off;
  // Without depth writes the near side of the sphere does not block what is drawn behind it later,
  // such as its far side. The transparent queue puts the wall after the solid world.
  material->depthWrite = false;
  material->renderQueue = engine::kQueueTransparent;
  wall.SetMaterial(material);
  wall.castShadows = false;
  wall.receiveShadows = false;
}

engine::AudioSource& AddSound(engine::Object& carrier, const char* name, float volume) {
  auto& source = carrier.Add<engine::AudioSource>();
  auto& sounds = engine::SoundLibrary::Get();
  // A sound missing from the library leaves the source without a clip, and the rest of the zone is
  // still built.
  if (sounds.HasSound(name)) source.clip = sounds.Sound(name);
  source.placed = true;
  source.volume = volume;
  source.minDistance = 2;
  source.maxDistance = kSoundReach;
  return source;
}

}  // namespace

void VersusZoneTemplate(engine::Object& o) {
  o.SetName("VersusZone");
  o.SetLayer(WorldLayers::kIgnoreRaycast);
  o.transform().SetLocalScale(engine::Vec3(kStartRadius));
  AddWall(o);

  // The sounds have a child of their own, which the controller receives as `audio`. It inherits
  // the sphere's scale, so a local offset of 1 is 1400 units in the world at the starting radius.
  engine::Object& audio = o.AddChild("ZoneAudio");
  auto& zone = o.Add<ZoneController>();
  zone.audio = audio;
  zone.transition = AddSound(audio, kCrossSound, 0.9f);
  zone.damageAudio = AddSound(audio, kBurnSound, 0.6f);
  // This is a bit mask and not a layer index, hence the Bit call.
  zone.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
}

void BuildZoneVignette(engine::Object& hud) {
  engine::Object& o = engine::ui::kit::Element(hud, "ZoneVignette");
  engine::ui::RectTransform::Of(o).Fill();
  auto& image = o.Add<engine::ui::Image>();
  image.sprite = VignettePicture();
  // The picture covers the whole HUD, so as a raycast target it would catch presses meant for what
  // lies beneath.
  image.raycastTarget = false;
  auto& vignette = o.Add<ZoneVignette>();
  vignette.img = image;
}

}  // namespace borl::content
