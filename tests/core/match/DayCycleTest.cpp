// The day clock: its pace by day and by night, the day number turning over with sunrise over many days, the sun,
// the sky's choice, the lights handing over at dusk and dawn, the fog above and under the sea and the water's
// colours at night; and the day banner's show.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/match/DayCycle.h"
#include "core/match/DayUi.h"
#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

constexpr float kNormalDay = 54;  // the day length of a Normal match
constexpr float kTimeSpeed = 0.1f;

class DayCycleTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameManager::state = GameManager::GameState::Playing;
    DayCycle::dayDuration = kNormalDay;
  }
  void TearDown() override {
    GameManager::state = GameManager::GameState::Loading;
    DayCycle::dayDuration = 1;
    EngineTest::TearDown();
  }

  /// A clock with a sun, a moon and a sea, made as a scene makes it.
  DayCycle& Clock() {
    auto& sun = engine::Object::Create("Sun");
    sunLight = &sun.Add<engine::Light>();
    sunLight->type = engine::LightType::Sun;
    sunLight->intensity = 0;
    moonLight = &engine::Object::Create("Moon").Add<engine::Light>();
    moonLight->type = engine::LightType::Moon;
    moonLight->intensity = 0;
    sea = &engine::Object::Create("Sea");
    sea->transform().SetPosition({0, 6, 0});
    auto& renderer = sea->Add<engine::MeshRenderer>();
    renderer.SetMaterial(engine::Material::Create("Water"));
    engine::Object::Create("World").Add<World>().water = *sea;
    DayCycle* made = nullptr;
    engine::Object::Instantiate([&](engine::Object& o) {
      auto& clock = o.Add<DayCycle>();
      clock.timeSpeed = kTimeSpeed;
      clock.sun = sun;
      clock.sunLight = *sunLight;
      clock.moonLight = *moonLight;
      clock.water = renderer;
      clock.dayFog = {0.6f, 0.8f, 0.9f};
      clock.nightFog = {0.0f, 0.05f, 0.1f};
      clock.waterFog = {0.0f, 0.3f, 0.4f};
      // Night whole from an hour after sunset (0.3 after noon) to an hour before sunrise (0.7).
      clock.waterGraph = engine::Curve({{0.25f, 0}, {0.3f, 1}, {0.7f, 1}, {0.75f, 0}});
      for (auto& sky : clock.skyboxs) sky = engine::Material::Create("Sky");
      clock.skybox = engine::Material::Create("Sky");
      made = &clock;
    });
    return *made;
  }

  /// Steps the clock at 60 frames a second until its time of day is `time`, or just past it.
  static void RunTo(DayCycle& clock, float time) {
    for (int i = 0; i < 10'000'000 && DayCycle::GetTime() < time; ++i) clock.Step(kFrame);
  }

  engine::Light* sunLight = nullptr;
  engine::Light* moonLight = nullptr;
  engine::Object* sea = nullptr;
};

TEST_F(DayCycleTest, TheNightPassesTwiceAsFastAsTheDay) {
  auto& clock = Clock();
  struct Case {
    float from;
    float rate;  // of a day a second
  };
  const float day = kTimeSpeed / kNormalDay;
  const Case cases[] = {{0.1f, day}, {0.5f, day}, {0.5001f, day * 2}, {0.9f, day * 2}};
  for (const Case& c : cases) {
    DayCycle::SetTime(c.from);
    float total = DayCycle::GetTotalTime();
    clock.Step(1);
    EXPECT_NEAR(DayCycle::GetTime() - c.from, c.rate, 1e-7) << c.from;
    EXPECT_NEAR(DayCycle::GetTotalTime() - total, c.rate, 1e-6) << c.from;
  }
}

TEST_F(DayCycleTest, ADayOfTheNormalLengthLasts270SecondsAndItsNight135) {
  auto& clock = Clock();
  int frames = 0;
  while (DayCycle::GetTime() < 0.5f) ++frames, clock.Step(kFrame);
  EXPECT_NEAR(frames * kFrame, 270, 0.1);
  frames = 0;
  while (DayCycle::GetTime() >= 0.5f) ++frames, clock.Step(kFrame);
  EXPECT_NEAR(frames * kFrame, 135, 0.1);
  EXPECT_EQ(static_cast<int>(DayCycle::GetTotalTime()), 1);
}

TEST_F(DayCycleTest, TheDayNumberTurnsOverWithSunriseAfterManyDays) {
  // A fortnight of frames: two float sums of these small steps would be hundreds of frames apart by now.
  auto& clock = Clock();
  std::vector<long> sunrises, newDays;
  float before = DayCycle::GetTime();
  int day = 0;
  for (long frame = 0; sunrises.size() < 14; ++frame) {
    clock.Step(kFrame);
    if (DayCycle::GetTime() < before) sunrises.push_back(frame);
    if (static_cast<int>(DayCycle::GetTotalTime()) != day) {
      day = static_cast<int>(DayCycle::GetTotalTime());
      newDays.push_back(frame);
    }
    before = DayCycle::GetTime();
  }
  ASSERT_EQ(newDays.size(), sunrises.size());
  // Read as a float, the total may round up to the next day one frame early.
  for (size_t i = 0; i < sunrises.size(); ++i) EXPECT_LE(sunrises[i] - newDays[i], 1) << "day " << i + 1;
  for (size_t i = 0; i < sunrises.size(); ++i) EXPECT_GE(sunrises[i] - newDays[i], 0) << "day " << i + 1;
}

