/*
 * Feeds broken clip and state machine JSON to the two readers and checks the AssetError each one
 * throws. Each case is one BadFile row: the test writes its text to a file in the fixture's
 * directory, picks ReadClip or ReadController by the row's flag, and compares the error's file,
 * key and reason with the row. A load that succeeds is a failure. Clips stands in for the clip
 * lookup that ReadController takes.
 */
#include "engine/assets/AnimationFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/AssetError.h"
#include "support/EngineTest.h"

namespace {

using engine::assets::AssetError;

struct BadFile {
  bool controller;  // else a clip
  const char* text;
  // Path to the offending value, compared in full: "bones.Arm.rotation[1][0]" is the time of the
  // second rotation key.
  const char* key;
  // Only a fragment of the message, looked up with find, so the wording around it may change.
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and shows the JSON when a case fails, rather
// than the bytes of the struct.
void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.text;
}

class BadAnimationFiles : public ::testing::TestWithParam<BadFile> {
 protected:
  borl::test::TempDir dir;
};

// A clip the state machines below may name.
std::shared_ptr<const engine::AnimationClip> Clips(const std::string& name) {
  // A null answer means that no such clip exists; the row naming "Jump" relies on it to reach the
  // "no clip" error.
  if (name != "Wave") return nullptr;
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = name;
  return clip;
}

TEST_P(BadAnimationFiles, StopTheLoadNamingFileKeyAndReason) {
  const BadFile& c = GetParam();
  auto file = dir.path() / "bad.json";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the reader opens the file.
  std::ofstream(file) << c.text;
  try {
    if (c.controller) {
      engine::assets::ReadController(file, Clips);
    } else {
      engine::assets::ReadClip(file);
    }
    FAIL() << "loaded: " << c.text;
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), file.string());
    EXPECT_EQ(e.Key(), c.key);
    EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
  }
}

// Some rows hold more than one fault and so pin the order of checking: the last has a bad
// parameter type and an empty layer list, and the parameter must be reported first.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAnimationFiles,
    ::testing::Values(
        BadFile{false, R"({"loop": true})", "length", "missing"},
        BadFile{false, R"({"length": 0})", "length", "above 0"},
        BadFile{false, R"({"length": 1, "bones": {"Arm": {"rotation": [[0.5, [0, 0, 0]], [0.2, [1, 0, 0]]]}}})",
                "bones.Arm.rotation[1][0]", "not later"},
        BadFile{false, R"({"length": 1, "bones": {"Arm": {"rotation": [[2, [0, 0, 0]]]}}})", "bones.Arm.rotation[0][0]",
                "must lie in"},
        BadFile{false, R"({"length": 1, "bones": {"Arm": {"turn": [[0, [0, 0, 0]]]}}})", "bones.Arm.turn",
                "unknown key"},
        BadFile{false, R"({"length": 1, "switches": {"Eyes": [[0, 1]]}})", "switches.Eyes[0][1]", "true or false"},
        BadFile{false, R"({"length": 1, "events": [{"time": 0.5, "name": "A"}, {"time": 0.2, "name": "B"}]})",
                "events[1].time", "time order"},
        BadFile{true, R"({"layers": []})", "layers", "needs a layer"},
        BadFile{
            true,
            R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Wave", "clip": "Wave"}], "entry": "Run"}]})",
            "layers[0].entry", "no state"},
        BadFile{true, R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Jump"}]}]})",
                "layers[0].states[0].clip", "no clip"},
        BadFile{
            true,
            R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Wave", "clip": "Wave"}], "transitions": [{"from": "Idle", "to": "Wave", "when": [["Go"]]}]}]})",
            "layers[0].transitions[0]", "no parameter"},
        BadFile{
            true,
            R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Wave", "clip": "Wave"}], "transitions": [{"from": "Idle", "to": "Wave", "when": [["Go", ">", 1]]}]}]})",
            "layers[0].transitions[0]", "cannot be tested"},
        BadFile{
            true,
            R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Wave", "clip": "Wave"}], "transitions": [{"from": "Idle", "to": "Wave", "when": [["Go", ">"]]}]}]})",
            "layers[0].transitions[0].when[0]", "expected"},
        BadFile{true, R"({"parameters": [{"name": "Go", "type": "int"}], "layers": []})", "parameters[0].type",
                "expected"}));

}  // namespace
