// The signal-processing pieces the synthesiser and the sequencer are built from: a resonant two-pole filter,
// an echo, a small room reverb and a look-ahead limiter. Sample-by-sample, deterministic, no allocation after
// construction.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/audio/SynthVoice.h"

namespace engine::audio {

/// The classic two-pole, two-zero filter with cookbook coefficients; transposed direct form II.
class Biquad {
 public:
  void Set(FilterType type, float cutoffHz, float q, float sampleRate);
  float Process(float x) {
    float y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  /// |H| at `hz`: for tests and for mapping a cut-off to a shelf gain.
  float Magnitude(float hz, float sampleRate) const;

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float z1_ = 0, z2_ = 0;
};

/// A feedback delay line: each echo comes `seconds` after the last, `feedback` times as loud.
class Echo {
 public:
  Echo(float seconds, float feedback, float sampleRate);
  /// Takes the dry input, returns the echoes alone.
  float Process(float x);

 private:
  std::vector<float> line_;
  size_t head_ = 0;
  float feedback_;
};

/// A room: parallel damped combs into series all-passes, a little apart for each ear.
class Reverb {
 public:
  Reverb(float room, float damping, float sampleRate);
  /// Takes a mono send, returns the wet left and right.
  std::pair<float, float> Process(float x);
  /// Seconds until the room's ring has fallen by 60 dB, roughly.
  float Tail() const { return tail_; }

 private:
  struct Comb {
    std::vector<float> line;
    size_t head = 0;
    float low = 0;  // the damping filter's state
  };
  struct AllPass {
    std::vector<float> line;
    size_t head = 0;
  };
  float Ring(struct Comb& c, float x) const {
    float out = c.line[c.head];
    c.low = out * (1.0f - damp_) + c.low * damp_;
    c.line[c.head] = x + c.low * feedback_;
    if (++c.head == c.line.size()) c.head = 0;
    return out;
  }
  static float Pass(AllPass& a, float x);

  std::vector<struct Comb> left_, right_;
  std::vector<AllPass> passLeft_, passRight_;
  float feedback_;
  float damp_;
  float tail_;
};

/// Scales `samples` (interleaved, `channels` wide) by `preGain` and keeps every peak at or under `ceiling`
/// with a look-ahead gain that falls before a peak arrives and recovers slowly after. With `circular` the
/// buffer is treated as a loop, so its end and start are limited alike and the seam stays clean.
void Limit(std::vector<float>& samples, int channels, float preGain, float ceiling, float sampleRate, bool circular);

}  // namespace engine::audio
