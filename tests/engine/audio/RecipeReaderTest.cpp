/*
 * Feeds small JSON recipes to the sound and music parsers and checks either the error they throw
 * or the score they return. The rejected recipes sit in tables, and each row goes through one
 * shared check of the file, key and reason in the AssetError. Accepted music is compared number by
 * number, from note names through patterns to the length of the whole score. The last test goes
 * through SoundLibrary instead, loading a temporary folder twice: first with a good recipe, then
 * with a broken one beside it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetError.h"
#include "engine/audio/RecipeReader.h"
#include "engine/audio/SoundLibrary.h"
#include "support/EngineTest.h"

namespace {

using namespace engine::audio;
using engine::assets::AssetError;

// The pointers are borrowed, so the text behind them must outlive the check. The key has to match
// exactly, the reason only in part.
struct BadCase {
  const char* json;
  const char* key;
  const char* reason;  // a fragment of it
};

// Takes the parser as a callable so that sounds and music share the check. The callable must pass
// "bad.json" as the file name, which is compared below. An exception of another type is not caught
// here and fails the test.
template <class Parse>
void ExpectBad(const BadCase& c, Parse parse) {
  try {
    parse(c.json);
    ADD_FAILURE() << "accepted: " << c.json;
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), "bad.json") << c.json;
    EXPECT_EQ(e.Key(), c.key) << c.json;
    EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
    // The message is checked apart from the fields, since it is what a person reads: it must hold
    // the file, the key and the reason together.
    std::string what = e.what();
    for (const std::string& part : {std::string("bad.json"), std::string(c.key), std::string(c.reason)}) {
      EXPECT_NE(what.find(part), std::string::npos) << what;
    }
  }
}

TEST(RecipeReader, BadSoundsNameTheirFileKeyAndReason) {
  // Indices in keys count from zero, so voices[1].wave is the second voice. A missing "cutoff" is
  // named by its own key although it is absent, while a saw without a pitch is reported on the
  // voice as a whole, and a glide without "to" on the glide.
  const BadCase cases[] = {
      {R"({"voices": [{"wave": "sine", "pitch": 440}], "volume": 1})", "volume", "not a known key"},
      {R"({"voices": []})", "voices", "at least one voice"},
      {R"({"voices": [{"wave": "sine", "pitch": 440}, {"wave": "hum", "pitch": 3}]})", "voices[1].wave",
       "\"hum\" is not one of"},
      {R"({"voices": [{"wave": "saw"}]})", "voices[0]", "needs a \"pitch\""},
      {R"({"voices": [{"wave": "sine", "pitch": "H4"}]})", "voices[0].pitch", "not a note name"},
      {R"({"voices": [{"wave": "noise", "filter": {"type": "lowpass", "cutoff": 90000}}]})", "voices[0].filter.cutoff",
       "outside"},
      {R"({"voices": [{"wave": "noise", "filters": [{"type": "lowpass"}]}]})", "voices[0].filters[0].cutoff",
       "missing"},
      {R"({"voices": [{"wave": "noise", "envelope": {"sustain": 2}}]})", "voices[0].envelope.sustain", "outside"},
      {R"({"voices": [{"wave": "sine", "pitch": 440, "glide": 0.2}]})", "voices[0].glide", "needs \"to\""},
      {R"({"voices": [{"wave": "noise", "gain": "loud"}]})", "voices[0].gain", "must be a number"},
      {R"({"variants": 0, "voices": [{"wave": "noise"}]})", "variants", "outside"},
      {R"({"voices": [{"wave": "noise"}], "effects": [{"type": "delay"}]})", "effects[0].time", "missing"},
      {R"({"voices": [{"wave": "noise"}], "effects": [{"type": "reverb", "time": 1}]})", "effects[0].time",
       "not a known key"},
      {R"({"voices": [{"wave": "noise"}])", "", "not valid JSON"},
  };
  for (const auto& c : cases) ExpectBad(c, [](const char* json) { ParseSound(json, "bad.json", "bad"); });
}

TEST(RecipeReader, BadMusicNamesItsFileKeyAndReason) {
  // Wraps the given patterns and sections in an otherwise complete score, so that a case differs
  // from a valid one only in the part it passes. "keys" has a voice without a pitch and needs
  // notes from its pattern; "drum" does not. The form plays "a", so the sections must define it.
  auto score = [](const std::string& patterns, const std::string& sections) {
    return R"({"tempo": 100, "instruments": {"keys": {"voices": [{"wave": "sine"}]},
        "drum": {"voices": [{"wave": "noise"}, {"wave": "sine", "pitch": 60}]}},
        "patterns": {)" +
           patterns + R"(}, "sections": {)" + sections + R"(}, "form": ["a"]})";
  };
  // The section used by the cases whose fault lies in the pattern "tune".
  std::string good = R"("a": {"bars": 1, "parts": [{"instrument": "keys", "pattern": "tune"}]})";
  // Owns its text, unlike BadCase, because score() returns a temporary string that a bare pointer
  // would outlive.
  struct Case {
    std::string json;
    const char* key;
    const char* reason;
  };
  // Words and characters in the reasons count from one, unlike the indices in keys: Q4 is word 3,
  // and the dash in "x.x-" is character 4. In "C4:3 | E4:1 |" the first bar line comes after 3
  // beats, too early for a bar of 4.
  const Case cases[] = {
      {score(R"("tune": "C4:1 E4 Q4 C5")", good), "patterns.tune", "word 3 \"Q4\""},
      {score(R"("tune": "C4:1 E4:x")", good), "patterns.tune", "\"x\" is not a number"},
      {score(R"("tune": "C4:3 | E4:1 |")", good), "patterns.tune", "bar line at beat 3"},
      {score(R"("tune": {"steps": "x.x-"})", good), "patterns.tune.steps", "character 4"},
      {score(R"("tune": "C4:4")", R"("a": {"bars": 1, "parts": [{"instrument": "harp", "pattern": "tune"}]})"),
       "sections.a.parts[0].instrument", "\"harp\" is not defined"},
      {score(R"("hits": {"steps": "x..."})",
             R"("a": {"bars": 1, "parts": [{"instrument": "keys", "pattern": "hits"}]})"),
       "sections.a.parts[0]", "without a pitch"},
      {score(R"("tune": "C4:4")", R"("a": {"parts": []})"), "sections.a.bars", "missing"},
  };
  for (const auto& c : cases) {
    // c_str() stays valid during the call because the string lives in `cases`.
    ExpectBad(BadCase{c.json.c_str(), c.key, c.reason}, [](const char* json) { ParseMusic(json, "bad.json", "bad"); });
  }
  // A drum pattern is fine on an instrument whose voices all have their own pitch or are noise.
  EXPECT_NO_THROW(ParseMusic(score(R"("hits": {"steps": "x..."})",
                                   R"("a": {"bars": 1, "parts": [{"instrument": "drum", "pattern": "hits"}]})"),
                             "good.json", "good"));
}

TEST(RecipeReader, NotesAndPatterns) {
  // A number is 12 * (octave + 1) plus the semitones above C. A4 gives 60 + 9 = 69, Bb2 gives 36 +
  // 10 = 46 and C-1 gives 0.
  const std::pair<const char*, float> names[] = {{"C4", 60},  {"A4", 69}, {"F#3", 54},
                                                 {"Bb2", 46}, {"C-1", 0}, {"B9", 131}};
  for (auto [name, number] : names) EXPECT_EQ(ParseNoteName(name), number) << name;
  // Lower case, a missing octave and a second octave digit are refused, not read as the nearest
  // note.
  for (const char* bad : {"", "c4", "C", "C44", "E#", "Cb-"})
    EXPECT_THROW(ParseNoteName(bad), std::invalid_argument) << bad;

  auto s = ParseMusic(R"({"tempo": 120, "instruments": {"keys": {"voices": [{"wave": "sine"}]}},
      "patterns": {"tune": "C4+E4:2@0.5 r:1 G4 |", "beat": {"steps": "X.o. x...", "step": 0.5, "note": "C2"}},
      "sections": {"a": {"bars": 2, "parts": [{"instrument": "keys", "pattern": "tune"}]}}, "form": ["a", "a"]})",
                      "t.json", "t");
  // Looked up by name, so that the test does not depend on the order in which the parser stores
  // the patterns.
  const Pattern& tune = s.patterns[static_cast<size_t>(
      std::find_if(s.patterns.begin(), s.patterns.end(), [](auto& p) { return p.name == "tune"; }) -
      s.patterns.begin())];
  ASSERT_EQ(tune.events.size(), 2u);  // the rest is no event
  // The plus sign joins C4 and E4 into one event with two notes, which share the length 2 and the
  // velocity 0.5.
  EXPECT_EQ(tune.events[0].notes, (std::vector<float>{60, 64}));
  EXPECT_FLOAT_EQ(tune.events[0].velocity, 0.5f);
  EXPECT_FLOAT_EQ(tune.events[1].beat, 3.0f);  // beats carry over: the rest lasts 1, G4 starts at 3
  EXPECT_FLOAT_EQ(tune.events[1].beats, 1.0f);
  // The chord lasts 2 beats, the rest 1 and G4 1, which fills the bar that the closing bar line
  // ends.
  EXPECT_FLOAT_EQ(tune.beats, 4.0f);
  const Pattern& beat = s.patterns[0].name == "beat" ? s.patterns[0] : s.patterns[1];
  ASSERT_EQ(beat.events.size(), 3u);
  // Each character is half a beat, and the space does not count: in "X.o. x..." the hits fall on
  // steps 0, 2 and 4, that is on beats 0, 1 and 2. The eight steps make up the 4 beats checked
  // below.
  EXPECT_FLOAT_EQ(beat.events[1].beat, 1.0f);
  EXPECT_FLOAT_EQ(beat.events[1].velocity, 0.45f);
  // Steps carry no pitch of their own; the 36 is the pattern's "note", C2.
  EXPECT_EQ(beat.events[2].notes, std::vector<float>{36});
  EXPECT_FLOAT_EQ(beat.beats, 4.0f);
  EXPECT_FLOAT_EQ(s.Seconds(), 8.0f);  // twice two bars of four beats, at two beats a second
}

class SoundLibraryLoad : public borl::test::EngineTest {};

TEST_F(SoundLibraryLoad, ABadFileStopsTheLoadAndKeepsWhatWasThere) {
  borl::test::TempDir assets;
  std::filesystem::create_directories(assets.path() / "sounds");
  // The temporary stream closes the file when the call ends, so the text is on disk before the
  // next Load.
  auto write = [&](const char* name, const char* text) { std::ofstream(assets.path() / "sounds" / name) << text; };
  write("beep.json", R"({"voices": [{"wave": "sine", "pitch": 880, "envelope": {"decay": 0.05}}]})");
  auto& library = engine::SoundLibrary::Get();
  library.Load(assets.path());
  ASSERT_TRUE(library.HasSound("beep"));
  EXPECT_GT(library.Sound("beep")->Frames(), 0u);
  // An unknown name throws; callers do not get an empty clip back.
  EXPECT_THROW(library.Sound("boop"), std::out_of_range);

  // beep.json stays in the folder, so the second load meets a good recipe and a bad one together.
  write("broken.json", R"({"voices": [{"wave": "sine", "pitch": 880, "envelope": {"decay": -1}}]})");
  try {
    library.Load(assets.path());
    ADD_FAILURE() << "a bad recipe loaded";
  } catch (const AssetError& e) {
    EXPECT_NE(e.File().find("broken.json"), std::string::npos);
    EXPECT_EQ(e.Key(), "voices[0].envelope.decay");
  }
  // The sound from the first load survives the failed one, and nothing of the broken recipe is
  // registered.
  EXPECT_TRUE(library.HasSound("beep"));
  EXPECT_FALSE(library.HasSound("broken"));
}

}  // namespace
