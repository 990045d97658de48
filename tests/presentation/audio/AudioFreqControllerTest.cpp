/*
 * Checks the low-pass cutoff first as a plain calculation over a table of cases, then as a
 * component that writes it to the shared sound device while the engine steps.
 */
#include "presentation/audio/AudioFreqController.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundDevice.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

TEST(AudioFreqController, TheCutoffFallsBelowThreeQuartersOfTheVitalsAndIsLowUnderWater) {
  constexpr float kOpen = AudioFreqController::kOpenHz;
  struct Case {
    float hp;
    int hpAndShield, most;
    bool underWater;
    float cutoff;
  };
  // Below three quarters the cutoff shrinks with the share: 50 of 100 gives 0.5 / 0.75 = 2/3 of
  // the open value. Zero health is open again, and water gives 1100 at any health listed.
  for (const Case& c : {Case{100, 100, 100, false, kOpen}, Case{76, 76, 100, false, kOpen},
                        Case{75, 75, 100, false, kOpen}, Case{50, 50, 100, false, kOpen * 2 / 3},
                        Case{30, 60, 120, false, kOpen * 2 / 3},  // the shield counts with the hp
                        Case{1, 1, 100, false, kOpen / 75}, Case{0, 0, 100, false, kOpen},
                        Case{100, 100, 100, true, 1100}, Case{10, 10, 100, true, 1100}}) {
    EXPECT_NEAR(AudioFreqController::TargetCutoff(c.hp, c.hpAndShield, c.most, c.underWater), c.cutoff, 0.5f)
        << c.hp << " of " << c.most << (c.underWater ? " under water" : "");
  }
}

class AudioFreqControllerFrames : public test::EngineTest {};

TEST_F(AudioFreqControllerFrames, WithoutAPlayerTheSoundIsOpenAndLeavingOpensIt) {
  auto& device = engine::SoundDevice::Get();
  // Starts muffled, so an open reading can only come from the step.
  device.lowPassHz = 1100;
  engine::Object& o = engine::Object::Create("Listener");
  o.Add<AudioFreqController>();
  Step();
  EXPECT_FLOAT_EQ(device.lowPassHz, AudioFreqController::kOpenHz);
  device.lowPassHz = 1100;
  // No step follows, so the reset must happen during deactivation itself.
  o.SetActive(false);
  EXPECT_FLOAT_EQ(device.lowPassHz, AudioFreqController::kOpenHz) << "a match left under water muffles nothing";
}

}  // namespace
}  // namespace borl
