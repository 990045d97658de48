/*
 * Advances two shared clocks and redraws the outdoors from them each frame of a playing match.
 * Step moves the clocks first, then turns the sun and picks the sky, and last passes the same
 * seconds to UpdateLights and UpdateAtmosphere, which read the time just set. The clocks are
 * static, so creation zeroes them for the new match. Fog and water colours follow the hour
 * directly, while light intensities and ambient light ease towards targets and so depend on
 * earlier frames.
 */
#include "core/match/DayCycle.h"

#include <cmath>

#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

constexpr double kSunset = 0.5;
// The sky's scroll is centred on noon.
constexpr float kNoon = 0.25f;
// The moon goes out in the last hour of the night, so that the sun can rise alone.
constexpr float kMoonset = 0.97f;
constexpr float kMidnight = 0.75f;
// Where the sky changes: the morning's until noon, the bridge until mid-afternoon, then the evening's until
// midnight, the bridge again, and the morning's from the small hours on.
constexpr float kSkyboxTimes[] = {0.25f, 0.33f, 0.75f, 0.83f};
constexpr int kSkyboxOfSpan[] = {0, 1, 2, 1, 0};
// The ambient light eases towards the hour's a half of the way a second.
constexpr float kAmbientRate = 0.5f;

}  // namespace

void DayCycle::SetTime(float time) {
  time_ = time;
}

void DayCycle::SetTotalTime(float totalTime) {
  totalTime_ = totalTime;
}

int DayCycle::SkyboxIndex(float time) {
  int span = 0;
  while (span < static_cast<int>(std::size(kSkyboxTimes)) && time >= kSkyboxTimes[span]) ++span;
  return kSkyboxOfSpan[span];
}

void DayCycle::OnCreate() {
  Instance = this;
  if (sky) sky->SetTextureOffset("_MainTex", glm::vec2(0.5f, 0));
  time_ = 0;
  totalTime_ = 0;
}

void DayCycle::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
  // The environment outlives the scene: the next one (the menu) must not open under this match's night sky.
  const engine::Environment fresh;
  auto& environment = engine::Renderer::Get().environment;
  environment.fogColor = fresh.fogColor;
  environment.fogDensity = fresh.fogDensity;
  environment.ambientSky = fresh.ambientSky;
  environment.ambientGround = fresh.ambientGround;
  environment.skybox = fresh.skybox;
}

void DayCycle::OnUpdate() {
  if (GameManager::state != GameManager::GameState::Playing) return;
  Step(engine::Time::DeltaTime());
}

void DayCycle::Step(float seconds) {
  if (dayDuration > 0 && nightDuration > 0) {
    double rate = static_cast<double>(timeSpeed) / dayDuration;
    // With the default speed of 0.01 and durations of 1 and 0.5, day runs at 0.01 a second and
    // lasts 50 seconds, night at 0.02 and lasts 25.
    if (time_ > kSunset) rate /= nightDuration;
    double delta = rate * seconds;
    time_ = std::fmod(time_ + delta, 1.0);
    // Adds the same step without the wrap, so both clocks pass a whole day together as long as
    // neither is set apart.
    totalTime_ += delta;
  }
  if (alwaysDay) time_ = kNoon;
  float time = GetTime();

  if (sun) sun->transform().SetLocalRotation(engine::Euler(time * 360.0f, 0, 0));
  if (sky) sky->SetTextureOffset("_MainTex", glm::vec2(time - kNoon, 0));
  if (const auto& chosen = skyboxs[static_cast<size_t>(SkyboxIndex(time))]) {
    engine::Renderer::Get().environment.skybox = chosen;
  }
  UpdateLights(seconds);
  UpdateAtmosphere(seconds);
}

void DayCycle::UpdateLights(float seconds) {
  float time = GetTime();
  float sunNow = sunLight ? sunLight->intensity : 0;
  float moonNow = moonLight ? moonLight->intensity : 0;
  // The targets persist between frames: where no branch applies, the last one stands. The sun
  // waits for the moon to fall below kLightOut, and the moon for the sun, so that one fades before
  // the other rises. A missing light reads as 0 and counts as out.
  if (time > kSunset) {
    desiredSunlight = 0;
  } else if (moonNow < kLightOut) {
    desiredSunlight = kFullLight;
  }
  if (sunNow < kLightOut && time > kSunset && time < kMidnight) {
    desiredMoonlight = kFullLight;
  } else if (time > kMoonset || time < kSunset) {
    desiredMoonlight = 0;
  }
  if (sunLight) {
    sunLight->intensity = engine::Lerp(sunLight->intensity, desiredSunlight, seconds);
    if (!sunColors.Empty()) sunLight->color = glm::vec3(sunColors.Evaluate(time));
  }
  if (moonLight) moonLight->intensity = engine::Lerp(moonLight->intensity, desiredMoonlight, seconds);
}

void DayCycle::UpdateAtmosphere(float seconds) {
  float time = GetTime();
  // Adding 0.75 and wrapping counts from noon: 0.25 becomes 0 and 0.75 becomes 0.5.
  float night = EvaluateWaterColor(std::fmod(time + kMidnight, 1.0f));
  auto& environment = engine::Renderer::Get().environment;
  glm::vec3 tint = dayTints.Empty() ? glm::vec3(1) : glm::vec3(dayTints.Evaluate(time));

  bool underWater = false;
  if (World::Instance && World::Instance->water) {
    if (const engine::Camera* camera = engine::Camera::Main()) {
      underWater = camera->transform().Position().y < World::Instance->water->transform().Position().y;
    }
  }
  if (underWater) {
    environment.fogDensity = kWaterFogDensity;
    environment.fogColor = waterFog;
  } else {
    environment.fogDensity = kAirFogDensity;
    environment.fogColor = glm::mix(dayFog * tint, nightFog, night);
  }

  if (skybox) skybox->SetFloat("_Exposure", 1.0f - night);
  // Capped at 1 so that a frame longer than two seconds lands on the target instead of
  // overshooting it.
  float blend = std::min(seconds * kAmbientRate, 1.0f);
  environment.ambientSky = glm::mix(environment.ambientSky, glm::mix(dayAmbient * tint, nightAmbient, night), blend);
  environment.ambientGround =
      glm::mix(environment.ambientGround, glm::mix(dayGroundAmbient, nightGroundAmbient, night), blend);

  if (auto* renderer = water.TryGet()) {
    if (auto material = renderer->GetMaterial()) {
      // Alpha is blended as well: at a night share of 1 the water is opaque black, whatever its
      // daytime alpha.
      const glm::vec4 black(0, 0, 0, 1);
      material->SetColor("_ShallowColor", waterColor * (1 - night) + black * night);
      material->SetColor("_DeepColor", waterShallowColor * (1 - night) + black * night);
    }
  }
}

}  // namespace borl
