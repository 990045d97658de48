#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecipeReader.h"
#include "engine/audio/Signal.h"
#include "engine/audio/Synth.h"

namespace {

using namespace engine::audio;
namespace signal = borl::test::signal;
constexpr float kRate = 44100.0f;

std::vector<float> Render(const std::string& json, size_t variant = 0) {
  return RenderSound(ParseSound(json, "test.json", "test").variants.at(variant));
}

/// A steady tone: one voice held for a second at full level.
std::string Tone(const std::string& wave, const std::string& pitch, const std::string& extra = "") {
  return R"({"voices": [{"wave": ")" + wave + R"(", "pitch": )" + pitch +
         R"(, "envelope": {"attack": 0.005, "decay": 0, "sustain": 1, "release": 0.01}, "hold": 1)" + extra + "}]}";
}

TEST(Synth, EveryWaveSoundsAtItsPitch) {
  for (const char* wave : {"sine", "square", "saw", "triangle"}) {
    auto s = Render(Tone(wave, "\"A4\""));
    EXPECT_NEAR(signal::PeakHz(s, kRate, 8192, 16384), 440.0f, 1.0f) << wave;
    EXPECT_NEAR(signal::ZeroCrossingHz(s, kRate, 4410, 40000), 440.0f, 1.0f) << wave;
  }
  // Hertz and note names mean the same; a detune of +1200 cents is an octave.
  EXPECT_NEAR(signal::PeakHz(Render(Tone("sine", "261.63")), kRate, 8192, 16384), 261.63f, 1.0f);
  EXPECT_NEAR(signal::PeakHz(Render(Tone("sine", "\"C4\"")), kRate, 8192, 16384), 261.63f, 1.0f);
  EXPECT_NEAR(signal::PeakHz(Render(Tone("sine", "\"A4\"", R"(, "detune": 1200)")), kRate, 8192, 16384), 880.0f, 2.0f);
}

TEST(Synth, PitchGlidesToItsTarget) {
  auto s = Render(Tone("sine", "880", R"(, "to": 220, "glide": 0.5)"));
  EXPECT_NEAR(signal::ZeroCrossingHz(s, kRate, 0, 441), 880.0f, 30.0f);
  EXPECT_NEAR(signal::ZeroCrossingHz(s, kRate, 30000, 40000), 220.0f, 1.0f);
  float middle = signal::ZeroCrossingHz(s, kRate, 10800, 11300);  // 0.25 s: halfway, exponentially
  EXPECT_NEAR(middle, 440.0f, 15.0f);
}

TEST(Synth, FiltersCutTheirStopBand) {
  std::string noise = R"({"voices": [{"wave": "noise", "envelope": {"attack": 0, "decay": 0, "sustain": 1,
      "release": 0}, "hold": 1)";
  auto open = Render(noise + "}]}");
  struct Case {
    const char* filter;
    float passLo, passHi, stopLo, stopHi;
  };
  const Case cases[] = {
      {R"({"type": "lowpass", "cutoff": 1000})", 50, 500, 4000, 20000},
      {R"({"type": "highpass", "cutoff": 4000})", 8000, 20000, 50, 1000},
      {R"({"type": "bandpass", "cutoff": 2000, "q": 4})", 1900, 2100, 6000, 20000},
  };
  for (const auto& c : cases) {
    auto cut = Render(noise + R"(, "filter": )" + c.filter + "}]}");
    // Compare shapes, not levels: each render is normalised to its own peak.
    double pass =
        signal::BandEnergy(cut, kRate, c.passLo, c.passHi) / signal::BandEnergy(open, kRate, c.passLo, c.passHi);
    double stop =
        signal::BandEnergy(cut, kRate, c.stopLo, c.stopHi) / signal::BandEnergy(open, kRate, c.stopLo, c.stopHi);
    EXPECT_GT(signal::Decibels(pass / stop), 20.0) << c.filter;
  }
}

