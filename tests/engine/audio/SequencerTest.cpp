#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/RecipeReader.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Signal.h"
#include "engine/audio/SoundLibrary.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::audio;
namespace signal = borl::test::signal;
constexpr float kRate = 44100.0f;

/// A score of one sine instrument playing `tune` for `bars` bars at 120 beats a minute.
MusicScore Score(const std::string& tune, int bars, const std::string& instrument = "") {
  return ParseMusic(R"({"tempo": 120, "loudness": -20, "room": {"level": 0}, "instruments": {"keys": {)" + instrument +
                        R"("voices": [{"wave": "sine", "envelope": {"attack": 0.005, "decay": 0,
      "sustain": 1, "release": 0.01}}]}}, "patterns": {"tune": ")" +
                        tune + R"("}, "sections": {"a": {"bars": )" + std::to_string(bars) +
                        R"(, "parts": [{"instrument": "keys", "pattern": "tune"}]}}, "form": ["a"]})",
                    "t.json", "t");
}

TEST(Sequencer, NotesSoundAtTheirPitchAndTime) {
  auto s = RenderMusic(Score("A4:1 r:1 E5:2 |", 1));
  ASSERT_EQ(s.size(), static_cast<size_t>(2 * 2 * kRate));  // one bar of 4 beats at 2 a second, stereo
  auto left = signal::Channel(s, 0);
  EXPECT_NEAR(signal::PeakHz(left, kRate, 2000, 16384), 440.0f, 1.0f);
  EXPECT_NEAR(signal::PeakHz(left, kRate, static_cast<size_t>(1.1f * kRate), 16384), 659.26f, 1.0f);
  double note = signal::Rms(left, 2000, 20000);
  EXPECT_LT(signal::Rms(left, static_cast<size_t>(0.55f * kRate), static_cast<size_t>(0.95f * kRate)), 0.01 * note);
  // A pattern shorter than its section repeats.
  auto twice = signal::Channel(RenderMusic(Score("A4:1 r:3 |", 2)), 0);
  EXPECT_NEAR(signal::PeakHz(twice, kRate, static_cast<size_t>(2.05f * kRate), 16384), 440.0f, 1.0f);
}

TEST(Sequencer, WhatRingsPastTheEndComesBackAtTheStart) {
  // The note starts on the last beat and is held two: its second beat is heard at the top of the loop.
  auto left = signal::Channel(RenderMusic(Score("r:3 A4:2", 1)), 0);
  double wrapped = signal::Rms(left, 0, static_cast<size_t>(0.45f * kRate));
  double played = signal::Rms(left, static_cast<size_t>(1.55f * kRate), static_cast<size_t>(1.95f * kRate));
  EXPECT_NEAR(wrapped / played, 1.0, 0.05);
  EXPECT_LT(signal::Rms(left, static_cast<size_t>(0.55f * kRate), static_cast<size_t>(1.45f * kRate)), 0.01 * played);
}

TEST(Sequencer, MixIsBroughtToItsLoudnessUnderFullScale) {
  for (const char* tune : {"A4:4@0.01", "A4+C5+E5+A5:4@4"}) {
    auto s = RenderMusic(Score(tune, 1));
    EXPECT_NEAR(signal::Decibels(signal::Rms(s) * signal::Rms(s)), -20.0, 1.0) << tune;
    EXPECT_LE(signal::Peak(s), 0.97f) << tune;
  }
}

class ShippedMusic : public borl::test::EngineTest {};

TEST_F(ShippedMusic, EveryThemeIsALongLoudSeamlessLoop) {
  const char* assets = std::getenv("BORL_ASSETS");
  ASSERT_NE(assets, nullptr) << "the tests find the shipped assets through BORL_ASSETS";
  auto& library = engine::SoundLibrary::Get();
  library.Load(assets);
  for (const char* theme : {"day", "night", "boss", "final"}) {
    ASSERT_TRUE(library.HasMusic(theme)) << theme;
    auto clip = library.Music(theme);
    EXPECT_TRUE(library.IsRendered(theme));
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_GE(clip->Length(), 30.0f) << theme;
    EXPECT_LE(clip->Length(), 90.0f) << theme;
    // Mastered loud, with a playback gain, so that the quiet default setting is still heard.
    auto s = clip->ToFloat();
    EXPECT_GT(signal::Decibels(signal::Rms(s) * signal::Rms(s)), -18.0) << theme;
    EXPECT_GE(clip->Gain(), 4.0f) << theme;
    // No click where the loop joins: the step from the last frame to the first is no bigger than the steps
    // around it.
    constexpr size_t kAround = 200;
    for (size_t c = 0; c < 2; ++c) {
      auto at = [&](size_t frame) { return s[(frame % clip->Frames()) * 2 + c]; };
      size_t end = clip->Frames();
      float seam = std::abs(at(end) - at(end - 1));
      float around = 0;
      for (size_t f = end - kAround; f < end + kAround; ++f) {
        if (f != end) around = std::max(around, std::abs(at(f) - at(f - 1)));
      }
      EXPECT_LE(seam, 1.5f * around) << theme;
    }
    // Never silent for long: every four-second stretch has something playing.
    auto mono = clip->Channel(-1);
    for (size_t at = 0; at + 4 * 44100 <= mono.size(); at += 4 * 44100) {
      EXPECT_GT(signal::Rms(mono, at, at + 4 * 44100), 0.02) << theme << " at " << at / 44100 << " s";
    }
  }
}

}  // namespace
