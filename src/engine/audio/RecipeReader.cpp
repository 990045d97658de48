/*
 * Turns JSON text into sound variants or a music score, checking it on the way. ReadSound and
 * ReadMusic load a file and hand its text to ParseSound and ParseMusic, which wrap the parsed
 * document in a Node; the readers walk down from there, and a Node carries its key path so that a
 * fault can name its place. A sound is walked once per variant with a fresh SynthRandom, from
 * which ranged numbers are drawn in reading order. Music has no generator, so ranges are refused.
 * Sections hold indices into instruments and patterns, and the form into sections, so that order
 * of reading matters.
 */
#include "engine/audio/RecipeReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"

namespace engine::audio {

namespace {

using Json = nlohmann::json;

// Bounds that catch typing mistakes: nothing sensible lies outside them.
constexpr float kMinHz = 10.0f;
constexpr float kMaxHz = 20000.0f;
constexpr float kMaxSeconds = 60.0f;
constexpr float kMaxGain = 16.0f;
constexpr int kMaxVariants = 32;
constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 96000;
// Kept below 1 so that repeats die away: ten passes at 0.95 leave about 0.6 of the level.
constexpr float kMaxFeedback = 0.95f;
constexpr int kMaxBars = 512;
constexpr float kBarTolerance = 1e-3f;

/// A value of the document with its file and key, so that every complaint about it can say where it is.
/// Numbers may be written as [low, high]: each variant then draws its own value between them.
class Node {
 public:
  // Only references to the value and the file name are held, so the parsed document and that
  // string must outlive the Node and its children. `draw` may be null, which forbids ranges;
  // children inherit it.
  Node(const Json& value, const std::string& file, std::string key, SynthRandom* draw)
      : value_(value), file_(file), key_(std::move(key)), draw_(draw) {}

  [[noreturn]] void Fail(const std::string& reason) const { throw assets::AssetError(file_, key_, reason); }
  const std::string& Key() const { return key_; }
  const Json& Value() const { return value_; }
  bool IsString() const { return value_.is_string(); }
  bool IsObject() const { return value_.is_object(); }
  bool IsArray() const { return value_.is_array(); }

  // False, not a fault, for a value that is not an object, so the lookups with a fallback would
  // quietly use it; AllowOnly is what rejects such a value.
  bool Has(const char* name) const { return value_.is_object() && value_.contains(name); }
  Node operator[](const char* name) const {
    if (!value_.is_object()) Fail("must be an object");
    auto it = value_.find(name);
    // There is no child to wrap, so the parent's value fills the place; only the extended key
    // shows in the message.
    if (it == value_.end()) Child(name, value_).Fail("is missing");
    return Child(name, *it);
  }
  std::optional<Node> Find(const char* name) const {
    if (!Has(name)) return std::nullopt;
    return (*this)[name];
  }
  // Without this check a misspelt optional key would pass unnoticed and its fallback be used.
  void AllowOnly(std::initializer_list<const char*> allowed) const {
    if (!value_.is_object()) Fail("must be an object");
    for (auto it = value_.begin(); it != value_.end(); ++it) {
      bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return it.key() == a; });
      if (!known) Child(it.key(), *it).Fail("is not a known key");
    }
  }
  template <class Visit>
  void ForEachMember(Visit&& visit) const {
    if (!value_.is_object()) Fail("must be an object");
    for (auto it = value_.begin(); it != value_.end(); ++it) visit(it.key(), Child(it.key(), *it));
  }
  size_t Size() const {
    if (!value_.is_array()) Fail("must be a list");
    return value_.size();
  }
  // `i` must be below Size(): past the end, at() throws the JSON library's own exception, which
  // names neither file nor key.
  Node At(size_t i) const { return Node(value_.at(i), file_, key_ + "[" + std::to_string(i) + "]", draw_); }

