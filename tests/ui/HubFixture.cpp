/*
 * Builds a small UI tree whose screens write their calls into one shared list, so a test can check
 * the order across screens. Tests add their screens first and then call StartHub, which creates
 * the hub over them.
 */
#include "ui/HubFixture.h"

#include "content/screens/Icons.h"
#include "content/screens/LoadingScreen.h"
#include "content/screens/ToastScreen.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "online/room/ServerGameConfig.h"

namespace borl::test {

void RecordingMenu::Setup() {
  UIMenuBase::Setup();
  Note("Setup");
}

void RecordingMenu::Note(const std::string& what) {
  // Entries read "screen.call", such as "Shop.Setup"; a menu without a list records nothing.
  if (calls) calls->push_back(Name() + "." + what);
}

void HubTest::SetUp() {
  EngineTest::SetUp();
  ServerGameConfig::ins() = ServerGameConfig{};
  engine::Input::Get().SetScreenSize(engine::Vec2(1280, 720));
  // The hub's object stays inactive until StartHub, so that it collects every screen when it is created.
  root_ = &engine::Object::Create("UI");
  root_->SetActive(false);
  root_->Add<engine::ui::Canvas>();
  shakeRoot_ = &engine::ui::kit::Element(*root_, "Shake Root");
  engine::ui::RectTransform::Of(*shakeRoot_).Fill();
}

void HubTest::TearDown() {
  EngineTest::TearDown();
  // The config is one object for the whole process, so a test's changes would otherwise reach
  // later tests.
  ServerGameConfig::ins() = ServerGameConfig{};
}

RecordingMenu& HubTest::AddScreen(const std::string& name, UIMenuBase::MenuType type, bool active) {
  engine::Object& screen = engine::ui::kit::Element(*shakeRoot_, name);
  engine::ui::RectTransform::Of(screen).Fill();
  screen.SetActive(active);
  auto& menu = screen.Add<RecordingMenu>();
  menu.MenuID = type;
  menu.calls = &calls;
  return menu;
}

void HubTest::StartHub() {
  // Both screens must exist before the root wakes, or the hub would not collect them.
  content::BuildLoadingScreen(*shakeRoot_);
  toast_ = &content::BuildToastScreen(*shakeRoot_);
  UIManager& hub = root_->Add<UIManager>();
  hub.shakeRoot = &engine::ui::RectTransform::Of(*shakeRoot_);
  hub.heads = content::IconSet::Get().Heads();
  hub_ = &hub;
  // Waking the root comes last, when the hub's fields are already set.
  root_->SetActive(true);
  Step();
}

}  // namespace borl::test
