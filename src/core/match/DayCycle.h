// The match's clock. Each peer runs its own while the match is playing: a time of day that cycles from 0 to 1
// (day from 0, sunrise, to 0.5, sunset; night from 0.5 to 1, passing faster) and a total time that counts days.
// From the time of day it turns the sun and the moon, picks the sky, and sets the fog, the ambient light and the
// water's colours. The host's loop turns the clock into numbered days; every other peer sets its time of day
// back to 0 when the host announces a new day, so that the clocks stay together.
//
// The fog, ambient light and sky it sets outlive the scene in the renderer; the clock puts them back to the
// renderer's defaults when it goes, so that the next scene starts from those.
//
// Both clocks are summed in double precision and read as floats: two float sums of the same small steps round
// apart, and the day number would then turn over away from sunrise.
#pragma once

#include <array>
#include <memory>

#include <glm/glm.hpp>

#include "engine/math/Curve.h"
#include "engine/render/Gradient.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Light;
class Material;
class MeshRenderer;
}  // namespace engine

namespace borl {

class DayCycle : public engine::Component {
 public:
  static inline engine::Ref<DayCycle> Instance;

  /// The time of day, in [0, 1): day below 0.5, night from 0.5.
  static float GetTime() { return static_cast<float>(time_); }
  static void SetTime(float time);
  /// Days since the match began; its integer part is the day number.
  static float GetTotalTime() { return static_cast<float>(totalTime_); }
  static void SetTotalTime(float totalTime);
  /// Length factor of a day: the clock runs at timeSpeed / dayDuration of a day a second. Set by the match
  /// hub from the settings; one until then.
  static inline float dayDuration = 1;

  /// Fog while the camera is under the sea, and above it.
  static constexpr float kWaterFogDensity = 0.015f;
  static constexpr float kAirFogDensity = 0.0035f;
  /// The intensity that the sun and the moon rise to.
  static constexpr float kFullLight = 0.6f;
  /// Below this a light counts as out, and the other may rise.
  static constexpr float kLightOut = 0.05f;

  // --- authored ---
  /// Keeps the sun at noon; the total time goes on.
  bool alwaysDay = false;
  /// The night's length as a share of the day's.
  float nightDuration = 0.5f;
  /// Days a second, before dayDuration divides it.
  float timeSpeed = 0.01f;
  /// Turns about its x axis once a day: its forward is the sunlight's direction.
  engine::Ref<engine::Object> sun;
  /// Scrolls its "_MainTex" offset with the time of day; may be none.
  std::shared_ptr<engine::Material> sky;
  /// The skies of morning, of the hours round noon and midnight, and of afternoon and evening.
  std::array<std::shared_ptr<engine::Material>, 3> skyboxs;
  /// Its "_Exposure" falls with the night.
  std::shared_ptr<engine::Material> skybox;
  engine::Ref<engine::MeshRenderer> water;
  glm::vec4 waterColor{0.18f, 0.62f, 0.66f, 0.55f};
  glm::vec4 waterShallowColor{0.02f, 0.16f, 0.34f, 0.92f};
  engine::Ref<engine::Light> sunLight;
  engine::Ref<engine::Light> moonLight;
  glm::vec3 dayFog{0.62f, 0.78f, 0.9f};
  glm::vec3 nightFog{0.03f, 0.05f, 0.1f};
  glm::vec3 waterFog{0.05f, 0.3f, 0.4f};
  /// From the time since noon (0 noon, 0.5 midnight) to the night's share 0..1.
  engine::Curve waterGraph;
  /// The sunlight's colour over the day (0 sunrise, 0.5 sunset); none keeps the light's own.
  engine::render::Gradient sunColors;
  /// Tints the day's fog and ambient light over the day (0 sunrise, 0.5 sunset, on through the night), warm
  /// when the sun is low; none leaves them as they are.
  engine::render::Gradient dayTints;
  /// Ambient light from above by day and at night: the day's fades towards the night's with the night's share.
  /// The defaults are greys, 0.75 by day and 0.25 at night.
  glm::vec3 dayAmbient{0.75f};
  glm::vec3 nightAmbient{0.25f};
  /// Ambient light from below, by day and at night.
  glm::vec3 dayGroundAmbient{0.24f, 0.22f, 0.2f};
  glm::vec3 nightGroundAmbient{0.08f, 0.08f, 0.08f};

  // --- working values ---
  float desiredSunlight = 0;
  float desiredMoonlight = 0;

  /// waterGraph at x.
  float EvaluateWaterColor(float x) const { return waterGraph.Evaluate(x); }
  /// Which of skyboxs the sky shows at a time of day.
  static int SkyboxIndex(float time);
  /// Advances the clock by `seconds` of play; the clock steps by itself each frame of a playing match.
  void Step(float seconds);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void UpdateLights(float seconds);
  void UpdateAtmosphere(float seconds);

  static inline double time_ = 0;
  static inline double totalTime_ = 0;
};

}  // namespace borl
