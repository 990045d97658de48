/*
 * Checks how sources, the listener and the device work together, first without an output and then
 * through a loopback output that renders into memory. The silent tests move the engine's clock
 * with Advance or Step and read back source state, voice counts and the listener's pose. The mixed
 * tests change a source, the listener or the device, run a frame so the change gets through, then
 * render samples and measure their level, pitch and left-right balance. Two further tests check
 * the distance and cut-off formulas on their own, without opening an output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Signal.h"
#include "engine/audio/SoundDevice.h"
#include "engine/audio/Synth.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::ClipPtr;
using engine::Object;
using engine::SoundDevice;
using engine::Vec3;
namespace signal = borl::test::signal;
constexpr int kRate = 44100;

ClipPtr Sine(float seconds, float hz = 440.0f, float gain = 1.0f) {
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (size_t i = 0; i < s.size(); ++i) {
    s[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
  }
  return AudioClip::FromFloat("sine", kRate, 1, s, gain);
}

// The fixed seed gives the same samples on each run, so the band levels measured from them do not
// vary by chance.
ClipPtr Noise(float seconds) {
  engine::audio::SynthRandom random(7);
  std::vector<float> s(static_cast<size_t>(seconds * kRate));
  for (float& x : s) x = 0.5f * random.Signed();
  return AudioClip::FromFloat("noise", kRate, 1, s);
}

class SilentSound : public borl::test::EngineTest {
 protected:
  SoundDevice& device() { return SoundDevice::Get(); }
  // Only sets the source up: nothing sounds until the test calls Play or enables it with
  // playOnEnable set. Each call makes an object of its own, so a test can hold several sources at
  // once.
  AudioSource& MakeSource(ClipPtr clip, const char* name = "Source") {
    auto& source = Object::Create(name).Add<AudioSource>();
    source.clip = std::move(clip);
    return source;
  }
};

TEST_F(SilentSound, WithoutAnOutputSoundsStillKeepTime) {
  ASSERT_EQ(device().Output(), engine::SoundOutput::None);
  auto& source = MakeSource(Sine(0.5f));
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Advance(0.3f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.3f, 0.03f);
  // 0.6 s have now passed, more than the 0.5 s clip lasts, so the source has to stop by itself and
  // give its voice back.
  Advance(0.3f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(device().VoiceCount(), 0u);

  // Twice the pitch plays twice as fast; a loop goes round.
  source.pitch = 2.0f;
  source.loop = true;
  source.Play();
  Advance(0.4f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), 0.3f, 0.05f);  // 0.8 s of clip, wrapped once
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentSound, DelayPauseAndOneShots) {
  auto& source = MakeSource(Sine(1.0f));
  source.PlayDelayed(0.5f);
  EXPECT_TRUE(source.IsPlaying());  // waiting counts as playing
  // The delay of 0.5 s has 0.1 s left here, so the clip has not moved. After the next 0.3 s it is
  // about 0.2 s in, which the bounds of 0.1 and 0.3 enclose.
  Advance(0.4f);
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  Advance(0.3f);
  EXPECT_GT(source.Time(), 0.1f);
  EXPECT_LT(source.Time(), 0.3f);

  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  float paused = source.Time();
  Advance(0.5f);
  EXPECT_FLOAT_EQ(source.Time(), paused);
  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());

  source.PlayOneShot(Sine(0.2f), 0.5f);
  source.PlayOneShot(Sine(0.2f));
  // One voice for the source's own clip and one for each one-shot: a one-shot neither replaces the
  // clip nor another one-shot.
  EXPECT_EQ(device().VoiceCount(), 3u);
  Advance(0.3f);
  EXPECT_EQ(device().VoiceCount(), 1u);  // the one-shots ended, the source's own clip plays on
  EXPECT_TRUE(source.IsPlaying());
}

TEST_F(SilentSound, HidingASourceStopsAllItPlays) {
  auto& source = MakeSource(Sine(2.0f));
  source.playOnEnable = true;
  source.loop = true;
  // The source was already enabled when MakeSource returned, before playOnEnable was set, so it
  // has to go off and on again for the flag to act.
  source.GetObject().SetActive(false);
  source.GetObject().SetActive(true);  // enabling plays it
  EXPECT_TRUE(source.IsPlaying());
  source.PlayOneShot(Sine(1.0f));
  source.GetObject().SetActive(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(device().VoiceCount(), 0u);
  source.Play();  // an inactive source does not play
  source.PlayOneShot(Sine(1.0f));
  EXPECT_EQ(device().VoiceCount(), 0u);

  // A destroyed source's sounds end with it; a source without a clip plays nothing and throws nothing.
  source.GetObject().SetActive(true);
  // playOnEnable is still set, so the source starts again here although the Play calls made while
  // it was inactive did nothing.
  EXPECT_TRUE(source.IsPlaying());
  source.GetObject().Destroy();
  Step();
  EXPECT_EQ(device().VoiceCount(), 0u);
  auto& empty = MakeSource(nullptr, "Empty");
  empty.Play();
  empty.PlayOneShot(nullptr);
  EXPECT_FALSE(empty.IsPlaying());
}

TEST_F(SilentSound, ListenerFollowsTheObjectLastEnabled) {
  auto& camera = Object::Create("Camera");
  camera.Add<AudioListener>();
  camera.transform().SetPosition(Vec3(3, 4, 5));
  camera.transform().SetEulerAngles(Vec3(0, 90, 0));
  Step();
  EXPECT_EQ(device().ListenerPosition(), Vec3(3, 4, 5));
  // A yaw of 90 degrees turns +z into +x. The rotation leaves rounding errors, hence a distance
  // with a tolerance and not an exact comparison.
  EXPECT_NEAR(glm::distance(device().ListenerRotation() * engine::kForward, Vec3(1, 0, 0)), 0.0f, 1e-5f);

  auto& held = Object::Create("Boat camera");
  held.transform().SetPosition(Vec3(-10, 0, 0));
  held.Add<AudioListener>();
  // The camera moves while the other listener is in charge. Its new position must show up once
  // that one is switched off, which proves that the device takes it afresh and does not return to
  // the old one.
  camera.transform().SetPosition(Vec3(7, 7, 7));
  Step();
  EXPECT_EQ(device().ListenerPosition(), Vec3(-10, 0, 0));
  held.SetActive(false);
  Step();
  EXPECT_EQ(device().ListenerPosition(), Vec3(7, 7, 7));
}

TEST(AudioSourceRolloff, VolumeFallsWithDistance) {
  AudioSource source;
  source.minDistance = 2;
  source.maxDistance = 20;
  struct Case {
    engine::Rolloff rolloff;
    float distance, gain;
  };
  // Inverse gives minDistance / distance, with the distance held between the two limits: 2 / 4 =
  // 0.5, and 2 / 20 = 0.1 at 20 and still at 80. Linear falls from 1 at minDistance to 0 at
  // maxDistance: at 11 it is 1 - (11 - 2) / (20 - 2) = 0.5.
  const Case cases[] = {
      {engine::Rolloff::Inverse, 0, 1},     {engine::Rolloff::Inverse, 2, 1},     {engine::Rolloff::Inverse, 4, 0.5f},
      {engine::Rolloff::Inverse, 20, 0.1f}, {engine::Rolloff::Inverse, 80, 0.1f}, {engine::Rolloff::Linear, 1, 1},
      {engine::Rolloff::Linear, 11, 0.5f},  {engine::Rolloff::Linear, 20, 0},     {engine::Rolloff::Linear, 50, 0},
  };
  for (const auto& c : cases) {
    source.rolloff = c.rolloff;
    EXPECT_FLOAT_EQ(source.DistanceGain(c.distance), c.gain) << c.distance;
  }
}

TEST(SoundDeviceLowPass, CutOffMapsToTheFilterGain) {
  EXPECT_FLOAT_EQ(SoundDevice::HighGainFor(SoundDevice::kOpenCutoffHz), 1.0f);
  EXPECT_FLOAT_EQ(SoundDevice::HighGainFor(0.0f), 0.0f);
  float last = 0;
  // The gain must rise strictly from one cut-off to the next. As the comparison starts from 0,
  // even 100 Hz has to let some of the highs through.
  for (float hz = 100; hz < 6000; hz *= 1.5f) {
    EXPECT_GT(SoundDevice::HighGainFor(hz), last) << hz;
    last = SoundDevice::HighGainFor(hz);
  }
}

/// The real mixer, into memory.
class MixedSound : public SilentSound {
 protected:
  void SetUp() override {
    SilentSound::SetUp();
    // GTEST_SKIP leaves SetUp at once and the test body does not run, so no test sees listener_
    // while it is still null.
    if (!device().OpenLoopback(kRate)) GTEST_SKIP() << "the sound library has no loopback output";
    listener_ = &Object::Create("Camera").Add<AudioListener>();
  }
  Object& listener() { return listener_->GetObject(); }
  /// Runs a frame, then mixes `seconds` of sound; returns left and right.
  std::pair<std::vector<float>, std::vector<float>> Mix(float seconds = 0.2f) {
    // The frame comes first so that what the test has just set on sources, transforms or the
    // device reaches the mixer before it renders.
    Step();
    auto s = device().RenderMix(static_cast<size_t>(seconds * kRate));
    return {signal::Channel(s, 0), signal::Channel(s, 1)};
  }

 private:
  AudioListener* listener_ = nullptr;
};

TEST_F(MixedSound, FlatSourcesAreHeardInTheMiddleAtTheirPitch) {
  auto& source = MakeSource(Sine(1.0f));
  source.loop = true;
  source.Play();
  auto [left, right] = Mix();
  EXPECT_NEAR(signal::PeakHz(left, kRate, 0), 440.0f, 2.0f);
  EXPECT_GT(signal::Rms(left), 0.05);
  EXPECT_NEAR(signal::Rms(left) / signal::Rms(right), 1.0, 0.05);
  source.Stop();
  auto [after, unused] = Mix();
  // Leaves out the first 2000 samples, about 45 ms, so that what is still fading after Stop does
  // not count.
  EXPECT_LT(signal::Rms(after, 2000), 1e-4);
}

TEST_F(MixedSound, ASourcesPitchScalesTheFrequencyHeard) {
  auto& source = MakeSource(Sine(1.0f));
  source.loop = true;
  for (float pitch : {1.5f, 0.5f}) {
    source.pitch = pitch;
    source.Play();
    // This mix is thrown away, so the pitch is measured on sound rendered well after the restart.
    // The two rounds expect 660 Hz and 220 Hz.
    Mix();
    EXPECT_NEAR(signal::PeakHz(Mix().first, kRate, 0), 440.0f * pitch, 3.0f) << pitch;
  }
}

TEST_F(MixedSound, PlacedSourcesComeFromWhereTheyAreAroundTheListener) {
  auto& source = MakeSource(Sine(1.0f));
  source.placed = true;
  source.loop = true;
  source.minDistance = 1;
  source.GetObject().transform().SetPosition(Vec3(5, 0, 0));  // to the right of a listener facing +z
  source.Play();
  auto [left, right] = Mix();
  EXPECT_GT(signal::Rms(right), 2 * signal::Rms(left));
  listener().transform().SetEulerAngles(Vec3(0, 180, 0));  // turned round, the source is on the left
  Mix();
  auto [left2, right2] = Mix();
  EXPECT_GT(signal::Rms(left2), 2 * signal::Rms(right2));
  // Walking away makes it quieter by the rolloff: twice as far, half as loud.
  listener().transform().SetEulerAngles(Vec3(0, 0, 0));
  Mix();
  auto [unused, near] = Mix();
  // The source stays at x = 5, so the listener goes from 5 to 10 units away. With a minDistance of
  // 1 the inverse gain drops from 1/5 to 1/10, the ratio of 0.5 checked below.
  listener().transform().SetPosition(Vec3(-5, 0, 0));
  Mix();
  auto [unused2, far] = Mix();
  EXPECT_NEAR(signal::Rms(far) / signal::Rms(near), 0.5, 0.05);
}

TEST_F(MixedSound, TheLowPassTakesTheHighsAway) {
  auto& source = MakeSource(Noise(1.0f));
  source.loop = true;
  source.Play();
  Mix();
  auto open = Mix(0.5f).first;
  device().lowPassHz = 1100.0f;
  Mix();
  auto muffled = Mix(0.5f).first;
  // Divides by the same band of the unfiltered mix, so the noise's own spectrum cancels out and
  // only the filter's effect is left. 0 dB means unchanged, a negative value means quieter.
  auto loss = [&](float lo, float hi) {
    return signal::Decibels(signal::BandEnergy(muffled, kRate, lo, hi) / signal::BandEnergy(open, kRate, lo, hi));
  };
  EXPECT_GT(loss(50, 500), -2.0);       // well under the cut-off: kept
  EXPECT_LT(loss(2200, 4400), -10.0);   // the octave above it: mostly gone
  EXPECT_LT(loss(6000, 20000), -30.0);  // the highs: gone
  device().lowPassHz = SoundDevice::kOpenCutoffHz;
  Mix();
  auto [reopened, unused3] = Mix(0.5f);
  EXPECT_NEAR(
      signal::Decibels(signal::BandEnergy(reopened, kRate, 6000, 20000) / signal::BandEnergy(open, kRate, 6000, 20000)),
      0.0, 1.0);
}

TEST_F(MixedSound, MasterVolumeSourceVolumeAndClipGainMultiply) {
  auto& plain = MakeSource(Sine(1.0f));
  plain.loop = true;
  plain.Play();
  Mix();
  double full = signal::Rms(Mix().first);
  device().masterVolume = 0.5f;
  Mix();
  EXPECT_NEAR(signal::Rms(Mix().first) / full, 0.5, 0.03);
  // A clip mastered with a gain of 4 at a volume of 0.25 sounds as loud as a plain one at full volume.
  device().masterVolume = 1.0f;
  // The first source has to be silent before the second is measured, or the levels of both would
  // add up. The second then plays at 4 x 0.25 = 1 times its samples, as the first did.
  plain.Stop();
  auto& loud = MakeSource(Sine(1.0f, 440.0f, 4.0f), "Music");
  loud.loop = true;
  loud.volume = 0.25f;
  loud.Play();
  Mix();
  EXPECT_NEAR(signal::Rms(Mix().first) / full, 1.0, 0.05);
}

TEST_F(MixedSound, SoundsCarryOnAcrossLosingAndRegainingTheOutput) {
  auto& source = MakeSource(Sine(2.0f));
  source.Play();
  Mix(0.5f);
  device().Close();
  EXPECT_EQ(device().Output(), engine::SoundOutput::None);
  // With no output the sound must go on by the engine's clock: 0.5 s mixed and 0.5 s unheard bring
  // it to about 1 s, where the reopened output has to pick it up.
  Advance(0.5f);
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_TRUE(device().OpenLoopback(kRate));
  EXPECT_GT(source.Time(), 0.8f);
  auto [left, right] = Mix(0.3f);
  EXPECT_GT(signal::Rms(left), 0.05);
  // About 0.7 s of the clip is left at this point. The clock and the mixer are both taken 1.2 s
  // further, and the last frame lets the source notice that its clip has ended.
  Advance(1.2f);
  device().RenderMix(static_cast<size_t>(1.2f * kRate));
  Step();
  EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
