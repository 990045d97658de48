// The particle sheet: a row for each effect, its burst at moments across its life, on a patch of ground
// under the sheet's sun.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "apps/tool/ContactSheet.h"
#include "apps/tool/GallerySections.h"
#include "content/gallery/HeightField.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"

namespace borl::tool {

namespace {

using engine::ParticleSystem;
using engine::Vec3;
using engine::Vec4;

constexpr int kCaption = 28;  // pixels
constexpr glm::ivec2 kTile{220, 220};
// Each moment is a column of the sheet, so a new entry widens every row. Particles still alive at
// the last moment are cut off there; dust can live 1.7 s, past the 1.5 s column.
constexpr float kMoments[] = {0.03f, 0.1f, 0.2f, 0.35f, 0.55f, 0.8f, 1.1f, 1.5f};  // seconds after the burst
constexpr float kStep = 1.0f / 60.0f;                                              // seconds, as a frame would
// Both points are offsets from a stage's origin, not world positions.
const Vec3 kEye{1.6f, 2.4f, -7.0f};
const Vec3 kLookAt{0.0f, 1.1f, 0.0f};

/// Hot sparks where a pickaxe strikes stone: a fast spray towards the striker, falling and cooling.
void Sparks(engine::Object& stage) {
  engine::assets::AssetLibrary::Get().GetModel("rock")->Build(stage.AddChild("Rock"));
  auto& emitter = stage.AddChild("Sparks");
  emitter.transform().SetLocalPosition(Vec3(0.2f, 1.5f, -1.2f));
  emitter.transform().SetLocalRotation(engine::Euler(-40, 0, 0));  // the spray's axis leans out of the rock
  auto& p = emitter.Add<ParticleSystem>();
  // Neither looping nor playing by itself, and with a rate of zero, the system emits only its
  // burst at time 0, and only once DrawParticles plays it.
  p.looping = false;
  p.playOnAwake = false;
  p.duration = 0.1f;
  p.rateOverTime = 0;
  p.bursts = {{0.0f, 44}};
  p.shape.type = engine::EmitShape::Cone;
  p.shape.radius = 0.1f;
  p.shape.angle = 50;
  // With lives of at most a second, the columns at 1.1 and 1.5 s show the rock without sparks.
  p.startLifetime = {0.5f, 1.0f};
  p.startSpeed = {3.5f, 7.5f};
  p.startSize = {0.16f, 0.3f};
  p.startColor = {1.0f, 0.93f, 0.5f, 1.0f};
  p.startColorB = {1.0f, 0.62f, 0.12f, 1.0f};
  p.gravity = 1.2f;
  p.drag = 0.5f;
  p.colorOverLife = engine::render::Gradient({1, 1, 1, 1}, {0.9f, 0.25f, 0.05f, 0.0f});
  // The middle stop holds alpha at 1 through the first half of a spark's life, so it cools in
  // colour first and fades only in the second half.
  p.colorOverLife.Add(0.5f, {1.0f, 0.7f, 0.35f, 1.0f});
  p.sizeOverLife = engine::render::Curve(1.0f, 0.35f);

  // The flash of the strike itself, gone in a blink.
  auto& flash = emitter.AddChild("Flash").Add<ParticleSystem>();
  flash.looping = false;
  flash.playOnAwake = false;
  flash.duration = 0.1f;
  flash.rateOverTime = 0;
  // A single particle without speed: it swells in place at the emitter. Its life of 0.14 s puts it
  // in the columns at 0.03 and 0.1 s and no later.
  flash.bursts = {{0.0f, 1}};
  flash.shape.type = engine::EmitShape::Point;
  flash.startSpeed = {0, 0};
  flash.startLifetime = {0.14f, 0.14f};
  flash.startSize = {1.6f, 1.6f};
  flash.startColor = flash.startColorB = {1.0f, 0.96f, 0.75f, 0.95f};
  flash.colorOverLife = engine::render::Gradient({1, 1, 1, 1}, {1, 0.8f, 0.4f, 0});
  flash.sizeOverLife = engine::render::Curve(0.6f, 1.2f);
}

/// A puff of dust where something heavy lands: slow, spreading, thinning out.
void Dust(engine::Object& stage) {
  auto& emitter = stage.AddChild("Dust");
  emitter.transform().SetLocalPosition(Vec3(0, 0.25f, 0));
  auto& p = emitter.Add<ParticleSystem>();
  p.looping = false;
  p.playOnAwake = false;
  p.duration = 0.1f;
  p.rateOverTime = 0;
  p.bursts = {{0.0f, 28}};
  p.shape.type = engine::EmitShape::Hemisphere;
  p.shape.radius = 0.7f;
  p.startLifetime = {1.1f, 1.7f};
  p.startSpeed = {1.5f, 4.0f};
  p.startSize = {0.9f, 1.5f};
  p.startRotation = {0, 360};
  p.startColor = {0.3f, 0.22f, 0.14f, 0.9f};
  p.startColorB = {0.45f, 0.36f, 0.25f, 0.8f};
  // Drag brakes the outward burst while the upward drift goes on, so the cloud spreads early and
  // then slowly rises.
  p.drag = 2.2f;
  p.velocityOverLife = {0, 0.5f, 0};
  p.colorOverLife = engine::render::Gradient({1, 1, 1, 1}, {1, 1, 1, 0});
  p.colorOverLife.Add(0.4f, {1, 1, 1, 0.8f});
  p.sizeOverLife = engine::render::Curve(0.6f, 2.2f);
}

// A row of the sheet. The name labels the stage and its captions; the function must hang its
// particle systems beneath the stage it is given, since that is where DrawParticles looks for
// them.
struct Effect {
  const char* name;
  void (*build)(engine::Object& stage);
};
const Effect kEffects[] = {
    {"sparks", Sparks},
    {"dust", Dust},
};

// A patch of meadow, gently uneven, around each effect.
constexpr float kGroundSize = 60.0f;  // world units
// Divides the ground size into 30 cells. Keep it a whole divisor: the cell count is truncated, and
// a remainder would shrink the patch and shift it off centre.
constexpr float kGroundSpacing = 2.0f;
const content::GroundLayer kMeadow[] = {{"grass", 0.0f, 1.0f}};

// Subtracting a half centres the noise on zero: a noise value of 0.75 gives a height of 0.15.
float Meadow(float x, float z) {
  return (engine::PerlinNoise(x / 6.0f, z / 6.0f) - 0.5f) * 0.6f;
}

}  // namespace

void DrawParticles(const std::filesystem::path& folder) {
  const int columns = static_cast<int>(std::size(kMoments));
  ContactSheet sheet(columns, static_cast<int>(std::size(kEffects)), kTile, kCaption);
  auto& environment = engine::Renderer::Get().environment;
  environment.fogMode = engine::FogMode::Exponential;
  // The range from -1 to 1 leaves room around the heights of Meadow, which stay near 0.3 either
  // way.
  auto meadow = content::GroundMaterial(kMeadow, -1, 1);
  for (size_t row = 0; row < std::size(kEffects); ++row) {
    const Effect& effect = kEffects[row];
    for (int column = 0; column < columns; ++column) {
      // The effect is built and simulated from its start for each column, so no tile depends on
      // the one before it.
      engine::Object& stage = sheet.Stage(effect.name);
      Vec3 origin = stage.transform().Position();
      content::HeightField field{Meadow, glm::vec2(-kGroundSize / 2), static_cast<int>(kGroundSize / kGroundSpacing),
                                 kGroundSpacing};
      // Passing the field's own cell count as the tile size makes the whole patch one tile.
      content::BuildGround(stage, field, field.cells, meadow);
      effect.build(stage);
      // The search reaches nested systems too, such as the flash under the sparks' emitter.
      for (ParticleSystem* system : stage.GetAllInChildren<ParticleSystem>()) {
        system->Play(false);
        // Whole steps run until the moment is reached, so the time shown may lie slightly past the
        // caption: 0.03 s takes two steps, about 0.033 s.
        for (float t = 0; t < kMoments[column]; t += kStep) system->Simulate(kStep);
      }

      auto& camera =
          sheet.Tile(column, static_cast<int>(row), fmt::format("{}, {:.2f} s", effect.name, kMoments[column]));
      camera.clear = engine::CameraClear::Sky;
      camera.fieldOfView = 40;
      // The origin moves the eye along with the stage; the viewing direction is a difference of
      // two offsets and needs no origin.
      camera.transform().SetPositionAndRotation(origin + kEye, engine::LookRotation(kLookAt - kEye));
    }
  }
  sheet.Save(folder / "particles.png");
}

}  // namespace borl::tool
