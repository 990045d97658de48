/*
 * Checks that CurrentSettings replays the stored PlayerSave when it starts, and that its setters
 * both store a value and apply it to the renderer, sound device or frame pacing. The record and
 * the engine use different scales, so the tests look at both sides: Stored parses the saved text
 * again, and Quality reads the renderer's live state. Frame-rate limit and mouse inversion are the
 * exceptions to the replay and take effect only through their setters.
 */
#include "core/settings/CurrentSettings.h"

#include "core/settings/SaveManager.h"
#include "engine/audio/SoundDevice.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FramePacing.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/XmlRecord.h"
#include "platform/StartupFixture.h"

namespace borl {
namespace {

class CurrentSettingsTest : public test::StartupTest {
 protected:
  /// The menu's order: the record first, then the settings, which replay it when they start.
  CurrentSettings& Make(const PlayerSave* stored = nullptr) {
    // The text must be in the store before SaveManager is created. Without a record the key stays
    // unset, and the defaults apply.
    if (stored) runtime().Service<engine::KeyValueStore>().SetString("save", engine::WriteXml(*stored));
    engine::Object::Create("SaveManager").Add<SaveManager>();
    CurrentSettings& settings = engine::Object::Create("CurrentSettings").Add<CurrentSettings>();
    // The replay runs in this step; before it, the settings have not yet reached the engine.
    Step();
    return settings;
  }
  const engine::QualitySettings& Quality() { return engine::Renderer::Get().quality; }
  PlayerSave Stored() {
    // Parsed afresh on each call, so a test sees what was really written. The result is
    // dereferenced unchecked: a valid record must already be stored.
    return *engine::ReadXml<PlayerSave>(runtime().Service<engine::KeyValueStore>().GetString("save"));
  }
};

TEST_F(CurrentSettingsTest, FirstStartAppliesTheDefaultRecord) {
  // Set away from the expected 3 and Off, so that those values can only come from the replay.
  engine::Renderer::Get().quality.textureMipLimit = 0;
  engine::Renderer::Get().quality.shadows = engine::ShadowQuality::Hard;
  CurrentSettings& settings = Make();
  EXPECT_EQ(settings.fov, 85);
  EXPECT_EQ(Quality().multisampling, 0);
  EXPECT_EQ(Quality().textureMipLimit, 3);
  EXPECT_EQ(Quality().shadows, engine::ShadowQuality::Off);
  EXPECT_FLOAT_EQ(engine::SoundDevice::Get().masterVolume, 0.4f);
  EXPECT_FLOAT_EQ(settings.music, 0.2f);
  // The field ends at 5 while the log line below reports 1: the two are on different scales.
  EXPECT_FLOAT_EQ(settings.Sensitivity, 5.0f);
  EXPECT_FALSE(CurrentSettings::grass);
  EXPECT_TRUE(CurrentSettings::cameraShake);
  EXPECT_TRUE(settings.tutorial);
  EXPECT_TRUE(Logged("updates sens to: 1"));
  EXPECT_TRUE(Logged("Setting grass to: False"));
}

TEST_F(CurrentSettingsTest, AStoredRecordIsReplayedButTheScreenSettingsWaitForTheirSetters) {
  PlayerSave stored;
  stored.shadowQuality = 2;
  stored.shadowResolution = 3;
  stored.shadowCascade = 2;
  stored.shadowDistance = 3;
  stored.textureQuality = 3;
  stored.antiAliasing = 2;
  stored.softParticles = true;
  stored.grass = true;
  stored.invertedMouseHor = true;
  stored.fpsLimit = 30;
  CurrentSettings& settings = Make(&stored);
  auto& pacing = runtime().Service<engine::FramePacing>();
  EXPECT_EQ(pacing.targetFrameRate, 0) << "the frame-rate limit is not replayed";
  settings.UpdateMaxFps(60);
  EXPECT_EQ(pacing.targetFrameRate, 60);
  auto start = engine::FramePacing::Clock::now();
  // One second divided by 60 is 16666666.67 nanoseconds, cut to whole nanoseconds.
  EXPECT_EQ(pacing.NextFrameAt(start) - start, std::chrono::nanoseconds(16666666));
  EXPECT_EQ(Stored().fpsLimit, 60);
  EXPECT_EQ(Quality().shadows, engine::ShadowQuality::Soft);
  EXPECT_EQ(Quality().shadowResolution, 3);
  // The stored levels are translated: cascade level 2 means 4 cascades, texture quality 3 means
  // mip limit 0, and anti-aliasing 2 means 4 samples.
  EXPECT_EQ(Quality().shadowCascades, 4);
  EXPECT_FLOAT_EQ(Quality().shadowDistance, 120.0f);
  EXPECT_EQ(Quality().textureMipLimit, 0);
  EXPECT_EQ(Quality().multisampling, 4);
  EXPECT_TRUE(Quality().softParticles);
  EXPECT_TRUE(CurrentSettings::grass);
  EXPECT_FALSE(CurrentSettings::invertedHor);
  settings.UpdateInverted(true, false);
  EXPECT_TRUE(CurrentSettings::invertedHor);
  EXPECT_TRUE(Logged("Setting inverted to: True, ver: False"));
}

TEST_F(CurrentSettingsTest, SettersStoreTheirValueAndApplyTheEnginesMeaning) {
  CurrentSettings& settings = Make();
  struct Case {
    int level, samples, mipLimit, cascades;
    engine::ShadowQuality shadows;
  };
  // Levels 4 and -1 lie outside the usual steps. Samples double from 2 at level 1 to 8 at level 3
  // and are 0 elsewhere. The mip limit is 3 minus the level but not below 0, so 4 gives 0 while -1
  // gives 4. Cascades are twice the level and at least 1. Shadows are Off up to 0, Hard at 1 and
  // Soft from 2.
  for (const Case& c : {Case{0, 0, 3, 1, engine::ShadowQuality::Off}, Case{1, 2, 2, 2, engine::ShadowQuality::Hard},
                        Case{2, 4, 1, 4, engine::ShadowQuality::Soft}, Case{3, 8, 0, 6, engine::ShadowQuality::Soft},
                        Case{4, 0, 0, 8, engine::ShadowQuality::Soft}, Case{-1, 0, 4, 1, engine::ShadowQuality::Off}}) {
    settings.UpdateAntiAliasing(c.level);
    settings.UpdateTextureQuality(c.level);
    settings.UpdateShadowCascades(c.level);
    settings.UpdateShadowQuality(c.level);
    EXPECT_EQ(Quality().multisampling, c.samples) << c.level;
    EXPECT_EQ(Quality().textureMipLimit, c.mipLimit) << c.level;
    EXPECT_EQ(Quality().shadowCascades, c.cascades) << c.level;
    EXPECT_EQ(Quality().shadows, c.shadows) << c.level;
    // The record keeps what the screen chose, also where the engine has no such level.
    EXPECT_EQ(Stored().antiAliasing, c.level);
    EXPECT_EQ(Stored().shadowQuality, c.level);
  }
  // The fraction is dropped, not rounded: rounding 84.9 would give 85, which is also the default.
  settings.UpdateFov(84.9f);
  EXPECT_EQ(settings.fov, 84);
  EXPECT_EQ(Stored().fov, 84);
  settings.UpdateVolume(12);  // a value from a file is kept to what the device can play
  EXPECT_FLOAT_EQ(engine::SoundDevice::Get().masterVolume, 1.0f);
  // Only the device's volume is limited; the record keeps the 12.
  EXPECT_EQ(Stored().volume, 12);
  settings.UpdateMusic(7);
  // Music is stored in tenths, so 7 plays at 0.7.
  EXPECT_FLOAT_EQ(settings.music, 0.7f);
  EXPECT_EQ(Stored().music, 7);
}

TEST_F(CurrentSettingsTest, TheFirstResolutionIsTheScreensWhateverTheArguments) {
  CurrentSettings& settings = Make();
  settings.UpdateResolution(640, 480, 60);
  EXPECT_EQ(Stored().resolution, glm::vec2(engine::Renderer::Get().ScreenSize()));
  EXPECT_TRUE(Logged("finding custom res"));
  // From the second call on, the arguments are used as given.
  settings.UpdateResolution(1136, 640, 60);
  EXPECT_EQ(Stored().resolution, glm::vec2(1136, 640));
}

TEST_F(CurrentSettingsTest, ASecondSettingsObjectGoesWithoutReplaying) {
  CurrentSettings& first = Make();
  engine::Object::Create("CurrentSettings2").Add<CurrentSettings>();
  // The second object is gone after this step, and Instance still refers to the first.
  Step();
  EXPECT_EQ(runtime().Find("CurrentSettings2"), nullptr);
  EXPECT_EQ(CurrentSettings::Instance.TryGet(), &first);
  // One matching line for two objects shows that the replay ran just once.
  EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), "updated Sensitivity"), 1);
}

}  // namespace
}  // namespace borl
