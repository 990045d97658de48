/*
 * Pins down the XML text that PlayerSave is stored as, and what reading it back gives. The tests
 * go through engine::WriteXml and engine::ReadXml, so they exercise the record's member list
 * together with the general reader and writer. One takes a default record apart element by
 * element, one changes members and compares the record before and after a round trip, and one
 * reads a short hand-written record. No runtime or store is needed here, as text goes straight
 * from one call to the next.
 */
#include "core/settings/PlayerSave.h"

#include <gtest/gtest.h>

#include "engine/system/XmlDocument.h"
#include "engine/system/XmlRecord.h"

namespace borl {
namespace {

// The stored form: the element names in this order are what older and newer builds read.
TEST(PlayerSave, StoredFormHasOneElementPerMemberInOrder) {
  // A default record is written, so the values looked for further down are also the defaults of
  // the members.
  const std::string text = engine::WriteXml(PlayerSave{});
  engine::XmlDocument document = engine::XmlDocument::Parse(text);
  ASSERT_EQ(document.Root().Name(), "PlayerSave");
  std::vector<std::string> names;
  // Collects the names in document order. Comparing whole vectors makes the test fail on a moved,
  // renamed, missing or added element alike.
  for (auto e = document.Root().FirstChild(); e; e = e.NextSibling()) names.emplace_back(e.Name());
  // Names are compared with their exact case, so Sensitivity keeps its capital while the others
  // start in lower case. A new member of the record needs its name here, at the place where it is
  // written.
  const std::vector<std::string> expected{"cameraShake",
                                          "fov",
                                          "sensMultiplier",
                                          "invertedMouseHor",
                                          "invertedMouseVert",
                                          "grass",
                                          "tutorial",
                                          "forward",
                                          "backwards",
                                          "left",
                                          "right",
                                          "jump",
                                          "sprint",
                                          "interact",
                                          "inventory",
                                          "map",
                                          "leftClick",
                                          "rightClick",
                                          "shadowQuality",
                                          "shadowResolution",
                                          "shadowDistance",
                                          "shadowCascade",
                                          "textureQuality",
                                          "antiAliasing",
                                          "softParticles",
                                          "bloom",
                                          "motionBlur",
                                          "ambientOcclusion",
                                          "resolution",
                                          "refreshRate",
                                          "fullscreen",
                                          "fullscreenMode",
                                          "vSync",
                                          "fpsLimit",
                                          "xp",
                                          "money",
                                          "bossesBeatEasy",
                                          "bossesBeatNormal",
                                          "bossesBeatHard",
                                          "volume",
                                          "music",
                                          "Sensitivity"};
  EXPECT_EQ(names, expected);

  // These are searched for in the raw text, so they fix the layout too: nested elements are
  // indented by two spaces a level, and a whole number in a float member is written without a
  // decimal point, as in 1 for sensMultiplier.
  for (const char* fragment :
       {"<cameraShake>true</cameraShake>", "<fov>85</fov>", "<sensMultiplier>1</sensMultiplier>",
        "<forward>W</forward>", "<sprint>LeftShift</sprint>", "<inventory>Tab</inventory>",
        "<leftClick>Mouse0</leftClick>", "<rightClick>Mouse1</rightClick>",
        "<resolution>\n    <x>0</x>\n    <y>0</y>\n  </resolution>", "<refreshRate>144</refreshRate>",
        "<bossesBeatEasy>\n    <boolean>false</boolean>\n    <boolean>false</boolean>", "<volume>4</volume>",
        "<music>2</music>", "<Sensitivity>5</Sensitivity>"}) {
    EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\n" << text;
  }
  // Array entries are named after their element type, not after the member that holds them.
  EXPECT_EQ(document.Root().Child("bossesBeatHard").FirstChild().Name(), "boolean");
}

TEST(PlayerSave, RoundTripKeepsEveryChange) {
  PlayerSave s;
  s.fov = 70;
  s.sensMultiplier = 0.35f;
  s.jump = "F";
  s.resolution = {1920, 1080};
  // Index 19 needs an array of at least 20 entries.
  s.bossesBeatNormal[19] = true;
  s.music = 9;
  std::optional<PlayerSave> back = engine::ReadXml<PlayerSave>(engine::WriteXml(s));
  ASSERT_TRUE(back.has_value());
  // Equal texts cover the written members without an equality operator. A member that the writer
  // left out would go unnoticed, though, so two values are also read directly below.
  EXPECT_EQ(engine::WriteXml(*back), engine::WriteXml(s));
  EXPECT_TRUE(back->bossesBeatNormal[19]);
  EXPECT_EQ(back->resolution, glm::vec2(1920, 1080));
}

TEST(PlayerSave, AnOlderRecordKeepsTheDefaultsOfWhatItLacks) {
  // Elements are matched by name: fov and forward are taken, the unknown somethingRetired is
  // skipped without failing the read, and members with no element, such as backwards, keep the
  // value they were constructed with.
  std::optional<PlayerSave> s = engine::ReadXml<PlayerSave>(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<PlayerSave><fov>60</fov><forward>UpArrow</forward><somethingRetired>1</somethingRetired></PlayerSave>");
  ASSERT_TRUE(s.has_value());
  EXPECT_EQ(s->fov, 60);
  EXPECT_EQ(s->forward, "UpArrow");
  EXPECT_EQ(s->backwards, "S");
  EXPECT_EQ(s->volume, 4);
  EXPECT_TRUE(s->fullscreen);
}

}  // namespace
}  // namespace borl