TEST_F(DayCycleTest, AlwaysDayKeepsTheSunAtNoonWhileTheDaysGoOn) {
  auto& clock = Clock();
  clock.alwaysDay = true;
  DayCycle::SetTime(0.9f);
  for (int i = 0; i < 60 * 600; ++i) clock.Step(kFrame);
  EXPECT_FLOAT_EQ(DayCycle::GetTime(), 0.25f);
  EXPECT_NEAR(DayCycle::GetTotalTime(), 600 * kTimeSpeed / kNormalDay, 1e-4);
  // The sunlight shines straight down.
  glm::vec3 down = clock.sun->transform().Forward();
  EXPECT_NEAR(down.y, -1, 1e-5);
}

TEST_F(DayCycleTest, TheSunTurnsOnceADayAndTheSkyFollowsTheHour) {
  auto& clock = Clock();
  struct Case {
    float time;
    glm::vec3 sunlight;  // the direction the sun shines along
    int sky;
  };
  const Case cases[] = {
      {0.0f, {0, 0, 1}, 0},           {0.2f, {0, -0.951f, 0.309f}, 0},
      {0.25f, {0, -1, 0}, 1},         {0.3f, {0, -0.951f, -0.309f}, 1},
      {0.5f, {0, 0, -1}, 2},          {0.74f, {0, 0.998f, -0.063f}, 2},
      {0.8f, {0, 0.951f, 0.309f}, 1}, {0.9f, {0, 0.588f, 0.809f}, 0},
  };
  for (const Case& c : cases) {
    DayCycle::SetTime(c.time);
    clock.timeSpeed = 0;
    clock.Step(kFrame);
    glm::vec3 along = clock.sun->transform().Forward();
    EXPECT_NEAR(glm::distance(along, c.sunlight), 0, 1e-3) << c.time;
    EXPECT_EQ(DayCycle::SkyboxIndex(c.time), c.sky) << c.time;
    EXPECT_EQ(engine::Renderer::Get().environment.skybox, clock.skyboxs[static_cast<size_t>(c.sky)]) << c.time;
  }
}

TEST_F(DayCycleTest, TheMoonRisesOnlyOnceTheSunHasSetAndSetsBeforeSunrise) {
  auto& clock = Clock();
  DayCycle::SetTime(0.1f);
  RunTo(clock, 0.45f);
  EXPECT_NEAR(sunLight->intensity, DayCycle::kFullLight, 1e-3);
  EXPECT_EQ(moonLight->intensity, 0);

  // Sunset: the sun goes out first, then the moon comes up.
  float moonWhileSunUp = 0;
  while (DayCycle::GetTime() < 0.7f) {
    clock.Step(kFrame);
    if (sunLight->intensity >= DayCycle::kLightOut) moonWhileSunUp = std::max(moonWhileSunUp, moonLight->intensity);
  }
  EXPECT_LT(moonWhileSunUp, 0.01f);
  EXPECT_NEAR(sunLight->intensity, 0, 1e-3);
  EXPECT_NEAR(moonLight->intensity, DayCycle::kFullLight, 1e-3);

  // The end of the night: the moon fades from 0.97, and the sun waits for it.
  float sunWhileMoonUp = 0;
  while (DayCycle::GetTime() > 0.5f || DayCycle::GetTime() < 0.1f) {
    clock.Step(kFrame);
    if (moonLight->intensity >= DayCycle::kLightOut) sunWhileMoonUp = std::max(sunWhileMoonUp, sunLight->intensity);
  }
  EXPECT_LT(sunWhileMoonUp, 0.01f);
  EXPECT_NEAR(moonLight->intensity, 0, 1e-3);
  EXPECT_GT(sunLight->intensity, 0.5f);
}