  // Each call on a range draws again, so a key must be read once per variant: a second read would
  // give another value and shift all later draws. With [100, 300] a Unit of 0.25 gives 100 + 200 *
  // 0.25 = 150.
  float Number() const {
    if (value_.is_number()) return value_.get<float>();
    if (value_.is_array() && value_.size() == 2 && value_[0].is_number() && value_[1].is_number()) {
      if (draw_ == nullptr) Fail("cannot be a range here");
      float lo = value_[0].get<float>(), hi = value_[1].get<float>();
      return lo + (hi - lo) * draw_->Unit();
    }
    Fail("must be a number or a [low, high] range");
  }
  float NumberIn(float lo, float hi) const {
    float v = Number();
    // NaN compares false with both bounds, so the finiteness test has to come with them. For a
    // range it is the drawn value that is tested.
    if (!std::isfinite(v) || v < lo || v > hi) Fail(Bounds(v, lo, hi));
    return v;
  }
  // The fallback is for an absent key alone and is not checked against the bounds; a present value
  // of the wrong type still fails.
  float NumberIn(const char* name, float lo, float hi, float fallback) const {
    return Has(name) ? (*this)[name].NumberIn(lo, hi) : fallback;
  }
  int Int(const char* name, int lo, int hi, int fallback) const {
    if (!Has(name)) return fallback;
    Node n = (*this)[name];
    // 2.0 is refused as well, since the parser stores it as a floating-point number. Ranges fail
    // here too, so whole numbers cannot vary between variants.
    if (!n.value_.is_number_integer()) n.Fail("must be a whole number");
    // Compared as long long before narrowing: 4294967297 cast straight to a 32-bit int would
    // become 1 and pass.
    auto v = n.value_.get<long long>();
    if (v < lo || v > hi) n.Fail(Bounds(static_cast<float>(v), static_cast<float>(lo), static_cast<float>(hi)));
    return static_cast<int>(v);
  }
  std::string String() const {
    if (!value_.is_string()) Fail("must be a text");
    return value_.get<std::string>();
  }
  /// A text that must be one of `names`; returns its index.
  size_t Choice(std::initializer_list<const char*> names) const {
    // The list for the message grows as the names are tried, so by the time none has matched it
    // holds them all.
    std::string s = String();
    size_t i = 0;
    std::string listed;
    for (const char* n : names) {
      if (s == n) return i;
      listed += (i++ == 0 ? "" : ", ") + std::string(n);
    }
    Fail("\"" + s + "\" is not one of " + listed);
  }

 private:
  // Below "voices[2].filter" the name "cutoff" gives "voices[2].filter.cutoff"; at the root, whose
  // key is empty, the name stands alone without a leading dot.
  Node Child(const std::string& name, const Json& value) const {
    return Node(value, file_, key_.empty() ? name : key_ + "." + name, draw_);
  }
  static std::string Bounds(float v, float lo, float hi) {
    std::ostringstream out;
    out << v << " is outside " << lo << " to " << hi;
    return out.str();
  }

  const Json& value_;
  const std::string& file_;
  std::string key_;
  SynthRandom* draw_;
};

Json ParseJson(std::string_view text, const std::string& file) {
  try {
    // The empty key marks the document as a whole, since no Node exists yet to name a place in it.
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw assets::AssetError(file, "", std::string("not valid JSON: ") + e.what());
  }
}

