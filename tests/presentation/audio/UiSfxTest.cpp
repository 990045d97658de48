/*
 * Plays the six interface sounds through static calls that take no instance and checks the clip,
 * volume and pitch they leave on one AudioSource. The source and UiSfx share an object, which must
 * be set up with its clips before the first play.
 */
#include "presentation/audio/UiSfx.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundDevice.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

class UiSfxTest : public test::EngineTest {};

TEST_F(UiSfxTest, EachSoundHasItsVolumeAndPitchAndCutsTheOneBefore) {
  engine::Object& o = engine::Object::Create("UiSfx");
  auto& source = o.Add<engine::AudioSource>();
  auto& sfx = o.Add<UiSfx>();
  auto clip = [](const char* name) {
    return std::make_shared<engine::AudioClip>(name, 44100, 1, std::vector<int16_t>(44100, 1000));
  };
  sfx.openInventory = clip("open");
  sfx.closeInventory = clip("close");
  sfx.pickupItem = clip("pickup");
  sfx.armor = clip("armor");
  sfx.hover = clip("click");
  sfx.tutorialTask = clip("task");
  struct Case {
    void (*play)();
    const char* clip;
    float volume, lo, hi;
  };
  for (const Case& c :
       {Case{[] { UiSfx::PlayInventory(true); }, "open", 0.1f, 0.8f, 1.2f},
        Case{[] { UiSfx::PlayInventory(false); }, "close", 0.1f, 0.8f, 1.2f},
        Case{UiSfx::PlayPickup, "pickup", 0.3f, 0.8f, 1.2f}, Case{UiSfx::PlayArmor, "armor", 0.55f, 0.8f, 1.2f},
        Case{UiSfx::PlayClick, "click", 0.65f, 0.6f, 0.7f}, Case{UiSfx::PlayTaskComplete, "task", 0.35f, 0.9f, 1.2f}}) {
    // Pitch is checked against a range, so 20 plays sample it: a click must stay within 0.6 to 0.7
    // in all of them.
    for (int i = 0; i < 20; ++i) {
      c.play();
      ASSERT_TRUE(source.clip);
      EXPECT_EQ(source.clip->Name(), c.clip);
      EXPECT_FLOAT_EQ(source.volume, c.volume) << c.clip;
      EXPECT_GE(source.pitch, c.lo) << c.clip;
      EXPECT_LE(source.pitch, c.hi) << c.clip;
      EXPECT_TRUE(source.IsPlaying());
    }
  }
  // Each clip lasts one second (44100 samples at 44100 Hz), so sounds that were not cut would
  // still add voices here.
  Step();
  EXPECT_EQ(engine::SoundDevice::Get().VoiceCount(), 1u) << "one interface sound at a time";
}

}  // namespace
}  // namespace borl