TEST_F(DayCycleTest, FogAndWaterDarkenAtNightAndTheSeaHasItsOwnFog) {
  auto& clock = Clock();
  auto& camera = engine::Object::Create("Camera");
  camera.SetTag("MainCamera");
  camera.Add<engine::Camera>();
  auto& environment = engine::Renderer::Get().environment;
  auto water = sea->Get<engine::MeshRenderer>()->GetMaterial();
  clock.timeSpeed = 0;
  struct Case {
    float time;
    float cameraHeight;
    float density;
    glm::vec3 fog;
    float night;
  };
  const Case cases[] = {
      {0.25f, 20, DayCycle::kAirFogDensity, clock.dayFog, 0},
      {0.25f, 5, DayCycle::kWaterFogDensity, clock.waterFog, 0},
      {0.75f, 5, DayCycle::kWaterFogDensity, clock.waterFog, 1},
      {0.75f, 20, DayCycle::kAirFogDensity, clock.nightFog, 1},
  };
  for (const Case& c : cases) {
    camera.transform().SetPosition({0, c.cameraHeight, 0});
    DayCycle::SetTime(c.time);
    clock.Step(kFrame);
    EXPECT_FLOAT_EQ(environment.fogDensity, c.density) << c.time << " " << c.cameraHeight;
    EXPECT_NEAR(glm::distance(environment.fogColor, c.fog), 0, 1e-6) << c.time << " " << c.cameraHeight;
    EXPECT_FLOAT_EQ(clock.skybox->GetFloat("_Exposure"), 1 - c.night);
    glm::vec4 shallow = clock.waterColor * (1 - c.night) + glm::vec4(0, 0, 0, c.night);
    EXPECT_NEAR(glm::distance(water->GetColor("_ShallowColor"), shallow), 0, 1e-6) << c.time;
  }
  // At night the water is black and opaque: only the alpha gains the night's share.
  EXPECT_EQ(water->GetColor("_DeepColor"), glm::vec4(0, 0, 0, 1));

  // The ambient light from above eases towards its grey: 0.75 by day, 0.25 at night.
  DayCycle::SetTime(0.75f);
  for (int i = 0; i < 60 * 20; ++i) clock.Step(kFrame);
  EXPECT_NEAR(environment.ambientSky.r, 0.25f, 1e-3);
  EXPECT_NEAR(environment.ambientSky.b, 0.25f, 1e-3);
}

TEST_F(DayCycleTest, TheNextSceneDoesNotOpenUnderTheMatchsNight) {
  auto& clock = Clock();
  clock.timeSpeed = 0;
  DayCycle::SetTime(0.75f);
  for (int i = 0; i < 60 * 20; ++i) clock.Step(kFrame);
  clock.GetObject().Destroy();
  Step();
  const engine::Environment fresh;
  const auto& environment = engine::Renderer::Get().environment;
  EXPECT_EQ(environment.fogColor, fresh.fogColor);
  EXPECT_EQ(environment.ambientSky, fresh.ambientSky);
  EXPECT_EQ(environment.ambientGround, fresh.ambientGround);
  EXPECT_EQ(environment.skybox, nullptr);
}

TEST_F(DayCycleTest, TheClockStandsStillUntilTheMatchIsPlayingAndAfterItIsOver) {
  Clock();
  DayCycle::SetTime(0.1f);
  for (auto state : {GameManager::GameState::Loading, GameManager::GameState::GameOver}) {
    GameManager::state = state;
    Step(60);
    EXPECT_FLOAT_EQ(DayCycle::GetTime(), 0.1f);
  }
  GameManager::state = GameManager::GameState::Playing;
  Step(60);
  EXPECT_NEAR(DayCycle::GetTime(), 0.1f + kTimeSpeed / kNormalDay, 1e-5);
}

class DayBanner : public DayCycleTest {
 protected:
  DayUi& Banner() {
    auto& root = engine::Object::Create("DayCanvas");
    auto& banner = root.AddChild("Banner");
    auto& text = banner.Add<engine::ui::Text>();
    auto& ui = root.Add<DayUi>();
    ui.dayText = text;
    ui.defaultScale = glm::vec3(1);
    banner.SetActive(false);
    return ui;
  }
};

TEST_F(DayBanner, ShowsTheDayFromTwoSecondsForAboutSixAndHides) {
  DayUi& ui = Banner();
  auto& text = *ui.dayText;
  engine::Object& banner = text.GetObject();
  ui.SetDay(0);
  EXPECT_EQ(text.text, "-第0天-");  // the host's first day is day 0
  Advance(1.9f);
  EXPECT_FALSE(banner.ActiveSelf());
  for (int i = 0; i < 30 && !banner.ActiveSelf(); ++i) Step();
  ASSERT_TRUE(banner.ActiveSelf());
  // It comes in large and faint, then settles and fades in.
  EXPECT_GT(text.transform().LocalScale().x, 2.8f);
  EXPECT_LT(text.FadeAlpha(), 0.2f);
  Advance(2);
  EXPECT_NEAR(text.FadeAlpha(), 1, 0.05f);
  EXPECT_LT(text.transform().LocalScale().x, 1.3f);
  Advance(3.5f);  // fading away
  EXPECT_TRUE(banner.ActiveSelf());
  EXPECT_LT(text.FadeAlpha(), 0.6f);
  Advance(0.7f);
  EXPECT_FALSE(banner.ActiveSelf());
}

TEST_F(DayBanner, ShowsNothingUnlessTheMatchIsPlaying) {
  DayUi& ui = Banner();
  GameManager::state = GameManager::GameState::GameOver;
  ui.SetDay(3);
  Advance(3);
  EXPECT_FALSE(ui.dayText->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace borl