// An empty file is not caught here: it comes back as an empty string, which ParseJson then
// rejects.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw assets::AssetError(path.string(), "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// A seed for a recipe that names none: its name's hash, so that no two recipes share their noise.
uint64_t NameSeed(const std::string& name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Without a "seed" the result hangs on the name, which is the file's stem when read from disk, so
// renaming such a file changes its noise and its drawn ranges.
uint64_t Seed(const Node& root, const std::string& name) {
  if (!root.Has("seed")) return NameSeed(name);
  Node n = root["seed"];
  // The parser stores whole numbers of 0 or more as unsigned, so this one test rejects negatives,
  // fractions and texts, and the full 64 bits stay usable.
  if (!n.Value().is_number_unsigned()) n.Fail("must be a whole number of 0 or more");
  return n.Value().get<uint64_t>();
}

/// A pitch in Hz written as a number or as a note name.
float Pitch(const Node& n) {
  // Note names cannot form a range: ["C4", "E4"] is no string, falls through to NumberIn and fails
  // there.
  if (n.IsString()) {
    try {
      float hz = NoteHz(ParseNoteName(n.String()));
      if (hz < kMinHz || hz > kMaxHz) n.Fail("note \"" + n.String() + "\" is outside the audible range");
      return hz;
    } catch (const std::invalid_argument& e) {
      n.Fail(e.what());
    }
  }
  return n.NumberIn(kMinHz, kMaxHz);
}

Filter ReadFilter(const Node& n) {
  n.AllowOnly({"type", "cutoff", "q", "to", "time"});
  Filter f;
  // The index of the matched name is cast straight to the enum, so this list must keep the order
  // of FilterType's values; swapping two names would silently swap the filters.
  f.type = static_cast<FilterType>(n["type"].Choice({"lowpass", "highpass", "bandpass"}));
  f.cutoff = n["cutoff"].NumberIn(kMinHz, kMaxHz);
  f.q = n.NumberIn("q", 0.1f, 30.0f, f.q);
  // "to" makes "time" mandatory, while "time" alone is refused rather than ignored, so a
  // half-written sweep cannot pass for a fixed filter.
  if (n.Has("to")) {
    f.cutoffEnd = n["to"].NumberIn(kMinHz, kMaxHz);
    f.sweepTime = n["time"].NumberIn(0.001f, kMaxSeconds);
  } else if (n.Has("time")) {
    n["time"].Fail("needs \"to\", the cut-off to sweep to");
  }
  return f;
}

Wobble ReadWobble(const Node& n, float maxDepth) {
  n.AllowOnly({"rate", "depth"});
  // Braces evaluate left to right, so the rate is drawn before the depth. With parentheses that
  // order would be open, and ranged values could differ between compilers.
  return Wobble{n["rate"].NumberIn(0.01f, 200.0f), n["depth"].NumberIn(0.0f, maxDepth)};
}

/// `needsPitch`: a sound's voice sounds at its own pitch; an instrument's may follow the notes instead.
SynthVoice ReadVoice(const Node& n, bool needsPitch) {
  n.AllowOnly({"wave", "pitch", "ratio", "detune", "to", "bend", "glide", "duty", "fm", "vibrato", "tremolo",
               "envelope", "filter", "filters", "drive", "gain", "pan", "start", "hold"});
  // The reads from here on fix the order of the draws. Moving one, or adding one before others,
  // changes the values that existing recipes with ranges get for the same seed.
  SynthVoice v;
  // As with filters, the names must stand in the order of the Wave enum.
  v.wave = static_cast<Wave>(n["wave"].Choice({"sine", "square", "saw", "triangle", "noise"}));
  if (n.Has("pitch")) {
    v.pitch = Pitch(n["pitch"]);
  } else if (needsPitch && v.wave != Wave::Noise) {
    // An instrument's voice may go without: its pitch then stays at the default, and CheckDrumPart
    // refuses it later if a pattern has hits without a note.
    n.Fail("needs a \"pitch\" (Hz or a note name such as \"A4\")");
  }
  v.ratio = n.NumberIn("ratio", 0.01f, 32.0f, v.ratio);
  v.detune = n.NumberIn("detune", -1200.0f, 1200.0f, v.detune);
  if (n.Has("to") && n.Has("bend")) n["bend"].Fail("cannot be given with \"to\"");
  if (n.Has("to")) {
    // The sweep is kept as a ratio, so "to" needs a starting pitch to divide by: from 440 to 880
    // Hz gives 2. A voice that follows the notes has none and must use "bend".
    if (v.pitch <= 0) n["to"].Fail("needs a \"pitch\" to glide from; use \"bend\" in semitones");
    v.sweepRatio = Pitch(n["to"]) / v.pitch;
  } else if (n.Has("bend")) {
    // Semitones to a ratio: 12 gives 2, an octave up, and -12 gives 0.5.
    v.sweepRatio = std::exp2(n["bend"].NumberIn(-96.0f, 96.0f) / 12.0f);
  }
  if (v.sweepRatio != 1.0f) {
    v.sweepTime = n["glide"].NumberIn(0.001f, kMaxSeconds);
  } else if (n.Has("glide")) {
    n["glide"].Fail("needs \"to\" or \"bend\"");
  }
  v.duty = n.NumberIn("duty", 0.01f, 0.99f, v.duty);
  if (auto fm = n.Find("fm")) {
    fm->AllowOnly({"ratio", "index", "decay"});
    v.fm.ratio = (*fm)["ratio"].NumberIn(0.01f, 32.0f);
    v.fm.index = (*fm)["index"].NumberIn(0.0f, 50.0f);
    v.fm.decay = fm->NumberIn("decay", 0.0f, kMaxSeconds, 0.0f);
  }
  if (auto w = n.Find("vibrato")) v.vibrato = ReadWobble(*w, 24.0f);
  // The depth limit differs by use: up to 24 for vibrato, but no more than 1 for tremolo.
  if (auto w = n.Find("tremolo")) v.tremolo = ReadWobble(*w, 1.0f);
  if (auto e = n.Find("envelope")) {
    e->AllowOnly({"attack", "decay", "sustain", "release", "curve"});
    v.envelope.attack = e->NumberIn("attack", 0.0f, kMaxSeconds, v.envelope.attack);
    v.envelope.decay = e->NumberIn("decay", 0.0f, kMaxSeconds, v.envelope.decay);
    v.envelope.sustain = e->NumberIn("sustain", 0.0f, 1.0f, v.envelope.sustain);
    v.envelope.release = e->NumberIn("release", 0.0f, kMaxSeconds, v.envelope.release);
    v.envelope.curve = e->NumberIn("curve", 0.1f, 10.0f, v.envelope.curve);
  }
  // Both keys fill the same vector, "filter" as a list of one, so giving both would leave their
  // order unclear.
  if (n.Has("filter") && n.Has("filters")) n["filters"].Fail("cannot be given with \"filter\"");
  if (auto f = n.Find("filter")) v.filters.push_back(ReadFilter(*f));
  if (auto fs = n.Find("filters")) {
    for (size_t i = 0; i < fs->Size(); ++i) v.filters.push_back(ReadFilter(fs->At(i)));
  }
  v.drive = n.NumberIn("drive", 0.0f, 50.0f, v.drive);
  v.gain = n.NumberIn("gain", 0.0f, kMaxGain, v.gain);
  v.pan = n.NumberIn("pan", -1.0f, 1.0f, v.pan);
  v.start = n.NumberIn("start", 0.0f, kMaxSeconds, v.start);
  v.hold = n.NumberIn("hold", 0.0f, kMaxSeconds, v.hold);
  return v;
}

std::vector<SynthVoice> ReadVoices(const Node& list, bool needsPitch) {
  if (list.Size() == 0) list.Fail("must list at least one voice");
  std::vector<SynthVoice> voices;
  for (size_t i = 0; i < list.Size(); ++i) voices.push_back(ReadVoice(list.At(i), needsPitch));
  return voices;
}

Effect ReadEffect(const Node& n) {
  Effect e;
  // The type is read before AllowOnly because it decides which keys are allowed: "room" on a delay
  // is a fault, not an ignored setting. The names follow the order of EffectKind.
  e.kind = static_cast<EffectKind>(n["type"].Choice({"delay", "reverb"}));
  if (e.kind == EffectKind::Delay) {
    n.AllowOnly({"type", "time", "feedback", "mix"});
    e.time = n["time"].NumberIn(0.001f, 5.0f);
    e.feedback = n.NumberIn("feedback", 0.0f, kMaxFeedback, e.feedback);
  } else {
    n.AllowOnly({"type", "room", "damping", "mix"});
    e.room = n.NumberIn("room", 0.0f, 1.0f, e.room);
    e.damping = n.NumberIn("damping", 0.0f, 1.0f, e.damping);
  }
  e.mix = n.NumberIn("mix", 0.0f, 1.0f, e.mix);
  return e;
}

SoundRecipe ReadSoundVariant(const Node& root, const std::string& name, uint64_t seed) {
  // Runs once per variant. Unknown keys are not looked for here, as ParseSound has already checked
  // the root, which is the same for all variants.
  SoundRecipe r;
  r.name = name;
  r.seed = seed;
  r.sampleRate = root.Int("sampleRate", kMinSampleRate, kMaxSampleRate, r.sampleRate);
  r.peak = root.NumberIn("peak", 0.0f, 1.0f, r.peak);
  r.length = root.NumberIn("length", 0.0f, kMaxSeconds, r.length);
  r.gain = root.NumberIn("gain", 0.0f, kMaxGain, r.gain);
  r.voices = ReadVoices(root["voices"], true);
  if (auto effects = root.Find("effects")) {
    for (size_t i = 0; i < effects->Size(); ++i) r.effects.push_back(ReadEffect(effects->At(i)));
  }
  return r;
}

// --- music ---

struct NoteReader {
  const Node& node;
  int beatsPerBar;

  /// "C4+E4+G4:2@0.8": notes (or "r" for a rest), then beats, then velocity; the beats carry over to the
  /// tokens after. "|" marks a bar line and must fall on one.
  Pattern Read(const std::string& text, const std::string& name) const {
    Pattern p;
    p.name = name;
    std::istringstream words(text);
    std::string token;
    float beat = 0, beats = 1;
    int index = 0;
    while (words >> token) {
      ++index;
      if (token == "|") {
        // With four beats to the bar, beat 8 is 2 bars and passes, while beat 6 is 1.5 and fails.
        // The mark takes no time and leaves the carried beats alone.
        float bars = beat / static_cast<float>(beatsPerBar);
        if (std::abs(bars - std::round(bars)) > kBarTolerance) {
          Fail(index, token, "bar line at beat " + Text(beat) + ", which is not on a bar");
        }
        continue;
      }
      NoteEvent e = Event(token, index, beats);
      // Only the length carries over: "C4:2 E4 r" gives three tokens of 2 beats, 6 in all.
      // Velocity starts from the event's default at each token.
      beats = e.beats;
      e.beat = beat;
      beat += e.beats;
      // A rest has moved the beat on but leaves no event.
      if (!e.notes.empty()) p.events.push_back(e);
    }
    p.beats = beat;
    if (p.beats <= 0) node.Fail("has no notes");
    return p;
  }

  NoteEvent Event(const std::string& token, int index, float beats) const {
    NoteEvent e;
    e.beats = beats;
    std::string pitches = token;
    if (auto at = pitches.find('@'); at != std::string::npos) {
      e.velocity = Number(pitches.substr(at + 1), index, token, 0.0f, 4.0f);
      pitches.resize(at);
    }
    if (auto colon = pitches.find(':'); colon != std::string::npos) {
      e.beats = Number(pitches.substr(colon + 1), index, token, 1.0f / 64.0f, 256.0f);
      pitches.resize(colon);
    }
    if (pitches == "r" || pitches == "-") return e;
    size_t from = 0;
    // `from` may equal the size, so that a trailing plus is not overlooked: "C4+" yields "C4" and
    // then an empty name, which ParseNoteName rejects. A token such as ":2" fails in the same way.
    while (from <= pitches.size()) {
      size_t plus = pitches.find('+', from);
      std::string one = pitches.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
      try {
        e.notes.push_back(ParseNoteName(one));
      } catch (const std::invalid_argument& err) {
        Fail(index, token, err.what());
      }
      if (plus == std::string::npos) break;
      from = plus + 1;
    }
    return e;
  }

  float Number(const std::string& s, int index, const std::string& token, float lo, float hi) const {
    size_t used = 0;
    float v = 0;
    try {
      v = std::stof(s, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // stof stops at the first character it cannot use, so "2x" reads 2 with one character used and
    // is caught by the length. An empty text has used and size both 0 and needs its own test.
    if (used != s.size() || s.empty()) Fail(index, token, "\"" + s + "\" is not a number");
    if (v < lo || v > hi) Fail(index, token, Text(v) + " is outside " + Text(lo) + " to " + Text(hi));
    return v;
  }

  [[noreturn]] void Fail(int index, const std::string& token, const std::string& reason) const {
    // The node adds file and key; the word's index counts from 1 and includes bar lines, so it can
    // be counted off in the text.
    node.Fail("word " + std::to_string(index) + " \"" + token + "\": " + reason);
  }
  static std::string Text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
  }
};

/// "X" a full hit, "x" a normal one, "o" a soft one, "." nothing; "|" a bar line that must fall on one.
Pattern ReadSteps(const Node& n, const std::string& name, int beatsPerBar) {
  Pattern p;
  p.name = name;
  float step = n.NumberIn("step", 1.0f / 64.0f, 16.0f, 0.25f);
  // Stays 0 when no note is given, which is the value CheckDrumPart looks for as a hit without a
  // pitch.
  float note = 0;
  if (n.Has("note")) {
    try {
      note = ParseNoteName(n["note"].String());
    } catch (const std::invalid_argument& e) {
      n["note"].Fail(e.what());
    }
  }
  std::string steps = n["steps"].String();
  float beat = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    char c = steps[i];
    if (c == ' ') continue;
    if (c == '|') {
      // Same rule as in NoteReader. Spaces and bar lines take no time, but they do count in the
      // character position reported.
      float bars = beat / static_cast<float>(beatsPerBar);
      if (std::abs(bars - std::round(bars)) > kBarTolerance) {
        n["steps"].Fail("bar line at character " + std::to_string(i + 1) + " is not on a bar");
      }
      continue;
    }
    float velocity = 0;
    switch (c) {
      case 'X':
        velocity = 1.0f;
        break;
      case 'x':
        velocity = 0.75f;
        break;
      case 'o':
        velocity = 0.45f;
        break;
      case '.':
        break;
      default:
        n["steps"].Fail(std::string("character ") + std::to_string(i + 1) + " '" + c + "' is none of X x o . |");
    }
    if (velocity > 0) p.events.push_back(NoteEvent{beat, step, {note}, velocity});
    // Each of the four step characters advances the beat, the silent "." included: "X..x" at the
    // default step of 0.25 has hits at 0 and 0.75 and lasts 1 beat.
    beat += step;
  }
  p.beats = beat;
  if (p.beats <= 0) n["steps"].Fail("has no steps");
  return p;
}

Pattern ReadPattern(const Node& n, const std::string& name, int beatsPerBar) {
  // A bare string is the short form, without room for "beats"; its length is the sum of its
  // tokens.
  if (n.IsString()) return NoteReader{n, beatsPerBar}.Read(n.String(), name);
  if (n.Has("steps")) {
    n.AllowOnly({"steps", "step", "note", "beats"});
    Pattern p = ReadSteps(n, name, beatsPerBar);
    // The written length is the lower bound, so "beats" can add silence at the end but not cut
    // hits off: steps that fill 3 beats may be stretched to 4, not reduced to 2.
    p.beats = n.NumberIn("beats", p.beats, 4096.0f, p.beats);
    return p;
  }
  n.AllowOnly({"notes", "beats"});
  Node notes = n["notes"];
  Pattern p = NoteReader{notes, beatsPerBar}.Read(notes.String(), name);
  p.beats = n.NumberIn("beats", p.beats, 4096.0f, p.beats);
  return p;
}

Instrument ReadInstrument(const Node& n, const std::string& name) {
  n.AllowOnly({"voices", "gain", "pan", "reverb", "echo", "gate", "humanize"});
  Instrument i;
  i.name = name;
  // Voices without a pitch are accepted here, because whether one is needed depends on the pattern
  // they are paired with in a section.
  i.voices = ReadVoices(n["voices"], false);
  i.gain = n.NumberIn("gain", 0.0f, kMaxGain, i.gain);
  i.pan = n.NumberIn("pan", -1.0f, 1.0f, i.pan);
  i.reverb = n.NumberIn("reverb", 0.0f, 4.0f, i.reverb);
  i.echo = n.NumberIn("echo", 0.0f, 4.0f, i.echo);
  i.gate = n.NumberIn("gate", 0.01f, 8.0f, i.gate);
  i.humanize = n.NumberIn("humanize", 0.0f, 0.1f, i.humanize);
  return i;
}

// The names come from the keys of a JSON object and so are unique in the list. The index returned
// holds only while the list keeps its order.
template <class T>
int IndexOf(const std::vector<T>& list, const Node& n) {
  std::string wanted = n.String();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].name == wanted) return static_cast<int>(i);
  }
  n.Fail("\"" + wanted + "\" is not defined");
}

