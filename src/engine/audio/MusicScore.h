// A piece of music as data: instruments built from synthesiser voices, patterns of notes, sections that play
// patterns on instruments for a number of bars, and the form, the order of the sections. The sequencer renders
// it into one seamless loop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SynthVoice.h"

namespace engine::audio {

struct Instrument {
  std::string name;
  std::vector<SynthVoice> voices;
  float gain = 1.0f;
  float pan = 0.0f;     ///< -1 left .. 1 right, added to each voice's own pan
  float reverb = 0.0f;  ///< share sent to the room
  float echo = 0.0f;    ///< share sent to the tempo echo
  /// Share of each written note length that is held before the release: below 1 detaches notes.
  float gate = 1.0f;
  /// Seconds by which note starts wander at random, so that parts do not sound machine-stiff.
  float humanize = 0.0f;
};

/// One event of a pattern. `notes` are MIDI numbers (60 is middle C, 69 the 440 Hz A); a chord has several.
/// A hit of a pitched drum has one note of 0 and sounds at its voices' own pitch.
struct NoteEvent {
  float beat = 0.0f;
  float beats = 1.0f;
  std::vector<float> notes;
  float velocity = 1.0f;
};

struct Pattern {
  std::string name;
  float beats = 0.0f;  ///< its length; a pattern repeats to fill its section
  std::vector<NoteEvent> events;
};

struct Part {
  int instrument = 0;
  int pattern = 0;
  float transpose = 0.0f;  ///< semitones
  float gain = 1.0f;
};

struct Section {
  std::string name;
  int bars = 1;
  std::vector<Part> parts;
};

struct MusicScore {
  static constexpr int kDefaultSampleRate = 44100;

  std::string name;
  uint64_t seed = 1;
  int sampleRate = kDefaultSampleRate;
  float tempo = 100.0f;  ///< beats per minute
  int beatsPerBar = 4;
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<Section> sections;
  std::vector<int> form;  ///< section indices, in playing order
  float roomSize = 0.6f;
  float roomDamping = 0.5f;
  float reverbLevel = 1.0f;
  float echoBeats = 0.75f;
  float echoFeedback = 0.35f;
  /// The mix is scaled to this loudness (RMS, dB below full scale) and its peaks limited under full scale.
  float loudness = -14.0f;
  /// Playback gain carried by the clip.
  float gain = 1.0f;

  float SecondsPerBeat() const { return 60.0f / tempo; }
  int Bars() const;
  float Seconds() const { return static_cast<float>(Bars() * beatsPerBar) * SecondsPerBeat(); }
};

}  // namespace engine::audio
