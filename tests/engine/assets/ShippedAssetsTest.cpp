// The content in assets/ loads, fits the scale of the game and gives the animator what the game asks of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/AssetPaths.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::assets::AssetLibrary;
namespace fs = std::filesystem;

/// Every file of one folder as the library names it: the path below the folder without ".json".
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  fs::path root = engine::assets::AssetPaths::Root() / folder;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // The walk also yields the subfolders themselves; the extension test drops them along with
    // files of other kinds.
    if (entry.path().extension() != ".json") continue;
    // For the folder "clips", clips/humanoid/Attack.json becomes "humanoid/Attack". Calling
    // replace_extension() without an argument removes the extension, and generic_string() gives
    // forward slashes on every platform.
    names.push_back(fs::relative(entry.path(), root).replace_extension().generic_string());
  }
  return names;
}

class ShippedAssets : public EngineTest {
 protected:
  AssetLibrary& library() { return AssetLibrary::Get(); }
};

TEST_F(ShippedAssets, EveryModelClipAndStateMachineLoads) {
  for (const auto& name : NamesIn("models")) EXPECT_NO_THROW(library().GetModel(name)) << name;
  for (const auto& name : NamesIn("clips")) EXPECT_NO_THROW(library().GetClip(name)) << name;
  for (const auto& name : NamesIn("animators")) EXPECT_NO_THROW(library().GetController(name)) << name;
  // A loop over an empty folder passes without loading anything, so this makes sure that there
  // were models to try.
  EXPECT_FALSE(NamesIn("models").empty());
}

TEST_F(ShippedAssets, EveryClipOfAStateMachineKeysOnlyBonesOfItsModel) {
  // A state machine drives the model of its name; a misspelt path would leave a bone standing still.
  int checked = 0;
  for (const auto& name : NamesIn("animators")) {
    auto models = NamesIn("models");
    // State machines without a model of the same name have no skeleton to compare with and are
    // passed over.
    if (std::find(models.begin(), models.end(), name) == models.end()) continue;
    auto model = library().GetModel(name);
    std::set<std::string> paths;
    // Tracks address a bone by its path, not its index, so the paths are gathered in a set for the
    // lookups below.
    for (size_t bone = 0; bone < model->Bones().size(); ++bone) paths.insert(model->BonePath(bone));
    for (const auto& clip : library().GetController(name)->Clips()) {
      for (const auto& track : clip->bones) EXPECT_TRUE(paths.count(track.path)) << clip->name << ": " << track.path;
      for (const auto& track : clip->switches) {
        EXPECT_TRUE(paths.count(track.path)) << clip->name << ": " << track.path;
      }
    }
    ++checked;
  }
  // Guards against a test that passes because the name match above skipped everything.
  EXPECT_GE(checked, 3);  // the humanoid, the player's body and its arms
}

TEST_F(ShippedAssets, SceneryIsStaticAndStandsOnTheGround) {
  // Sunk a little so that it sits on a slope without a gap, never floating.
  constexpr float kDeepestSink = 0.6f;
  // Heights are relative to the model's origin: the lowest point may lie between -0.6 and 0.05.
  constexpr float kHighestBase = 0.05f;
  for (const char* name : {"pine", "rock"}) {
    auto model = library().GetModel(name);
    EXPECT_TRUE(model->IsStatic()) << name;
    EXPECT_LE(model->MergedMesh()->boundsMin.y, kHighestBase) << name;
    EXPECT_GE(model->MergedMesh()->boundsMin.y, -kDeepestSink) << name;
  }
}

TEST_F(ShippedAssets, HumanoidIsPlayerSizedAroundItsOrigin) {
  constexpr float kHeight = 3.8f;
  // With the origin 2.0 above the feet and a height of 3.8, the lowest point is near -2.0 and the
  // top near 1.8.
  constexpr float kOriginAboveFeet = 2.0f;
  auto body = library().GetModel("humanoid");
  EXPECT_NEAR(body->MergedMesh()->boundsMin.y, -kOriginAboveFeet, 0.05f);
  EXPECT_NEAR(body->MergedMesh()->boundsMax.y - body->MergedMesh()->boundsMin.y, kHeight, 0.1f);
}

TEST_F(ShippedAssets, HumanoidStateMachineDrivesEveryBoneAndAnswersTheGame) {
  engine::Object& root = engine::Object::Create("Body");
  // The bones must hang below the root before the first step, because the log checks after it look
  // for paths that found no match.
  library().GetModel("humanoid")->Build(root);
  auto& animator = root.Add<engine::Animator>();
  animator.controller = library().GetController("humanoid");
  Step(1);
  EXPECT_FALSE(Logged("no bone")) << "a clip keys a bone the model does not have";
  EXPECT_FALSE(Logged("no child"));

  // What the third-person body sets each frame, and the use layer it plays attacks on.
  animator.SetFloat("Speed", 0.65f);
  animator.SetBool("Grounded", true);
  animator.SetFloat("FallSpeed", 0);
  animator.SetFloat("AnimationSpeed", 1.25f);
  Step(20);
  EXPECT_EQ(animator.CurrentClipName(0), "Walk");
  // No layer is passed: the clip has to turn up on layer 1 while layer 0 keeps walking.
  animator.Play("Attack");
  EXPECT_EQ(animator.CurrentClipName(1), "Attack");
  EXPECT_EQ(animator.CurrentClipName(0), "Walk");
  // AnimationSpeed is 1.25, so a clip of 1 s would be over after 0.8 s. The extra 0.3 s leaves
  // room for the change back to the empty state.
  Advance(animator.ClipLength("Attack") / 1.25f + 0.3f);
  EXPECT_EQ(animator.CurrentClipName(1), "");  // back to the empty use state

  animator.SetTrigger("Hit");
  Step(2);
  EXPECT_EQ(animator.CurrentStateName(0), "Flinch");
  // No parameter is touched here: the flinch has to end by itself, and the speed and ground values
  // set earlier lead back to Walk.
  Advance(1);
  EXPECT_EQ(animator.CurrentStateName(0), "Walk");

  // Eating and drawing a bow run on the use layer while the flags are up.
  animator.SetBool("Eating", true);
  Step(2);
  EXPECT_EQ(animator.CurrentClipName(1), "Eat");
  animator.SetBool("Eating", false);
  // Lets the layer leave Eat before the next flag goes up, so that the two actions do not overlap.
  Advance(0.3f);
  animator.SetBool("Charging", true);
  // Waits out the whole draw at the set speed plus a margin; with the flag still up, the layer
  // must then have moved on from Charge to ChargeHold.
  Advance(animator.ClipLength("Charge") / 1.25f + 0.2f);
  EXPECT_EQ(animator.CurrentClipName(1), "ChargeHold");
  animator.SetBool("Charging", false);
  Step(2);
  EXPECT_EQ(animator.CurrentStateName(1), "Idle");
}

