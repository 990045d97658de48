/*
 * Walks a score's form section by section, renders each note through the voices of its instrument
 * and adds the result to a bus exactly one loop long. PlaySections sets the time and level of the
 * notes, and PlayNote writes them into the dry mix and the room and echo sends. PlayEffects needs
 * the sends complete, so it runs after both. RenderMusic then measures the sum and has it scaled
 * and limited. Random draws follow the order of the walk, so an added note changes the timing and
 * noise of those after it.
 */
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/Dsp.h"
#include "engine/audio/Synth.h"

namespace engine::audio {

namespace {

constexpr float kPeakCeiling = 0.97f;
constexpr float kSilence = 0.001f;  // -60 dB
/// The right ear hears the tempo echo this much later than the left, which widens it.
constexpr float kEchoSpreadSeconds = 0.011f;

/// The mix and the effect sends, one loop long. They wrap round: whatever is written past the end lands at the
/// start, as it would be heard when the loop plays on.
struct Bus {
  explicit Bus(size_t frames) : left(frames, 0.0f), right(frames, 0.0f), room(frames, 0.0f), echo(frames, 0.0f) {}
  // Also takes positions before the start: with 100 frames, -5 becomes 95, because % keeps the
  // sign and the added n lifts it. The bus must not be empty, or this divides by zero.
  size_t Wrap(long long at) const {
    auto n = static_cast<long long>(left.size());
    return static_cast<size_t>(((at % n) + n) % n);
  }
  std::vector<float> left, right, room, echo;
};

void PlayNote(const MusicScore& score, const Instrument& instrument, const NoteOn& note, long long at, Bus& bus,
              std::vector<float>& scratch) {
  auto rate = static_cast<float>(score.sampleRate);
  for (size_t k = 0; k < instrument.voices.size(); ++k) {
    const SynthVoice& voice = instrument.voices[k];
    NoteOn own = note;
    // Each layered voice gets its own seed, otherwise two noise voices of one note would draw
    // identical samples.
    own.seed = SynthRandom::Derive(note.seed, k);
    RenderVoice(voice, own, rate, scratch);
    float pan = std::clamp(instrument.pan + voice.pan, -1.0f, 1.0f);
    // Equal-power panning: -1 gives an angle of 0 and the left side alone, while 0 gives a quarter
    // of pi and about 0.707 on both sides.
    float angle = (pan + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    float toLeft = std::cos(angle), toRight = std::sin(angle);
    size_t from = bus.Wrap(at + std::lround(voice.start * rate));
    auto mixInto = [&scratch, from](std::vector<float>& into, float share) {
      if (share <= 0) return;
      size_t t = from;
      for (float s : scratch) {
        into[t] += s * share;
        if (++t == into.size()) t = 0;
      }
    };
    mixInto(bus.left, toLeft);
    mixInto(bus.right, toRight);
    mixInto(bus.room, instrument.reverb);
    mixInto(bus.echo, instrument.echo);
  }
}

void PlaySections(const MusicScore& score, Bus& bus) {
  auto rate = static_cast<float>(score.sampleRate);
  float secondsPerBeat = score.SecondsPerBeat();
  SynthRandom timing(SynthRandom::Derive(score.seed, 0));
  uint64_t noteCount = 0;
  std::vector<float> scratch;
  float sectionStart = 0;  // beats
  for (int index : score.form) {
    const Section& section = score.sections[static_cast<size_t>(index)];
    auto sectionBeats = static_cast<float>(section.bars * score.beatsPerBar);
    for (const Part& part : section.parts) {
      const Pattern& pattern = score.patterns[static_cast<size_t>(part.pattern)];
      const Instrument& instrument = score.instruments[static_cast<size_t>(part.instrument)];
      // The repeats below step by this length, so zero would never reach the section's end.
      if (pattern.beats <= 0) continue;
      for (float repeat = 0; repeat < sectionBeats; repeat += pattern.beats) {
        for (const NoteEvent& event : pattern.events) {
          float beat = repeat + event.beat;
          // Cuts the last repeat at the section's end: a 4-beat pattern in a 6-beat section plays
          // its first 2 beats the second time. Breaking off here relies on the events being in
          // order of beat.
          if (beat >= sectionBeats) break;
          // One draw per event, so the notes of a chord shift together. The first may land before
          // zero, which Wrap takes to the loop's end.
          float seconds = (sectionStart + beat) * secondsPerBeat + instrument.humanize * timing.Signed();
          long long at = std::lround(seconds * rate);
          for (float n : event.notes) {
            NoteOn note;
            note.hz = n > 0 ? NoteHz(n + part.transpose) : 0.0f;
            note.gate = event.beats * secondsPerBeat * instrument.gate;
            note.velocity = event.velocity * part.gain * instrument.gain;
            // Counted from 1, since part 0 already seeds the timing draws.
            note.seed = SynthRandom::Derive(score.seed, ++noteCount);
            PlayNote(score, instrument, note, at, bus, scratch);
          }
        }
      }
    }
    sectionStart += sectionBeats;
  }
}

/// Runs the echo and the room over their sends from a little before the loop's end, which warms them up with
/// what the end leaves ringing, and then once round the loop, mixing that round in: exactly what is heard when
/// the loop plays on.
void PlayEffects(const MusicScore& score, Bus& bus) {
  auto rate = static_cast<float>(score.sampleRate);
  size_t frames = bus.left.size();
  float echoSeconds = score.echoBeats * score.SecondsPerBeat();
  Echo echoLeft(echoSeconds, score.echoFeedback, rate);
  Echo echoRight(echoSeconds + kEchoSpreadSeconds, score.echoFeedback, rate);
  Reverb room(score.roomSize, score.roomDamping, rate);
  // The echoes needed to fall to kSilence, times their spacing: a feedback of 0.5 takes about 10,
  // so echoes 0.4 s apart ring for about 4 s.
  float echoTail = score.echoFeedback > 0 ? echoSeconds * std::log(kSilence) / std::log(score.echoFeedback) : 0;
  auto warm = std::min(frames, static_cast<size_t>(std::max(room.Tail(), echoTail + echoSeconds) * rate));
  // The returned samples are dropped; what counts is the state left in the echoes and the room,
  // from which the next loop carries on.
  for (size_t i = frames - warm; i < frames; ++i) {
    echoLeft.Process(bus.echo[i]);
    echoRight.Process(bus.echo[i]);
    room.Process(bus.room[i]);
  }
  for (size_t i = 0; i < frames; ++i) {
    float el = echoLeft.Process(bus.echo[i]);
    float er = echoRight.Process(bus.echo[i]);
    auto [rl, rr] = room.Process(bus.room[i]);
    bus.left[i] += el + rl * score.reverbLevel;
    bus.right[i] += er + rr * score.reverbLevel;
  }
}

}  // namespace

float NoteHz(float note) {
  // Note 69 is 440 Hz and 12 steps double it: 81 gives 880 and 57 gives 220.
  return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

int MusicScore::Bars() const {
  int bars = 0;
  for (int index : form) bars += sections[static_cast<size_t>(index)].bars;
  return bars;
}

std::vector<float> RenderMusic(const MusicScore& score) {
  auto frames = static_cast<size_t>(std::lround(score.Seconds() * static_cast<float>(score.sampleRate)));
  // Wrap and the mean below would divide by zero.
  if (frames == 0) return {};
  Bus bus(frames);
  PlaySections(score, bus);
  PlayEffects(score, bus);

  std::vector<float> out(frames * 2);
  double power = 0;
  for (size_t i = 0; i < frames; ++i) {
    out[2 * i] = bus.left[i];
    out[2 * i + 1] = bus.right[i];
    power += static_cast<double>(bus.left[i]) * bus.left[i] + static_cast<double>(bus.right[i]) * bus.right[i];
  }
  auto rms = static_cast<float>(std::sqrt(power / static_cast<double>(out.size())));
  // Loudness is in decibels: a target of -20 means an RMS of 0.1, so a mix at 0.05 gets a gain of
  // 2. A silent mix keeps 1.
  float preGain = rms > 0 ? std::pow(10.0f, score.loudness / 20.0f) / rms : 1.0f;
  Limit(out, 2, preGain, kPeakCeiling, static_cast<float>(score.sampleRate), true);
  return out;
}

ClipPtr RenderMusicClip(const MusicScore& score) {
  return AudioClip::FromFloat(score.name, score.sampleRate, 2, RenderMusic(score), score.gain);
}

}  // namespace engine::audio
