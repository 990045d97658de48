// A sound effect as data: layered synthesiser voices, then effects over their sum, normalised to a peak. One
// recipe file may ask for several variants (footsteps, hits); each variant is a complete recipe whose ranged
// numbers were drawn from the file's seed, so every variant always renders the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SynthVoice.h"

namespace engine::audio {

enum class EffectKind { Delay, Reverb };

/// An effect over a whole sound. Delay: echoes `time` seconds apart, each `feedback` times the last. Reverb: a
/// room of `room` size 0..1 whose walls absorb highs by `damping` 0..1. `mix` is the wet share 0..1.
struct Effect {
  EffectKind kind = EffectKind::Reverb;
  float time = 0.25f;
  float feedback = 0.3f;
  float room = 0.5f;
  float damping = 0.5f;
  float mix = 0.25f;
};

struct SoundRecipe {
  static constexpr int kDefaultSampleRate = 44100;
  static constexpr float kDefaultPeak = 0.9f;

  std::string name;
  uint64_t seed = 1;
  int sampleRate = kDefaultSampleRate;
  std::vector<SynthVoice> voices;
  std::vector<Effect> effects;
  /// The rendered peak is scaled to this; 0 keeps the level as rendered.
  float peak = kDefaultPeak;
  /// Seconds; 0 lasts until the last voice and effect tail have died away.
  float length = 0.0f;
  /// Playback gain carried by the clip.
  float gain = 1.0f;
};

}  // namespace engine::audio
