// The key bindings and their prompt, the in-match panels' pause and keys, and the desktop controls that press
// the on-screen controls from keys.
#include <gtest/gtest.h>

#include "core/match/GameManager.h"
#include "core/settings/PlayerSave.h"
#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "player/bindings/InputManager.h"
#include "player/bindings/KeyListener.h"
#include "player/controls/DesktopControls.h"
#include "player/controls/TouchControls.h"
#include "player/input/PlayerOperation.h"
#include "player/panel/OtherInput.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using engine::KeyCode;

// Runs the bindings, the prompt and the panels from injected keys: a test injects a key, steps the
// frames that read it, then checks statics such as InputManager's bindings and PlayerOperation's
// values. Those statics outlive a test, so the fixture has to put them back.
class BindingsTest : public test::EngineTest {
 protected:
  // Loading a default PlayerSave rebinds every key a test changed, and the state goes back to
  // Loading, so the next test does not start inside a running match.
  void TearDown() override {
    InputManager::Load(PlayerSave());
    GameManager::state = GameManager::GameState::Loading;
    EngineTest::TearDown();
  }
  engine::Input& Keys() { return engine::Input::Get(); }
};

// Each name is resolved on its own: "K" is taken for the map, while the unknown name leaves jump
// at Space and is logged.
TEST_F(BindingsTest, FreshSettingsBindTheDefaultsAndABadNameKeepsOne) {
  PlayerSave save;
  save.jump = "NoSuchKey";
  save.map = "K";
  InputManager::Load(save);
  // Compared as plain ints, so a renumbered KeyCode fails here even if the right name is still
  // bound.
  EXPECT_EQ(static_cast<int>(InputManager::forward), 119);
  EXPECT_EQ(static_cast<int>(InputManager::rightClick), 324);
  EXPECT_EQ(InputManager::jump, KeyCode::Space);
  EXPECT_EQ(InputManager::map, KeyCode::K);
  EXPECT_TRUE(Logged("NoSuchKey"));
}

TEST_F(BindingsTest, ThePromptTakesTheLowestHeldKeyAndEscapeGoesBack) {
  auto& prompt = engine::Object::Create("Prompt");
  auto& overlay = prompt.AddChild("Overlay");
  // The listener sits on the parent, so hiding the overlay child does not switch off the component
  // that has to open it again.
  auto& listener = prompt.Add<KeyListener>();
  listener.overlay = overlay;
  auto& label = overlay.Add<engine::ui::Text>();
  listener.alertText = label;
  KeyCode taken = KeyCode::None;
  listener.ListenForKey([&](KeyCode key) { taken = key; }, "跳跃");
  EXPECT_TRUE(overlay.ActiveSelf());
  EXPECT_NE(label.text.find("\"跳跃\""), std::string::npos);
  // Shift goes down first and both are held within one frame, yet A is taken: the key's code
  // decides, not the order of pressing.
  Keys().InjectKey(KeyCode::LeftShift, true);
  Keys().InjectKey(KeyCode::A, true);
  Step();
  EXPECT_EQ(taken, KeyCode::A);
  EXPECT_FALSE(listener.Listening());
  EXPECT_FALSE(overlay.ActiveSelf());

  // Cleared so that a leftover A cannot pass for a new choice. Shift and A were never released, so
  // Escape must also close the prompt without either of them being taken.
  taken = KeyCode::None;
  listener.ListenForKey([&](KeyCode key) { taken = key; }, "跳跃");
  Keys().InjectKeyTap(KeyCode::Escape);
  Step();
  EXPECT_EQ(taken, KeyCode::None) << "Escape cannot be bound; it closes the prompt";
  EXPECT_FALSE(listener.Listening());
}

