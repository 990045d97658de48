/*
 * Renders synthesiser voices and whole sound effects into float samples. RenderVoice makes one
 * voice from oscillator, filters, drive and envelope. RenderSound adds a recipe's voices at their
 * start times, runs the effects over the sum one after another, fades the end and scales the peak.
 * Slowly changing values are worked out per control block, the waveform per sample. Randomness
 * comes from generators seeded by the recipe or the note, with none shared, so the same input
 * repeats the same noise on whichever thread it is rendered.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/Dsp.h"

namespace engine::audio {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
/// Envelope, wobbles and filter sweeps are worked out once per block of this many samples and eased between.
constexpr size_t kControlBlock = 16;
/// Effect tails longer than this are cut: nothing in a sound effect rings for longer.
constexpr float kMaxTail = 4.0f;
/// The last samples of a sound fade to zero so that a cut tail never clicks.
constexpr float kEndFadeSeconds = 0.004f;
constexpr float kSilence = 0.001f;  // -60 dB

/// One period of a sine, for the oscillators; linear interpolation between entries is exact to about 1e-6.
constexpr size_t kSineTableSize = 2048;
// Built on first use; a static local is initialised once even when two threads arrive together.
// The extra entry lets SineAt read i + 1 at the last index.
const std::array<float, kSineTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> t{};
    for (size_t i = 0; i <= kSineTableSize; ++i) {
      t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / kSineTableSize));
    }
    return t;
  }();
  return table;
}

/// sin(2 pi phase) for a phase in [0, 1).
float SineAt(float phase) {
  const auto& table = SineTable();
  float x = phase * static_cast<float>(kSineTableSize);
  auto i = static_cast<size_t>(x);
  // Wrap can round a tiny negative phase up to exactly 1.0. The index then stays at 2047 with f =
  // 1, which reads the last entry and not past it.
  if (i >= kSineTableSize) i = kSineTableSize - 1;
  float f = x - static_cast<float>(i);
  return table[i] + (table[i + 1] - table[i]) * f;
}

float Wrap(float phase) {
  return phase - std::floor(phase);
}

/// The band-limiting correction for a step at phase 0, so saw and square do not alias into whistles.
float PolyBlep(float t, float dt) {
  // Both arguments are in periods, so just the samples on either side of the step change: with dt
  // = 0.1, t = 0.05 gives -0.25 and t = 0.95 gives 0.25.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

float Oscillator(Wave wave, float phase, float dt, float duty, SynthRandom& random) {
  switch (wave) {
    case Wave::Sine:
      return SineAt(phase);
    case Wave::Saw:
      return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    case Wave::Square: {
      float s = phase < duty ? 1.0f : -1.0f;
      // The square steps up at phase 0 and down at duty, so one correction is added and one
      // subtracted; the second phase is shifted to be 0 at duty.
      return s + PolyBlep(phase, dt) - PolyBlep(Wrap(phase + 1.0f - duty), dt);
    }
    case Wave::Triangle:
      return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Wave::Noise:
      return random.Signed();
  }
  return 0.0f;
}

/// The cut-off of a filter `t` seconds into the voice.
float CutoffAt(const Filter& f, float t) {
  if (f.cutoffEnd <= 0 || f.sweepTime <= 0) return f.cutoff;
  float x = std::min(t / f.sweepTime, 1.0f);
  // Equal ratios in equal times: from 200 to 3200 Hz, halfway through is 800 Hz. After sweepTime
  // it stays at cutoffEnd.
  return f.cutoff * std::pow(f.cutoffEnd / f.cutoff, x);
}

float EffectTail(const Effect& e, float sampleRate) {
  switch (e.kind) {
    case EffectKind::Delay:
      if (e.feedback <= 0) return e.time;
      // One echo plus as many as it takes to fall to kSilence: 0.25 s at a feedback of 0.5 makes
      // about 2.7 s. The cap of 0.95 keeps the logarithm below zero.
      return std::min(kMaxTail, e.time * (1.0f + std::log(kSilence) / std::log(std::min(e.feedback, 0.95f))));
    case EffectKind::Reverb:
      return std::min(kMaxTail, Reverb(e.room, e.damping, sampleRate).Tail());
  }
  return 0.0f;
}

void ApplyEffect(const Effect& e, float sampleRate, std::vector<float>& samples) {
  float dry = 1.0f - e.mix;
  if (e.kind == EffectKind::Delay) {
    Echo echo(e.time, e.feedback, sampleRate);
    for (float& s : samples) s = dry * s + e.mix * echo.Process(s);
  } else {
    Reverb room(e.room, e.damping, sampleRate);
    for (float& s : samples) {
      auto [l, r] = room.Process(s);
      // Both sides of the room are summed, as a sound effect has one channel.
      s = dry * s + e.mix * (l + r);
    }
  }
}

}  // namespace

uint64_t SynthRandom::Next() {
  // splitmix64: every seed, zero included, gives a full-period, well-mixed sequence.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float SynthRandom::Unit() {
  // 24 bits fit a float exactly, so the result stays below 1; more bits could round up to it.
  return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
}
float SynthRandom::Signed() {
  return 2.0f * Unit() - 1.0f;
}

uint64_t SynthRandom::Derive(uint64_t seed, uint64_t part) {
  // The + 1 keeps part 0 from leaving the seed unchanged.
  SynthRandom r(seed ^ ((part + 1) * 0xD1B54A32D192ED03ull));
  return r.Next();
}

float SoundGate(const SynthVoice& v) {
  return v.envelope.attack + v.envelope.decay + v.hold;
}

float VoiceLength(const SynthVoice& v, float gate) {
  return std::max(gate, 0.0f) + v.envelope.release;
}

float EnvelopeLevel(const Envelope& e, float t, float gate) {
  auto held = [&e](float u) {
    if (u < 0) return 0.0f;
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.decay) return e.sustain + (1.0f - e.sustain) * std::pow(1.0f - u / e.decay, e.curve);
    return e.sustain;
  };
  if (t < gate) return held(t);
  float r = t - gate;
  if (r >= e.release) return 0.0f;
  // The release starts from the level reached at the gate, not from sustain: with an attack of 0.1
  // s and a gate of 0.05 s it falls from 0.5, without a jump.
  return held(gate) * std::pow(1.0f - r / e.release, e.curve);
}

void RenderVoice(const SynthVoice& v, const NoteOn& note, float sampleRate, std::vector<float>& out) {
  auto frames = static_cast<size_t>(std::ceil(VoiceLength(v, note.gate) * sampleRate));
  out.assign(frames, 0.0f);
  SynthRandom random(note.seed);
  float base = v.pitch > 0 ? v.pitch : note.hz * v.ratio;
  float freq = base * std::exp2(v.detune / 1200.0f);
  float sweepStep = 1.0f;
  size_t sweepFrames = 0;
  if (v.sweepTime > 0 && v.sweepRatio > 0 && v.sweepRatio != 1.0f) {
    sweepFrames = static_cast<size_t>(v.sweepTime * sampleRate);
    // The factor per sample whose product over the sweep is sweepRatio: 0.5 over 1000 samples
    // makes about 0.99931.
    sweepStep = std::exp(std::log(v.sweepRatio) / std::max<float>(1.0f, static_cast<float>(sweepFrames)));
  }
  float fmDecay = v.fm.decay > 0 ? std::exp(-1.0f / (v.fm.decay * sampleRate)) : 1.0f;
  float fmIndex = v.fm.index;
  std::vector<Biquad> filters(v.filters.size());
  bool sweeping = false;
  for (size_t k = 0; k < filters.size(); ++k) {
    const Filter& f = v.filters[k];
    filters[k].Set(f.type, f.cutoff, f.q, sampleRate);
    sweeping = sweeping || (f.cutoffEnd > 0 && f.sweepTime > 0);
  }
  float driveK = 1.0f + v.drive;
  // Scales tanh so that an input of 1 still comes out as 1: a drive of 1 gives 1 / tanh(2), about
  // 1.037.
  float driveNorm = v.drive > 0 ? 1.0f / std::tanh(driveK) : 1.0f;
  float level = v.gain * note.velocity;

  // Loudness (envelope times tremolo) and the vibrato's pitch factor at a moment of the voice; both are eased
  // in a straight line across each control block.
  auto loudness = [&v, &note](float t) {
    float trem = 1.0f;
    if (v.tremolo.rate > 0) trem = 1.0f - v.tremolo.depth * (0.5f + 0.5f * SineAt(Wrap(v.tremolo.rate * t)));
    return EnvelopeLevel(v.envelope, t, note.gate) * trem;
  };
  auto wobble = [&v](float t) {
    if (v.vibrato.rate <= 0) return 1.0f;
    return std::exp2(v.vibrato.depth / 12.0f * SineAt(Wrap(v.vibrato.rate * t)));
  };

  float phase = 0, modPhase = 0;
  float ampNow = loudness(0.0f), wobbleNow = wobble(0.0f);
  for (size_t block = 0; block < frames; block += kControlBlock) {
    size_t end = std::min(frames, block + kControlBlock);
    float t0 = static_cast<float>(block) / sampleRate;
    float t1 = static_cast<float>(end) / sampleRate;
    float ampNext = loudness(t1), wobbleNext = wobble(t1);
    if (sweeping) {
      for (size_t k = 0; k < filters.size(); ++k) {
        const Filter& f = v.filters[k];
        if (f.cutoffEnd > 0 && f.sweepTime > 0) filters[k].Set(f.type, CutoffAt(f, t0), f.q, sampleRate);
      }
    }
    // The last block can be shorter: 40 frames make blocks of 16, 16 and 8, and the slope must fit
    // the real length.
    auto span = static_cast<float>(end - block);
    float ampStep = (ampNext - ampNow) / span, wobbleStep = (wobbleNext - wobbleNow) / span;
    for (size_t i = block; i < end; ++i) {
      float f = freq * wobbleNow;
      if (i < sweepFrames) freq *= sweepStep;
      float dt = f / sampleRate;
      float p = phase;
      if (v.fm.ratio > 0) {
        // Shifts the phase that is read, not the one that is kept, so the modulation doesn't pile
        // up in the carrier's phase.
        p = Wrap(phase + fmIndex * SineAt(modPhase) / kTwoPi);
        modPhase = Wrap(modPhase + dt * v.fm.ratio);
        fmIndex *= fmDecay;
      }
      float s = Oscillator(v.wave, p, dt, v.duty, random);
      phase = Wrap(phase + dt);
      for (auto& filter : filters) s = filter.Process(s);
      if (v.drive > 0) s = std::tanh(driveK * s) * driveNorm;
      // The envelope comes after filters and drive, so a fading note keeps its amount of
      // distortion.
      out[i] = s * ampNow * level;
      ampNow += ampStep;
      wobbleNow += wobbleStep;
    }
    // Taking the computed value drops the rounding errors of the summed steps.
    ampNow = ampNext;
    wobbleNow = wobbleNext;
  }
}

std::vector<float> RenderSound(const SoundRecipe& recipe) {
  auto rate = static_cast<float>(recipe.sampleRate);
  float end = 0;
  for (const auto& v : recipe.voices) end = std::max(end, v.start + VoiceLength(v, SoundGate(v)));
  float tail = 0;
  // Added up because the effects run in series, each ringing on after the one before.
  for (const auto& e : recipe.effects) tail += EffectTail(e, rate);
  float length = recipe.length > 0 ? recipe.length : end + tail;
  std::vector<float> mix(static_cast<size_t>(std::ceil(length * rate)), 0.0f);

  std::vector<float> voice;
  for (size_t k = 0; k < recipe.voices.size(); ++k) {
    const SynthVoice& v = recipe.voices[k];
    // No note is played here: hz is 0, so a voice's pitch has to come from its own setting.
    RenderVoice(v, NoteOn{0.0f, SoundGate(v), 1.0f, SynthRandom::Derive(recipe.seed, k)}, rate, voice);
    auto at = static_cast<size_t>(std::lround(v.start * rate));
    // A fixed recipe length can end before a voice does; the rest is dropped.
    for (size_t i = 0; i < voice.size() && at + i < mix.size(); ++i) mix[at + i] += voice[i];
  }
  for (const auto& e : recipe.effects) ApplyEffect(e, rate, mix);

  auto fade = std::min(mix.size(), static_cast<size_t>(kEndFadeSeconds * rate));
  // The last sample is multiplied by 0; at 44100 Hz the fade covers 176 samples. It runs before
  // the peak is measured, so that the scaling goes by the samples as they are returned.
  for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  if (recipe.peak > 0) {
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::abs(s));
    if (peak > 0) {
      float scale = recipe.peak / peak;
      for (float& s : mix) s *= scale;
    }
  }
  return mix;
}

ClipPtr RenderSoundClip(const SoundRecipe& recipe) {
  return AudioClip::FromFloat(recipe.name, recipe.sampleRate, 1, RenderSound(recipe), recipe.gain);
}

}  // namespace engine::audio
