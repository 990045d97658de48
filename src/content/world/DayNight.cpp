#include "content/world/DayNight.h"

#include "core/match/DayCycle.h"
#include "engine/math/Rotation.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "world/terrain/World.h"

namespace borl::content {
namespace {

// A day of 270 s and a night of 135 s at the normal day length.
constexpr float kTimeSpeed = 0.1f;
constexpr float kNightDuration = 0.5f;
// The sun's arc: turned off north and leaning south, so the noon sun stands this far from straight up and
// shadows never vanish under their trees.
constexpr float kArcYaw = 35;
constexpr float kArcLean = 28;
// The moon rides this many degrees ahead of the point opposite the sun: it is already up at sunset and sets
// just before the moonlight fades at the end of the night.
constexpr float kMoonLead = 15;

// Light colours are linear and carry the brightness: the clock raises both lights to the same intensity.
constexpr glm::vec3 kMoonlight{0.2f, 0.26f, 0.5f};
constexpr float kSunBrightness = 1.7f;
// Ambient light: a soft sky blue by day; by night a deep blue, with the moon the only other light.
constexpr glm::vec3 kDayAmbient{0.4f, 0.45f, 0.55f};
constexpr glm::vec3 kNightAmbient{0.035f, 0.05f, 0.11f};
constexpr glm::vec3 kDayGroundAmbient{0.24f, 0.22f, 0.2f};
constexpr glm::vec3 kNightGroundAmbient{0.012f, 0.016f, 0.035f};
constexpr glm::vec3 kNightFog{0.025f, 0.04f, 0.1f};
constexpr glm::vec3 kUnderwaterFog{0.04f, 0.26f, 0.34f};

// Colours of the sky by day and by night, the same in every sky so that changing skies never shows; only the
// glow of sunrise and of sunset differ, and a sky changes only when the sun is high or far below.
constexpr glm::vec4 kNightTop{0.006f, 0.014f, 0.06f, 1};
constexpr glm::vec4 kNightHorizon{0.03f, 0.055f, 0.15f, 1};
constexpr glm::vec4 kDawnGlow{1.0f, 0.55f, 0.34f, 1};
constexpr glm::vec4 kNoonGlow{1.0f, 0.48f, 0.24f, 1};
constexpr glm::vec4 kDuskGlow{1.0f, 0.36f, 0.12f, 1};
constexpr float kStarDensity = 0.035f;

std::shared_ptr<engine::Material> Sky(glm::vec4 glow) {
  auto sky = engine::Material::Create("Sky");
  sky->SetColor("_NightTopColor", kNightTop);
  sky->SetColor("_NightHorizonColor", kNightHorizon);
  sky->SetColor("_SunsetColor", glow);
  sky->SetFloat("_StarDensity", kStarDensity);
  return sky;
}

// The night's share by the time since noon (0.5 is midnight): none through the afternoon, falling from just
// after sunset, whole from an hour into the night until the small hours, gone again soon after sunrise.
engine::Curve NightCurve() {
  return engine::Curve({{0.0f, 0.0f}, {0.21f, 0.0f}, {0.33f, 1.0f}, {0.69f, 1.0f}, {0.79f, 0.0f}, {1.0f, 0.0f}});
}

// The sunlight's colour from sunrise (0) to sunset (0.5): red-gold low down, white-warm when high.
engine::render::Gradient SunColours() {
  engine::render::Gradient colours;
  auto add = [&](float time, glm::vec3 colour) { colours.Add(time, glm::vec4(colour * kSunBrightness, 1)); };
  add(0.0f, {1.0f, 0.5f, 0.28f});
  add(0.06f, {1.0f, 0.78f, 0.56f});
  add(0.13f, {1.0f, 0.95f, 0.86f});
  add(0.37f, {1.0f, 0.95f, 0.86f});
  add(0.44f, {1.0f, 0.76f, 0.5f});
  add(0.5f, {1.0f, 0.44f, 0.2f});
  return colours;
}

// The day's haze and ambient light catch the low sun: rosy at sunrise, amber at sunset, their own colours
// through the day.
engine::render::Gradient DayTints() {
  engine::render::Gradient tints;
  tints.Add(0.0f, {1.3f, 0.92f, 0.85f, 1});
  tints.Add(0.08f, {1, 1, 1, 1});
  tints.Add(0.4f, {1, 1, 1, 1});
  tints.Add(0.5f, {1.6f, 0.86f, 0.52f, 1});
  tints.Add(0.6f, {1.6f, 0.86f, 0.52f, 1});
  tints.Add(0.92f, {1.3f, 0.92f, 0.85f, 1});
  return tints;
}

}  // namespace

DayCycle& BuildDayAndNight() {
  auto& arc = engine::Object::Create("Sun Arc");
  arc.transform().SetRotation(engine::Euler(0, kArcYaw, kArcLean));
  auto& sun = arc.AddChild("Sun");
  auto& sunLight = sun.Add<engine::Light>();
  sunLight.type = engine::LightType::Sun;
  sunLight.intensity = 0;
  auto& moon = sun.AddChild("Moon");
  moon.transform().SetLocalRotation(engine::Euler(180 + kMoonLead, 0, 0));
  auto& moonLight = moon.Add<engine::Light>();
  moonLight.type = engine::LightType::Moon;
  moonLight.color = kMoonlight;
  moonLight.intensity = 0;
  moonLight.castShadows = false;

  auto& environment = engine::Renderer::Get().environment;
  DayCycle* made = nullptr;
  engine::Object::Instantiate([&](engine::Object& o) {
    o.SetName("Day Cycle");
    auto& clock = o.Add<DayCycle>();
    clock.timeSpeed = kTimeSpeed;
    clock.nightDuration = kNightDuration;
    clock.sun = sun;
    clock.sunLight = sunLight;
    clock.moonLight = moonLight;
    clock.skyboxs = {Sky(kDawnGlow), Sky(kNoonGlow), Sky(kDuskGlow)};
    // The graded sky darkens with the sun by itself, so no sky is dimmed by an exposure as well.
    clock.skybox = nullptr;
    // An island whose atmosphere has woken has chosen the day's fog from the seed; one that wakes later hands
    // it over then.
    clock.dayFog = environment.fogColor;
    clock.nightFog = kNightFog;
    clock.waterFog = kUnderwaterFog;
    clock.waterGraph = NightCurve();
    clock.sunColors = SunColours();
    clock.dayTints = DayTints();
    clock.dayAmbient = kDayAmbient;
    clock.nightAmbient = kNightAmbient;
    clock.dayGroundAmbient = kDayGroundAmbient;
    clock.nightGroundAmbient = kNightGroundAmbient;
    // Found by its component: inside a scene's build nothing has woken yet to set the island's statics.
    auto* world = engine::Runtime::Current().FindFirst<World>(true);
    if (world != nullptr && world->water) clock.water = world->water->Get<engine::MeshRenderer>();
    made = &clock;
  });
  environment.skybox = made->skyboxs[0];
  return *made;
}

}  // namespace borl::content