TEST(Synth, EnvelopeShapesTheLevel) {
  Envelope e{0.1f, 0.2f, 0.5f, 0.4f, 1.0f};  // linear, so midpoints are exact
  float gate = 1.0f;
  EXPECT_FLOAT_EQ(EnvelopeLevel(e, 0.05f, gate), 0.5f);  // half way up
  EXPECT_FLOAT_EQ(EnvelopeLevel(e, 0.2f, gate), 0.75f);  // half way down to the sustain
  EXPECT_FLOAT_EQ(EnvelopeLevel(e, 0.6f, gate), 0.5f);   // sustained
  EXPECT_FLOAT_EQ(EnvelopeLevel(e, 1.2f, gate), 0.25f);  // half way through the release
  EXPECT_FLOAT_EQ(EnvelopeLevel(e, 1.5f, gate), 0.0f);
  // A note let go during its attack releases from where it got to.
  EXPECT_FLOAT_EQ(EnvelopeLevel(e, 0.05f + 0.2f, 0.05f), 0.25f);

  auto s = Render(R"({"peak": 0, "voices": [{"wave": "sine", "pitch": 440, "envelope": {"attack": 0.1,
      "decay": 0.2, "sustain": 0.5, "release": 0.4, "curve": 1}, "hold": 0.5}]})");
  EXPECT_NEAR(s.size(), static_cast<size_t>(1.2f * kRate), 2u);
  double sustained = signal::Rms(s, 0.4f * kRate, 0.7f * kRate);
  EXPECT_NEAR(sustained, 0.5 / std::sqrt(2.0), 0.01);
  // The first 10 ms ramp linearly to a tenth: a sine's RMS times 0.1 / sqrt(3).
  EXPECT_NEAR(signal::Rms(s, 0, 0.01f * kRate), 0.1 / std::sqrt(3.0) / std::sqrt(2.0), 0.003);
  EXPECT_LT(signal::Rms(s, 1.15f * kRate, 1.2f * kRate), 0.1 * sustained);
}

TEST(Synth, RecipesRenderTheSameSamplesEveryTime) {
  std::string recipe = R"({"variants": 3, "voices": [
      {"wave": "noise", "filter": {"type": "bandpass", "cutoff": [800, 1600], "q": 2}},
      {"wave": "saw", "pitch": [100, 200], "envelope": {"decay": 0.2}}],
      "effects": [{"type": "reverb", "room": 0.5, "mix": 0.3}]})";
  auto a = ParseSound(recipe, "a.json", "a");
  auto b = ParseSound(recipe, "a.json", "a");
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(RenderSound(a.variants[k]), RenderSound(b.variants[k])) << k;
  EXPECT_NE(RenderSound(a.variants[0]), RenderSound(a.variants[1]));
  // The seed comes from the name unless given, so two recipes alike in all else still differ.
  EXPECT_NE(RenderSound(ParseSound(recipe, "c.json", "c").variants[0]), RenderSound(a.variants[0]));
  std::string seeded = R"({"seed": 5, "voices": [{"wave": "noise"}]})";
  EXPECT_EQ(RenderSound(ParseSound(seeded, "x", "x").variants[0]),
            RenderSound(ParseSound(seeded, "y", "y").variants[0]));
}

TEST(Synth, EffectsRingOnAfterTheSound) {
  std::string click = R"({"peak": 0, "voices": [{"wave": "sine", "pitch": 1000, "envelope": {"attack": 0,
      "decay": 0.02, "release": 0}}])";
  auto dry = Render(click + "}");
  auto echoed = Render(click + R"(, "effects": [{"type": "delay", "time": 0.1, "feedback": 0.5, "mix": 0.5}]})");
  auto roomy = Render(click + R"(, "effects": [{"type": "reverb", "room": 0.7, "mix": 0.5}]})");
  EXPECT_LT(dry.size(), static_cast<size_t>(0.03f * kRate));
  // The first echo arrives 0.1 s on at half the wet share, the next 0.1 s later at half of that.
  auto window = [](float seconds) { return static_cast<size_t>(seconds * kRate); };
  double first = signal::Rms(echoed, window(0.1f), window(0.12f));
  double second = signal::Rms(echoed, window(0.2f), window(0.22f));
  EXPECT_NEAR(first / signal::Rms(echoed, 0, window(0.02f)), 1.0, 0.05);  // dry 0.5, wet 0.5 x 1
  EXPECT_NEAR(second / first, 0.5, 0.05);
  EXPECT_LT(signal::Rms(echoed, window(0.05f), window(0.09f)), 1e-4);
  EXPECT_GT(roomy.size(), window(1.0f));
  EXPECT_GT(signal::Rms(roomy, window(0.3f), window(0.4f)), 1e-3);
}

TEST(Synth, SoundsAreNormalisedToTheirPeak) {
  auto loud = Render(R"({"peak": 0.5, "voices": [{"wave": "square", "pitch": 100, "gain": 9}]})");
  auto quiet = Render(R"({"peak": 0.5, "voices": [{"wave": "square", "pitch": 100, "gain": 0.01}]})");
  EXPECT_NEAR(signal::Peak(loud), 0.5f, 1e-4f);
  EXPECT_NEAR(signal::Peak(quiet), 0.5f, 1e-4f);
}

}  // namespace