/// A pattern of pitchless hits needs voices that have a pitch of their own, or noise.
void CheckDrumPart(const Node& n, const Instrument& instrument, const Pattern& pattern) {
  bool pitchless = std::any_of(pattern.events.begin(), pattern.events.end(), [](const NoteEvent& e) {
    // The exact comparison works because ReadSteps stores a literal 0, not a computed value.
    return std::find(e.notes.begin(), e.notes.end(), 0.0f) != e.notes.end();
  });
  if (!pitchless) return;
  // One voice without a pitch is enough to fail, even beside others that could sound.
  for (const auto& v : instrument.voices) {
    if (v.pitch <= 0 && v.wave != Wave::Noise) {
      n.Fail("pattern \"" + pattern.name + "\" has hits without a note, but instrument \"" + instrument.name +
             "\" has a voice without a pitch");
    }
  }
}

Section ReadSection(const Node& n, const std::string& name, const MusicScore& score) {
  n.AllowOnly({"bars", "parts"});
  Section s;
  s.name = name;
  s.bars = n.Int("bars", 1, kMaxBars, 0);
  // Int refuses anything below 1, so 0 can only be its fallback for an absent key; the lookup then
  // throws by itself.
  if (s.bars == 0) n["bars"].Fail("is missing");
  Node parts = n["parts"];
  for (size_t i = 0; i < parts.Size(); ++i) {
    Node p = parts.At(i);
    p.AllowOnly({"instrument", "pattern", "transpose", "gain"});
    Part part;
    // The score's instruments and patterns must be complete by now, since the index is resolved at
    // once and an unknown name is a fault.
    part.instrument = IndexOf(score.instruments, p["instrument"]);
    part.pattern = IndexOf(score.patterns, p["pattern"]);
    part.transpose = p.NumberIn("transpose", -48.0f, 48.0f, 0.0f);
    part.gain = p.NumberIn("gain", 0.0f, kMaxGain, 1.0f);
    // Checked for each pair, not each instrument: the same instrument may be fine with a pattern
    // of named notes and wrong for bare steps.
    CheckDrumPart(p, score.instruments[static_cast<size_t>(part.instrument)],
                  score.patterns[static_cast<size_t>(part.pattern)]);
    s.parts.push_back(part);
  }
  return s;
}

}  // namespace