TEST_F(BindingsTest, EscapePausesAndResumesAOnePlayerMatch) {
  GameManager::state = GameManager::GameState::Playing;
  auto& root = engine::Object::Create("Panels");
  auto& pauseUi = root.AddChild("Pause");
  pauseUi.SetActive(false);
  auto& panels = root.Add<OtherInput>();
  panels.pauseUi = pauseUi;
  // One frame runs before the first tap, so the panels are already running when the key arrives.
  Step();
  Keys().InjectKeyTap(KeyCode::Escape);
  Step();
  EXPECT_TRUE(panels.PauseShown());
  EXPECT_EQ(engine::Time::Scale(), 0);
  EXPECT_TRUE(panels.OtherUiActive()) << "the pause panel holds the player's input";
  // This tap is read while the time scale is 0, so the panel's key handling has to keep running in
  // a paused match.
  Keys().InjectKeyTap(KeyCode::Escape);
  Step();
  EXPECT_FALSE(panels.PauseShown());
  EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(BindingsTest, TheBagOpensByItsButtonAndClosesByItsKeyOrEscape) {
  GameManager::state = GameManager::GameState::Playing;
  auto& root = engine::Object::Create("Panels");
  auto& bag = root.AddChild("Bag");
  bag.SetActive(false);
  root.AddChild("Pause").SetActive(false);
  auto& panels = root.Add<OtherInput>();
  panels.inventoryUi = bag;
  panels.pauseUi = *root.FindChild("Pause");
  // The bag key takes a detour: DesktopControls turns it into a press of the InputEquip control,
  // and the panels answer to that. Without either object the key would open nothing.
  root.Add<DesktopControls>();
  engine::Object::Create("Equip").Add<InputEquip>();
  Step();
  // The second pass relies on the first having closed the bag, as the same key opens and closes
  // it. With a bag left open, the opening tap would close it, and the assertion below stops the
  // test there.
  for (KeyCode closer : {InputManager::inventory, KeyCode::Escape}) {
    Keys().InjectKeyTap(InputManager::inventory);
    Step(2);
    ASSERT_TRUE(panels.inventoryOpen);
    EXPECT_TRUE(OtherInput::lockCamera);
    EXPECT_FALSE(panels.OtherUiActive()) << "with the bag's own view open the player still walks";
    Keys().InjectKeyTap(closer);
    Step(2);
    EXPECT_FALSE(panels.inventoryOpen) << engine::KeyName(closer);
    EXPECT_FALSE(panels.PauseShown()) << "the Escape that closes the bag does not pause too";
  }
}

TEST_F(BindingsTest, KeysPressTheOnScreenControls) {
  GameManager::state = GameManager::GameState::Playing;
  auto& stick = engine::Object::Create("Stick").Add<InputJoyStick>();
  (void)stick;
  engine::Object::Create("Look").Add<InputDrag>();
  // The jump key drives InputDash and the sprint key InputThrow, so the checks below read
  // IsDashPressed for a jump and IsThrowPressed for a sprint.
  engine::Object::Create("Jump").Add<InputDash>();
  engine::Object::Create("Sprint").Add<InputThrow>();
  engine::Object::Create("Controls").Add<DesktopControls>();
  Keys().InjectKey(KeyCode::W, true);
  Keys().InjectKey(KeyCode::A, true);
  Keys().InjectKey(KeyCode::LeftShift, true);
  Keys().InjectRelativeMotion({30, -4});
  Step();
  // W and A together give (-1, 1): left is negative x, forward is positive y, and the diagonal is
  // not scaled down to length 1.
  EXPECT_EQ(PlayerOperation::StickX(), -1);
  EXPECT_EQ(PlayerOperation::StickY(), 1);
  EXPECT_TRUE(PlayerOperation::IsThrowPressed());
  EXPECT_EQ(PlayerOperation::DragStickX(), 30);
  EXPECT_TRUE(Keys().CursorLocked()) << "playing with no panel open captures the cursor";
  Step();
  EXPECT_EQ(PlayerOperation::DragStickX(), 0) << "the mouse's delta is replaced every frame";
  Keys().InjectKey(KeyCode::LeftAlt, true);
  Step();
  EXPECT_FALSE(Keys().CursorLocked()) << "Left Alt frees it for the HUD";
  // Left Alt stays down from here on, so the releases and the tap also show that the keys work the
  // controls while the cursor is free.
  Keys().InjectKey(KeyCode::W, false);
  Keys().InjectKey(KeyCode::A, false);
  Keys().InjectKey(KeyCode::LeftShift, false);
  Keys().InjectKeyTap(KeyCode::Space);
  Step();
  EXPECT_EQ(PlayerOperation::StickY(), 0);
  EXPECT_FALSE(PlayerOperation::IsThrowPressed());
  EXPECT_TRUE(PlayerOperation::IsDashPressed()) << "a tapped jump key still jumps";
}

}  // namespace
}  // namespace borl
