// The synthesiser: renders voices and whole sound recipes into samples. Everything is a pure function of its
// inputs and seed, so a recipe renders the same samples every time and on every machine of one build.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SynthVoice.h"

namespace engine::audio {

/// A small, portable random sequence: the same seed gives the same numbers everywhere.
class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  /// Uniform in [-1, 1).
  float Signed();
  /// Uniform in [0, 1).
  float Unit();
  /// A seed for a numbered part of something seeded, independent of its siblings.
  static uint64_t Derive(uint64_t seed, uint64_t part);

 private:
  uint64_t state_;
};

/// One note as a voice hears it.
struct NoteOn {
  float hz = 0.0f;        ///< the note's pitch; voices with their own `pitch` ignore it
  float gate = 0.0f;      ///< seconds held before the release begins
  float velocity = 1.0f;  ///< loudness factor
  uint64_t seed = 1;      ///< for noise
};

/// Seconds the envelope of `voice` is held in a sound that is not a note: through attack, decay and hold.
float SoundGate(const SynthVoice& voice);
/// Seconds from the voice's start until it is silent, when held `gate` seconds.
float VoiceLength(const SynthVoice& voice, float gate);
/// The envelope's level at `t` seconds into a note held `gate` seconds.
float EnvelopeLevel(const Envelope& envelope, float t, float gate);

/// Overwrites `out` with the voice's samples from its own start (its `start` offset is the caller's to apply),
/// mono, for as long as VoiceLength says. Panning is the caller's too.
void RenderVoice(const SynthVoice& voice, const NoteOn& note, float sampleRate, std::vector<float>& out);

/// Renders a recipe: mono samples in -1..1, effects applied, peak normalised.
std::vector<float> RenderSound(const SoundRecipe& recipe);
ClipPtr RenderSoundClip(const SoundRecipe& recipe);

}  // namespace engine::audio