float ParseNoteName(std::string_view name) {
  static const std::map<char, int> kSteps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
  auto bad = [&name]() { return std::invalid_argument("\"" + std::string(name) + "\" is not a note name"); };
  if (name.empty()) throw bad();
  // Case matters: only capitals name a step, which leaves a small "b" free to mean flat.
  auto step = kSteps.find(name[0]);
  if (step == kSteps.end()) throw bad();
  int semitone = step->second;
  size_t i = 1;
  if (i < name.size() && (name[i] == '#' || name[i] == 'b')) semitone += name[i++] == '#' ? 1 : -1;
  bool negative = i < name.size() && name[i] == '-';
  if (negative) ++i;
  // Exactly one octave digit must remain. "C10" has two and fails; for "C-" the length test fails
  // first, so name[i] is not read past the end.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') throw bad();
  int octave = (name[i] - '0') * (negative ? -1 : 1);
  // C4 is (4 + 1) * 12 + 0 = 60, Bb2 is 36 + 11 - 1 = 46 and Cb4 is 59, as accidentals may cross
  // the octave.
  return static_cast<float>((octave + 1) * 12 + semitone);
}

SoundDefinition ParseSound(std::string_view text, const std::string& file, const std::string& name) {
  Json json = ParseJson(text, file);
  // Has no generator: this root serves the key check, the seed and the variant count, which must
  // be the same for all variants.
  Node root(json, file, "", nullptr);
  root.AllowOnly({"seed", "variants", "sampleRate", "peak", "length", "gain", "voices", "effects"});
  uint64_t seed = Seed(root, name);
  int variants = root.Int("variants", 1, kMaxVariants, 1);
  SoundDefinition def;
  def.name = name;
  for (int k = 0; k < variants; ++k) {
    // A single variant keeps the recipe's seed as it is; several each get one derived from the
    // seed and their index, so going from one variant to two can change the first.
    uint64_t own = variants == 1 ? seed : SynthRandom::Derive(seed, static_cast<uint64_t>(k));
    // Ranges are drawn from a generator seeded apart from `own`, the seed that the recipe itself
    // carries. It lives for one turn of the loop, so no Node made with it may be kept.
    SynthRandom draw(SynthRandom::Derive(own, 0xD4A3u));
    def.variants.push_back(ReadSoundVariant(Node(json, file, "", &draw), name, own));
  }
  return def;
}

