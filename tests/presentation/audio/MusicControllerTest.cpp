/*
 * Drives the music controller through simulated time and reads the results from its audio source:
 * which song plays, and how loud. Small generated tracks stand in for real music, and the fixture
 * fills the song lists before the first step. Most checks depend on timing, because a new song
 * waits for the old one to fade out before it fades in itself.
 */
#include "presentation/audio/MusicController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "combat/mobs/Mob.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"
#include "ui/hud/BossUI.h"

namespace borl {
namespace {

using SongType = MusicController::SongType;

/// A music library of one-bar tracks, quick to render, named after the songs they stand for.
class MusicControllerTest : public test::EngineTest {
 protected:
  // The track files must be written before the library loads the folder. Their names without the
  // extension are the names given to the song lists.
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(assets_.path() / "music");
    for (const char* name : {"day", "day2", "night", "boss", "final"}) {
      std::ofstream(assets_.path() / "music" / (std::string(name) + ".json"))
          << R"({"tempo": 240, "room": {"level": 0}, "instruments": {"keys": {"voices": [{"wave": "sine"}]}},
                 "patterns": {"tune": "A4:4 |"}, "sections": {"a": {"bars": 1, "parts": [{"instrument": "keys",
                 "pattern": "tune"}]}}, "form": ["a"]})";
    }
    engine::SoundLibrary::Get().Load(assets_.path());
    engine::Object& o = engine::Object::Create("MusicController");
    source_ = &o.Add<engine::AudioSource>();
    music_ = &o.Add<MusicController>();
    music_->day = {"day", "day2"};
    music_->night = {"night"};
    music_->boss = {"boss"};
    music_->bobTheme = "final";
    Step();
  }

  MusicController& Music() { return *music_; }
  float Volume() const { return source_->volume; }
  std::string Clip() const { return source_->clip ? source_->clip->Name() : ""; }

  test::TempDir assets_;
  engine::AudioSource* source_ = nullptr;
  MusicController* music_ = nullptr;
};

TEST_F(MusicControllerTest, ASongComesInAtTheSquareOfTheSetting) {
  for (float setting : {1.0f, 0.5f}) {
    Music().SetVolume(setting);
    // Two fade lengths cover the old loop going out and the new song coming in, with half a second
    // to spare. A setting of 0.5 should then give a volume of 0.25.
    Music().PlaySong(SongType::Night, true);
    // The second time round the silent loop still plays: it fades out (from nothing) before the song comes in.
    Advance(2 * Music().fadeTime + 0.5f);
    EXPECT_EQ(Music().Playing(), "night");
    EXPECT_TRUE(source_->IsPlaying());
    EXPECT_NEAR(Volume(), setting * setting, 1e-4f) << setting;
    Music().StopSong(0);
  }
}

TEST_F(MusicControllerTest, StopsFadeOverTheirLengthAndAStopOfNoLengthCutsAtOnce) {
  Music().SetVolume(1);
  Music().PlaySong(SongType::Night, false);
  Advance(Music().fadeTime + 0.5f);
  Music().StopSong(2);
  Advance(1);
  EXPECT_NEAR(Volume(), 0.5f, 0.05f) << "half-way through a fade of 2 s";
  Advance(1.1f);
  EXPECT_FLOAT_EQ(Volume(), 0);

  Music().SetVolume(1);  // the setting brings the music back after a stop
  Advance(0.2f);
  EXPECT_FLOAT_EQ(Volume(), 1);
  Music().StopSong(0);
  EXPECT_FLOAT_EQ(Volume(), 0) << "at once, not at the next frame";
  // One more frame runs because a fade of zero length could divide by zero there and leave the
  // volume as NaN.
  Step();
  EXPECT_FALSE(std::isnan(Volume()));
  EXPECT_FLOAT_EQ(Volume(), 0);

  Music().SetVolume(1);
  Advance(0.2f);
  Music().StopSong(-1);
  Advance(Music().fadeTime / 2);
  EXPECT_NEAR(Volume(), 0.5f, 0.05f) << "a negative length fades over the usual time";
}

