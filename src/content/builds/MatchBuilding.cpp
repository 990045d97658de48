/*
 * Sets up building for a match by creating a BuildManager and filling in what it works with: the
 * ground mask, the build templates, the effect, the ghost and the rotate hint. The ghost and the
 * hint are built once, handed over switched off, and belong to the scene as root objects of their
 * own. The dust effect is passed as a function instead, so each object it is run on gets its own
 * particles, sound and removal timer.
 */
#include "content/builds/MatchBuilding.h"

#include "content/builds/Builds.h"
#include "content/screens/ScreenKit.h"
#include "content/screens/hud/HudPictures.h"
#include "content/world/WorldLayers.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/physics/Layers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "items/building/BuildManager.h"
#include "presentation/effects/DestroyObject.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::RectTransform;

// The hint lies over the world and under the HUD's windows.
constexpr int kHintSortOrder = 9;
// Below the crosshair, clear of the hotbar.
constexpr Vec2 kHintAt{0, -120};
constexpr Vec2 kHintSize{136, 44};
constexpr float kHintGlyph = 30;
constexpr glm::vec4 kHintFace{0.06f, 0.09f, 0.14f, 0.55f};
constexpr const char* kHintText = "R 旋转";

// A soft, slow puff of sawdust that spreads low around the base of the new build.
constexpr int kDustCount = 30;
// Pairs hold the lowest and highest value. The upper life also sets the system's duration and the
// removal time, so lengthening it here keeps all three in step.
constexpr glm::vec2 kDustLife{0.8f, 1.5f};
constexpr glm::vec2 kDustSpeed{1.5f, 4.0f};
constexpr glm::vec2 kDustSize{0.7f, 1.5f};
constexpr glm::vec4 kDustA{0.86f, 0.79f, 0.64f, 0.8f};
constexpr glm::vec4 kDustB{0.74f, 0.66f, 0.5f, 0.7f};
constexpr float kDustSpread = 80;
constexpr float kDustRadius = 1.5f;
constexpr const char* kBuildSound = "build";

Object& MakeGhost() {
  Object& ghost = Object::Create("BuildGhost");
  // The ghost never stops the placement ray, nor any other.
  ghost.SetLayer(WorldLayers::kIgnoreRaycast);
  ghost.SetTag(BuildManager::kIgnoreTag);
  ghost.SetActive(false);
  return ghost;
}

// Returns the panel and not its canvas, so switching the hint on or off leaves the canvas itself
// active.
Object& MakeRotateHint() {
  Object& canvas = Object::Create("BuildHintCanvas");
  canvas.Add<engine::ui::Canvas>().sortOrder = kHintSortOrder;
  Object& hint = kit::Panel(canvas, "RotateHint", kHintFace, engine::ui::radius::kMedium);
  RectTransform::Of(hint).Place(Vec2(0.5f), kHintAt, kHintSize);
  Object& glyph = kit::Element(hint, "Glyph");
  RectTransform::Of(glyph).Place(Vec2(0, 0.5f), Vec2(engine::ui::space::kMedium + kHintGlyph / 2, 0), Vec2(kHintGlyph));
  auto& image = glyph.Add<engine::ui::Image>();
  image.sprite = HudPicture(HudGlyph::Rotate);
  image.color = palette::kOnColor;
  image.raycastTarget = false;
  // The key and the word fill the plate right of the glyph.
  const float textLeft = engine::ui::space::kMedium + kHintGlyph + engine::ui::space::kSmall;
  // The label takes what the glyph and margins leave, so a glyph 10 units wider makes the text 10
  // units narrower. Its position is its centre, hence the half width added to the left edge below.
  const float textWidth = kHintSize.x - textLeft - engine::ui::space::kMedium;
  auto& label = kit::Label(hint, kHintText, engine::ui::type::kBody, palette::kOnColor, engine::ui::TextAlign::Center);
  RectTransform::Of(label.GetObject())
      .Place(Vec2(0, 0.5f), Vec2(textLeft + textWidth / 2, 0), Vec2(textWidth, kHintSize.y));
  label.bold = true;
  hint.SetActive(false);
  return hint;
}

}  // namespace

void MakeBuildFx(Object& root) {
  root.SetName("BuildFx");
  auto& dust = root.Add<engine::ParticleSystem>();
  dust.looping = false;
  dust.duration = kDustLife.y;
  dust.rateOverTime = 0;
  // With no steady rate, all 30 particles come from this single burst at time 0.
  dust.bursts = {{0, kDustCount}};
  dust.startLifetime = kDustLife;
  dust.startSpeed = kDustSpeed;
  dust.startSize = kDustSize;
  dust.startRotation = {0, 360};
  dust.startColor = kDustA;
  dust.startColorB = kDustB;
  dust.gravity = 0.05f;
  dust.drag = 2;
  dust.shape.angle = kDustSpread;
  dust.shape.radius = kDustRadius;
  // Only alpha falls, so the dust keeps its tint while it fades; meanwhile it swells from 0.6 to
  // 1.4 times its start size.
  dust.colorOverLife = engine::render::Gradient(glm::vec4(1), glm::vec4(1, 1, 1, 0));
  dust.sizeOverLife = engine::render::Curve(0.6f, 1.4f);
  auto& sounds = engine::SoundLibrary::Get();
  // Without the sound in the library no audio source is added, and the dust still plays.
  if (sounds.HasSound(kBuildSound)) {
    auto& audio = root.Add<engine::AudioSource>();
    audio.placed = true;
    audio.minDistance = 4;
    audio.maxDistance = 60;
    audio.clip = sounds.Sound(kBuildSound);
    audio.playOnEnable = true;
  }
  // Removal comes at 1.5 + 0.3 = 1.8 seconds, after the longest-lived particle has faded.
  root.Add<DestroyObject>().time = kDustLife.y + 0.3f;
}

void BuildBuildingOfMatch() {
  auto& manager = Object::Create("BuildManager").Add<BuildManager>();
  // Builds lie on the object layer, so the mask takes in earlier builds as well as the terrain.
  manager.whatIsGround = engine::Layers::Bit(WorldLayers::kGround) | engine::Layers::Bit(WorldLayers::kObject);
  manager.builds = BuildTemplates();
  manager.buildFx = MakeBuildFx;
  manager.ghostItem = MakeGhost();
  manager.rotateText = MakeRotateHint();
}

}  // namespace borl::content