SoundDefinition ReadSound(const std::filesystem::path& file) {
  return ParseSound(ReadFile(file), file.string(), file.stem().string());
}

MusicScore ParseMusic(std::string_view text, const std::string& file, const std::string& name) {
  Json json = ParseJson(text, file);
  Node root(json, file, "", nullptr);
  root.AllowOnly({"seed", "sampleRate", "tempo", "beatsPerBar", "room", "echo", "loudness", "gain", "instruments",
                  "patterns", "sections", "form"});
  MusicScore s;
  s.name = name;
  s.seed = Seed(root, name);
  s.sampleRate = root.Int("sampleRate", kMinSampleRate, kMaxSampleRate, s.sampleRate);
  s.tempo = root["tempo"].NumberIn(30.0f, 300.0f);
  s.beatsPerBar = root.Int("beatsPerBar", 1, 16, s.beatsPerBar);
  if (auto room = root.Find("room")) {
    room->AllowOnly({"size", "damping", "level"});
    s.roomSize = room->NumberIn("size", 0.0f, 1.0f, s.roomSize);
    s.roomDamping = room->NumberIn("damping", 0.0f, 1.0f, s.roomDamping);
    s.reverbLevel = room->NumberIn("level", 0.0f, 4.0f, s.reverbLevel);
  }
  if (auto echo = root.Find("echo")) {
    echo->AllowOnly({"beats", "feedback"});
    s.echoBeats = echo->NumberIn("beats", 1.0f / 16.0f, 8.0f, s.echoBeats);
    s.echoFeedback = echo->NumberIn("feedback", 0.0f, kMaxFeedback, s.echoFeedback);
  }
  s.loudness = root.NumberIn("loudness", -40.0f, -3.0f, s.loudness);
  s.gain = root.NumberIn("gain", 0.0f, kMaxGain, s.gain);
  // The library's objects iterate in key order, not file order, so indices follow the sorted
  // names. Patterns need beatsPerBar for their bar lines, and sections look up both lists; hence
  // the order of these three calls.
  root["instruments"].ForEachMember(
      [&](const std::string& key, const Node& n) { s.instruments.push_back(ReadInstrument(n, key)); });
  root["patterns"].ForEachMember(
      [&](const std::string& key, const Node& n) { s.patterns.push_back(ReadPattern(n, key, s.beatsPerBar)); });
  root["sections"].ForEachMember(
      [&](const std::string& key, const Node& n) { s.sections.push_back(ReadSection(n, key, s)); });
  Node form = root["form"];
  if (form.Size() == 0) form.Fail("must list at least one section");
  // A section may appear repeatedly: with sections "a" and "b", the form ["a", "b", "a"] becomes
  // 0, 1, 0.
  for (size_t i = 0; i < form.Size(); ++i) s.form.push_back(IndexOf(s.sections, form.At(i)));
  return s;
}

MusicScore ReadMusic(const std::filesystem::path& file) {
  return ParseMusic(ReadFile(file), file.string(), file.stem().string());
}

}  // namespace engine::audio
