/*
 * Checks camera shakes and post-processing switches by the state they leave behind, not by a
 * rendered picture. The shake tests share one eye object carrying the camera, the Shaker that
 * counts active shakes and the CameraShaker that starts them. Triggers placed in the world shake
 * that same eye when they are enabled, weakened by distance. The PPController tests read its
 * profile after each call.
 */
#include <gtest/gtest.h>

#include "core/settings/CurrentSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcess.h"
#include "engine/render/Shaker.h"
#include "engine/scene/Object.h"
#include "presentation/effects/CameraShaker.h"
#include "presentation/effects/PPController.h"
#include "presentation/effects/ShakeTriggers.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

class CameraEffectsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CurrentSettings::cameraShake = true;
    engine::Object& eye = engine::Object::Create("Eye");
    eye.Add<engine::Camera>();
    shaker_ = &eye.Add<engine::Shaker>();
    camera_ = &eye.Add<CameraShaker>();
  }
  void TearDown() override {
    // The setting is static and outlives the test, so it is put back to off for whatever runs
    // next.
    CurrentSettings::cameraShake = false;
    EngineTest::TearDown();
  }

  engine::Shaker* shaker_ = nullptr;
  CameraShaker* camera_ = nullptr;
};

TEST_F(CameraEffectsTest, HitsAndChargesAreKeptToTheirRangeAndALandingIsNot) {
  struct Case {
    const char* what;
    engine::ShakeHandle (CameraShaker::*shake)(float);
    float ratio, scale;
  };
  // Hits fit twice the ratio held to 0.2 to 1: 0.05 gives 0.1 and is raised to 0.2, 0.3 gives 0.6,
  // 0.8 gives 1.6 and is cut to 1. A landing passes its 3 through unchanged.
  for (const Case& c : {Case{"a light hit", &CameraShaker::DamageShake, 0.05f, 0.2f},
                        Case{"a hit", &CameraShaker::DamageShake, 0.3f, 0.6f},
                        Case{"a heavy hit", &CameraShaker::DamageShake, 0.8f, 1.0f},
                        Case{"a boss landing", &CameraShaker::StepShake, 3.0f, 3.0f},
                        Case{"a weak draw", &CameraShaker::ChargeShake, 0.1f, 0.2f},
                        Case{"a full draw", &CameraShaker::ChargeShake, 1.5f, 1.0f}}) {
    engine::ShakeHandle handle = (camera_->*c.shake)(c.ratio);
    EXPECT_TRUE(handle.IsPlaying()) << c.what;
    EXPECT_FLOAT_EQ(handle.StrengthScale(), c.scale) << c.what;
  }
  EXPECT_FLOAT_EQ(camera_->ShakeWithPresetAndRatio(engine::ShakePreset::Explosion(), 0.3f).StrengthScale(), 0.6f);
  EXPECT_FLOAT_EQ(camera_->ShakeWithPreset(engine::ShakePreset::Explosion()).StrengthScale(), 1);
}

TEST_F(CameraEffectsTest, WithTheSettingOffNothingShakesNorWaits) {
  CurrentSettings::cameraShake = false;
  EXPECT_FALSE(camera_->DamageShake(0.5f).IsPlaying());
  EXPECT_FALSE(camera_->StepShake(1).IsPlaying());
  EXPECT_EQ(shaker_->ActiveCount(), 0u);
  CurrentSettings::cameraShake = true;
  // A frame has to run with the setting back on, or a shake that had merely been queued would go
  // unnoticed.
  Step();
  EXPECT_EQ(shaker_->ActiveCount(), 0u) << "a dropped shake does not come later";
}

TEST_F(CameraEffectsTest, DistanceShakesFadeToNothingAtTheirReach) {
  EXPECT_FALSE(DistanceShake(60, 50, 1));
  ASSERT_TRUE(DistanceShake(25, 50, 2));
  // Halfway to the reach half the strength is left: (1 - 25 / 50) * 2 = 1. Past the reach, at 60
  // of 50, the result is empty, not zero.
  EXPECT_FLOAT_EQ(*DistanceShake(25, 50, 2), 1);

  auto place = [](engine::Object& o, float distance) { o.transform().SetPosition(glm::vec3(0, 0, distance)); };
  engine::Object& far = engine::Object::Create("Far");
  // Kept inactive until it is placed, because the trigger fires on being enabled and must already
  // stand at its final distance.
  far.SetActive(false);
  place(far, 60);
  far.Add<JustShakeOnEnable>();
  far.SetActive(true);
  EXPECT_EQ(shaker_->ActiveCount(), 0u);

  // With its own preset scaled by distance, a trigger shakes twice: its preset and the landing thud.
  engine::Object& near = engine::Object::Create("Near");
  near.SetActive(false);
  place(near, 25);
  auto& trigger = near.Add<JustShakeOnEnable>();
  trigger.customShake = engine::ShakePreset::Explosion();
  trigger.customAndDist = true;
  near.SetActive(true);
  EXPECT_EQ(shaker_->ActiveCount(), 2u);
}

class PPControllerTest : public test::EngineTest {};

TEST_F(PPControllerTest, BloomLevelsOcclusionAndColourFringing) {
  engine::Object& o = engine::Object::Create("PPController");
  o.Add<engine::PostProcessVolume>();
  PPController& effects = o.Add<PPController>();
  // Held by reference, so the checks below see each change without asking for the profile again.
  const engine::PostProcessProfile& p = effects.Profile();
  effects.SetBloom(PPController::kBloomFast);
  EXPECT_TRUE(p.bloom.enabled && p.bloom.fastMode);
  effects.SetBloom(7);
  EXPECT_TRUE(p.bloom.enabled && p.bloom.fastMode) << "an unknown level changes nothing";
  effects.SetBloom(PPController::kBloomFull);
  EXPECT_TRUE(p.bloom.enabled && !p.bloom.fastMode);
  // Occlusion also drives the fringing's fast mode, in reverse: on clears it, off sets it.
  effects.SetAO(true);
  EXPECT_FALSE(p.chromaticAberration.fastMode);
  effects.SetAO(false);
  EXPECT_TRUE(p.chromaticAberration.fastMode);
  effects.SetChromaticAberration(0.5f);
  EXPECT_TRUE(p.chromaticAberration.enabled);
  effects.SetChromaticAberration(-1);
  EXPECT_FALSE(p.chromaticAberration.enabled);
  EXPECT_FLOAT_EQ(p.chromaticAberration.intensity, 0.5f) << "switching it off keeps the intensity";
}

}  // namespace
}  // namespace borl