TEST_F(MusicControllerTest, ANewSongWaitsForTheOldOneToFadeOut) {
  Music().SetVolume(1);
  Music().PlaySong(SongType::Day, false);
  Advance(Music().fadeTime + 0.5f);
  // Either day track may be picked, so the name is kept for the later comparison.
  std::string day = Music().Playing();
  EXPECT_TRUE(day == "day" || day == "day2") << day;

  Music().PlaySong(SongType::Night, true);
  Advance(Music().fadeTime / 2);
  EXPECT_EQ(Music().Playing(), day) << "the day song is still fading out";
  EXPECT_LT(Volume(), 0.6f);
  // Only 0.1 s past the change of songs, the volume must still be near zero, which shows that the
  // night did not take over the old level.
  Advance(Music().fadeTime / 2 + 0.1f);
  EXPECT_EQ(Music().Playing(), "night");
  EXPECT_EQ(Clip(), "night");
  EXPECT_LT(Volume(), 0.1f) << "and the night comes in from silence";
  Advance(Music().fadeTime);
  EXPECT_NEAR(Volume(), 1, 1e-4f);
  EXPECT_EQ(Music().currentSong, SongType::Night);

  Music().PlaySong(SongType::Boss, false);
  Advance(2 * Music().fadeTime + 0.5f);
  EXPECT_EQ(Music().Playing(), "boss");
}

TEST_F(MusicControllerTest, AboutEverySecondDayPassesInSilence) {
  // The fixed seed makes the count repeatable. The bounds allow 71 to 129 silent days out of 200,
  // wide enough for an even chance.
  engine::Random::Global().Seed(7);
  int silent = 0;
  constexpr int kDays = 200;
  for (int i = 0; i < kDays; ++i) {
    Music().SetVolume(1);
    Music().PlaySong(SongType::Night, false);
    Music().PlaySong(SongType::Day, true);
    // A skipped day fades out; a played one waits for the night to go, so the goal is silence either way:
    // only a queued day song tells them apart.
    bool queued = Music().queuedSong == "day" || Music().queuedSong == "day2";
    if (!queued) ++silent;
    // Clears the queue, the pending calls and the sound, so that one round's day song cannot be
    // counted in the next. No frame runs inside the loop.
    Music().queuedSong.clear();
    Music().CancelInvoke();
    Music().StopSong(0);
  }
  EXPECT_GT(silent, kDays * 35 / 100);
  EXPECT_LT(silent, kDays * 65 / 100);
}

TEST_F(MusicControllerTest, TheFinalThemeReplacesTheSongAndComesInSlowly) {
  Music().SetVolume(1);
  Music().PlaySong(SongType::Night, false);
  Advance(Music().fadeTime + 0.5f);
  Music().FinalBoss();
  Advance(0.6f);
  EXPECT_EQ(Music().Playing(), "final");
  // The 0.06 tolerance is worth 0.24 s of a 4 s fade, so the check leaves room for the short delay
  // before the theme starts.
  Advance(2);
  EXPECT_NEAR(Volume(), 0.5f, 0.06f) << "half-way through its 4 s fade";
  Advance(2.2f);
  EXPECT_NEAR(Volume(), 1, 1e-4f);
}

TEST_F(MusicControllerTest, TheBossSongHoldsWhileItsBossLives) {
  Music().SetVolume(1);
  engine::Object& bar = engine::Object::Create("BossUI");
  BossUI& ui = bar.Add<BossUI>();
  // A boss that lives as long as its object does; hidden, it does nothing of its own.
  engine::Object& boss = engine::Object::Create("Boss");
  boss.SetActive(false);
  ui.currentBoss = boss.Add<Mob>();
  Music().PlaySong(SongType::Boss, false);
  Advance(1);
  // Both values of the flag are tried, and both requests must be refused while the boss lives. The
  // wait afterwards is long enough for a wrongly accepted song to have replaced the boss song.
  Music().PlaySong(SongType::Night, true);
  Music().PlaySong(SongType::Day, false);
  Advance(2 * Music().fadeTime);
  EXPECT_EQ(Music().Playing(), "boss");
  EXPECT_EQ(Music().currentSong, SongType::Boss);

  // Destroyed at once rather than at the end of a frame, so the boss is already gone when the
  // night is requested on the next line.
  boss.DestroyImmediate();
  Music().PlaySong(SongType::Night, true);
  Advance(2 * Music().fadeTime + 0.5f);
  EXPECT_EQ(Music().Playing(), "night") << "once the boss is gone the night has its song";
}

}  // namespace
}  // namespace borl
