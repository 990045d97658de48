// The description of one synthesiser voice: an oscillator with its pitch movement, an amplitude envelope, a
// chain of filters, distortion, gain and pan. A sound recipe layers several voices; a music instrument is a set
// of voices played at each note's pitch. Plain data: the recipe reader fills it, the synthesiser renders it.
#pragma once

#include <vector>

namespace engine::audio {

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { LowPass, HighPass, BandPass };

/// Attack, decay, sustain, release; times in seconds, sustain a level 0..1. The decay and release fall along a
/// power curve (1 is linear; larger falls faster at first, the way struck things ring out).
struct Envelope {
  float attack = 0.002f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.05f;
  float curve = 2.0f;
};

/// A resonant two-pole filter. The cut-off (or centre, for band pass) glides exponentially from `cutoff` to
/// `cutoffEnd` over `sweepTime` seconds from the voice's start when `cutoffEnd` is above 0.
struct Filter {
  FilterType type = FilterType::LowPass;
  float cutoff = 1000.0f;  ///< Hz
  float q = 0.7071f;
  float cutoffEnd = 0.0f;  ///< Hz; 0: no sweep
  float sweepTime = 0.0f;  ///< seconds
};

/// Phase modulation by a sine at `ratio` times the voice's frequency; the depth falls from `index` to nothing
/// with time constant `decay` seconds (0: it holds). Gives bells, wood and electric-piano tones.
struct Modulation {
  float ratio = 0.0f;  ///< 0: none
  float index = 0.0f;  ///< peak phase deviation, radians
  float decay = 0.0f;
};

/// A slow sine wobble: of pitch in semitones (vibrato) or of loudness as a share 0..1 (tremolo).
struct Wobble {
  float rate = 0.0f;   ///< Hz; 0: none
  float depth = 0.0f;  ///< semitones for vibrato, share of level for tremolo
};

struct SynthVoice {
  Wave wave = Wave::Sine;
  /// Hz. 0 means "the note's pitch": instruments leave it unset and play `ratio` times each note.
  float pitch = 0.0f;
  float ratio = 1.0f;
  float detune = 0.0f;  ///< cents
  /// The pitch glides exponentially to `sweepRatio` times its start over `sweepTime` seconds.
  float sweepRatio = 1.0f;
  float sweepTime = 0.0f;
  float duty = 0.5f;  ///< square wave: share of the period spent high
  Modulation fm;
  Wobble vibrato;
  Wobble tremolo;
  Envelope envelope;
  std::vector<Filter> filters;  ///< applied in order
  /// Soft clipping: 0 is clean; 1 and more drive a tanh curve harder. The level is kept about the same.
  float drive = 0.0f;
  float gain = 1.0f;
  float pan = 0.0f;    ///< -1 left .. 1 right, for stereo renders
  float start = 0.0f;  ///< seconds after the note or sound begins
  /// Seconds held at the sustain level before the release, for sounds that are not notes.
  float hold = 0.0f;
};

}  // namespace engine::audio
