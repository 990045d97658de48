#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Signal.h"
#include "engine/audio/SoundLibrary.h"
#include "support/EngineTest.h"

namespace {

namespace signal = borl::test::signal;

class ShippedSounds : public borl::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const char* assets = std::getenv("BORL_ASSETS");
    ASSERT_NE(assets, nullptr) << "the tests find the shipped assets through BORL_ASSETS";
    library().Load(assets);
  }
  engine::SoundLibrary& library() { return engine::SoundLibrary::Get(); }
  std::vector<float> Samples(const char* name, size_t variant = 0) {
    return library().Variants(name).at(variant)->ToFloat();
  }
};

TEST_F(ShippedSounds, EverySoundTheGameUsesIsThereAndSoundsRight) {
  const char* needed[] = {"hit_wood",        "hit_stone",  "hit_flesh",    "step_grass",  "step_sand",
                          "step_wood",       "step_stone", "swing",        "bow_release", "eat",
                          "pickup",          "craft",      "build",        "door",        "chest_open",
                          "ui_click",        "toast",      "splash",       "hurt",        "death",
                          "mob_goblin",      "mob_wolf",   "mob_cow",      "boss_roar",   "inventory_open",
                          "inventory_close", "armor",      "task_complete"};
  for (const char* name : needed) EXPECT_TRUE(library().HasSound(name)) << name;
  for (const auto& name : library().SoundNames()) {
    for (const auto& clip : library().Variants(name)) {
      auto s = clip->ToFloat();
      EXPECT_EQ(clip->Channels(), 1) << name << ": placed sounds must be mono";
      EXPECT_GT(clip->Length(), 0.01f) << name;
      EXPECT_LT(clip->Length(), 6.0f) << name;
      EXPECT_NEAR(signal::Peak(s), 0.9f, 0.01f) << name;
      // No click at the end: the last millisecond is near silence.
      EXPECT_LT(signal::Rms(s, s.size() - 44), 0.01) << name;
    }
  }
}

TEST_F(ShippedSounds, HitsOnWoodStoneAndFleshAreDistinct) {
  // Flesh is a dull thud, wood a hollow knock, stone a bright clink: their brightness is far apart, in that
  // order, for every variant.
  for (size_t v = 0; v < 3; ++v) {
    double flesh = signal::Centroid(Samples("hit_flesh", v), 44100);
    double wood = signal::Centroid(Samples("hit_wood", v), 44100);
    double stone = signal::Centroid(Samples("hit_stone", v), 44100);
    EXPECT_GT(wood, 1.5 * flesh) << "variant " << v;
    EXPECT_GT(stone, 1.5 * wood) << "variant " << v;
  }
}

TEST_F(ShippedSounds, StepsOnEachGroundAreDistinctAndVary) {
  const char* grounds[] = {"step_grass", "step_sand", "step_wood", "step_stone"};
  std::vector<double> centroids;
  for (const char* ground : grounds) {
    auto variants = library().Variants(ground);
    ASSERT_GE(variants.size(), 3u) << ground << ": repeated steps must not sound alike";
    EXPECT_NE(variants[0]->Samples(), variants[1]->Samples()) << ground;
    centroids.push_back(signal::Centroid(variants[0]->ToFloat(), 44100));
  }
  for (size_t a = 0; a < centroids.size(); ++a) {
    for (size_t b = a + 1; b < centroids.size(); ++b) {
      EXPECT_GT(std::max(centroids[a], centroids[b]) / std::min(centroids[a], centroids[b]), 1.15)
          << grounds[a] << " and " << grounds[b] << " sound alike";
    }
  }
}

// Each song the music plays is a stereo loop of a minute or so, mastered loud with a playback gain, whose end
// runs into its start without a jump.
TEST_F(ShippedSounds, EverySongIsALoudStereoLoop) {
  for (const char* name : {"day", "shore", "night", "boss", "final"}) {
    ASSERT_TRUE(library().HasMusic(name)) << name;
    auto clip = library().Music(name);
    EXPECT_EQ(clip->Channels(), 2) << name;
    EXPECT_GT(clip->Length(), 30.0f) << name;
    EXPECT_LT(clip->Length(), 180.0f) << name;
    EXPECT_GT(clip->Gain(), 1.0f) << name << ": heard at the quiet default setting";
    auto s = clip->ToFloat();
    EXPECT_LT(signal::Peak(s), 1.0f) << name;
    double rms = signal::Rms(s);
    EXPECT_GT(rms, 0.1) << name << ": mastered loud";
    // Across the seam the level holds: the loop's last and first tenth of a second are alike.
    constexpr size_t kTenth = 2 * 4410;
    double tail = signal::Rms(s, s.size() - kTenth), head = signal::Rms(s, 0, kTenth);
    EXPECT_GT(std::min(tail, head) / std::max(tail, head), 0.2) << name << ": the loop's seam jumps";
  }
}

}  // namespace
