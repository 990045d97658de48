/*
 * Checks how SaveManager fills its state from the "save" entry of the key-value store and writes
 * it back. Adding the component does the loading, so each test prepares the store first, then
 * calls Make and can look at the state without stepping a frame. The manager registers itself in
 * SaveManager::Instance, which outlasts a single Make and decides whether a later manager counts
 * as a second one.
 */
#include "core/settings/SaveManager.h"

#include "engine/system/KeyValueStore.h"
#include "engine/system/XmlRecord.h"
#include "platform/StartupFixture.h"

namespace borl {
namespace {

class SaveManagerTest : public test::StartupTest {
 protected:
  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }
  // The name matters only where a test has to find one manager among several.
  SaveManager& Make(const char* name = "SaveManager") { return engine::Object::Create(name).Add<SaveManager>(); }
};

TEST_F(SaveManagerTest, FirstStartWritesTheDefaultsAtOnce) {
  SaveManager& manager = Make();
  EXPECT_EQ(SaveManager::Instance.TryGet(), &manager);
  ASSERT_TRUE(Store().Has("save"));
  EXPECT_EQ(Store().GetString("save"), engine::WriteXml(PlayerSave{}));
  EXPECT_TRUE(Logged("Creating new save file"));
}

TEST_F(SaveManagerTest, LoadsTheStoredRecord) {
  PlayerSave stored;
  stored.fov = 100;
  stored.map = "N";
  // This has to come before Make, because the record is read while the component is being added.
  Store().SetString("save", engine::WriteXml(stored));
  SaveManager& manager = Make();
  EXPECT_EQ(manager.state.fov, 100);
  EXPECT_EQ(manager.state.map, "N");
  EXPECT_FALSE(Logged("Creating new save file"));
}

TEST_F(SaveManagerTest, KeyBindingsThatNameNoKeyFallBackToTheirDefaults) {
  PlayerSave stored;
  stored.jump = "NoSuchKey";
  // An empty name is treated like an unknown one, so map returns to M.
  stored.map = "";
  stored.sprint = "leftshift";  // names are read without regard to case, and kept in the key's own spelling
  stored.interact = "F";
  Store().SetString("save", engine::WriteXml(stored));
  SaveManager& manager = Make();
  EXPECT_EQ(manager.state.jump, "Space");
  EXPECT_EQ(manager.state.map, "M");
  EXPECT_EQ(manager.state.sprint, "LeftShift");
  EXPECT_EQ(manager.state.interact, "F");
}

TEST_F(SaveManagerTest, AnUnreadableRecordGivesTheDefaults) {
  // In turn: a value that is no number, text that is not XML, a different root element, and only
  // blanks.
  for (const char* text : {"<PlayerSave><fov>wide</fov></PlayerSave>", "not xml <", "<ItemData/>", "   "}) {
    Store().SetString("save", text);
    // Empties the slot so that the manager made next is not taken for a second one.
    SaveManager::Instance.Reset();
    SaveManager& manager = Make();
    EXPECT_EQ(manager.state.fov, 85) << text;
    // The unreadable text is also replaced in the store, not just ignored in memory.
    EXPECT_EQ(Store().GetString("save"), engine::WriteXml(PlayerSave{})) << text;
    manager.GetObject().DestroyImmediate();
  }
}

TEST_F(SaveManagerTest, ASecondManagerGoesAtTheEndOfTheFrameAndTheFirstStays) {
  SaveManager& first = Make();
  first.state.fov = 90;
  // Without this write the second manager would load the default 85 and not 90.
  first.Save();
  SaveManager& second = Make("SaveManager2");
  EXPECT_EQ(second.state.fov, 90) << "it loads before it goes";
  Step();
  EXPECT_EQ(runtime().Find("SaveManager2"), nullptr);
  EXPECT_EQ(SaveManager::Instance.TryGet(), &first);
}

TEST_F(SaveManagerTest, ResetRestoresTheDefaultsWithTheKeyBindings) {
  SaveManager& manager = Make();
  manager.state.forward = "UpArrow";
  manager.state.interact = "F";
  manager.state.fov = 60;
  manager.Save();
  manager.NewSave();
  EXPECT_EQ(manager.state.forward, "W");
  EXPECT_EQ(manager.state.interact, "E");
  // Reading the store again shows that NewSave writes the reset record as well as changing the
  // state.
  EXPECT_EQ(engine::ReadXml<PlayerSave>(Store().GetString("save"))->forward, "W");
}

}  // namespace
}  // namespace borl