TEST_F(ShippedAssets, HumanoidAttackWindsUpBeforeItsHitWindowOpens) {
  // Long enough to see it coming and step aside.
  constexpr float kDodgeableWindUp = 0.4f;
  auto attack = library().GetClip("humanoid/Attack");
  // An ASSERT, because the lines below index both events and must not run on a shorter list.
  ASSERT_EQ(attack->events.size(), 2u);
  EXPECT_EQ(attack->events[0].name, "UseWeaponHitbox");
  EXPECT_EQ(attack->events[1].name, "UnUseWeaponHitbox");
  EXPECT_GE(attack->events[0].time, kDodgeableWindUp);
  EXPECT_FALSE(attack->loop);
}

TEST(AssetPathsTest, TheEnvironmentNamesTheFolderAndMissingFilesAreNamed) {
  borl::test::TempDir dir;
  const char* before = std::getenv("BORL_ASSETS");
  // The value is copied because setenv may invalidate the pointer that getenv returned. Afterwards
  // `before` only tells whether the variable was set at all.
  std::string saved = before ? before : "";
  setenv("BORL_ASSETS", dir.path().c_str(), 1);
  // Compared in canonical form, since a temporary folder may be reached through a symbolic link.
  EXPECT_EQ(engine::assets::AssetPaths::Root(), fs::weakly_canonical(dir.path()));
  try {
    engine::assets::AssetPaths::Resolve("models/none.json");
    ADD_FAILURE();
  } catch (const engine::assets::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("none.json"), std::string::npos);
    EXPECT_EQ(e.Reason(), "file not found");
  }
  // The environment belongs to the whole process, so later tests need it as it was; a variable
  // that was not set is removed again, not left empty.
  if (before) {
    setenv("BORL_ASSETS", saved.c_str(), 1);
  } else {
    unsetenv("BORL_ASSETS");
  }
}

TEST(AssetPathsTest, WithoutTheEnvironmentTheFolderIsFoundBesideTheProgramFromAnyWorkingFolder) {
  const char* before = std::getenv("BORL_ASSETS");
  std::string saved = before ? before : "";
  fs::path cwd = fs::current_path();
  unsetenv("BORL_ASSETS");
  {
    borl::test::TempDir elsewhere;
    fs::current_path(elsewhere.path());
    fs::path root;
    // The assignment sits inside the macro so that the path is still available to the next check.
    EXPECT_NO_THROW(root = engine::assets::AssetPaths::Root());
    EXPECT_TRUE(fs::is_regular_file(root / "palette.json")) << root;
    // Moves back while `elsewhere` still exists, so that the process does not stand in a folder
    // that may vanish with it.
    fs::current_path(cwd);
  }
  // Needs no else branch: if the variable was not set before, it is already unset.
  if (before) setenv("BORL_ASSETS", saved.c_str(), 1);
}

TEST_F(ShippedAssets, AStateMachineNamingAMissingClipIsItsOwnFault) {
  borl::test::TempDir dir;
  fs::create_directories(dir.path() / "animators");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the library reads it.
  std::ofstream(dir.path() / "animators" / "broken.json")
      << R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "none/Idle"}]}]})";
  library().SetRoot(dir.path());
  try {
    library().GetController("broken");
    ADD_FAILURE();
  } catch (const engine::assets::AssetError& e) {
    // The error must point at the state machine that names the clip, with the key of the
    // reference; the missing clip shows up only in the reason.
    EXPECT_NE(e.File().find("broken.json"), std::string::npos);
    EXPECT_EQ(e.Key(), "layers[0].states[0].clip");
    EXPECT_NE(e.Reason().find("file not found"), std::string::npos);
  }
}

TEST_F(ShippedAssets, NamesThatClimbOutOfTheirFolderAreRefused) {
  // palette.json does exist one level up, so this must fail for the form of the name, not for a
  // missing file.
  EXPECT_THROW(library().GetModel("../palette"), std::invalid_argument);
  // Joining a folder with an absolute path discards the folder, so such a name has to be caught as
  // well.
  EXPECT_THROW(library().GetModel("/etc/passwd"), std::invalid_argument);
  // A well-formed name without a file is a different error: AssetError, not invalid_argument.
  EXPECT_THROW(library().GetModel("nothing"), engine::assets::AssetError);
}

}  // namespace
