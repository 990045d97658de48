/*
 * Drives the menu through the UI driver and puts the static state that outlives a scene back to
 * its start on both sides of a test. SetUp registers the scenes but loads none, so LoadMenu has to
 * run before Press, Shows or MenuCanvas. A test that needs another configuration sets it between
 * SetUp and LoadMenu, since the reset in SetUp overwrites earlier values.
 */
#include "MenuSceneFixture.h"

#include "content/Scenes.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/input/Input.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "online/room/ServerGameConfig.h"
#include "platform/sdk/SDK.h"
#include "ui/menu/MenuUI.h"

namespace borl::test {

namespace {

// What a process keeps from one menu to the next, back at its start.
void ResetRunState() {
  MenuUI::isFirst = false;
  MenuUI::questionOffered = false;
  ServerGameConfig::ins() = ServerGameConfig{};
  ConfigDyncmicClient::ins = ConfigDyncmicClient{};
  SDK::SetMainMenuBare(false);
  SteamLobby::ownAccountId = 0;
  LocalClient::serverOwner = false;
  LocalClient::serverHost = 0;
}

}  // namespace

void MenuSceneTest::SetUp() {
  EngineTest::SetUp();
  ResetRunState();
  engine::Input::Get().SetScreenSize(engine::Vec2(1280, 720));
  RegisterScenes(runtime());
}

void MenuSceneTest::TearDown() {
  // The engine goes down before the reset, so anything its objects write to these statics while
  // being destroyed is wiped too.
  EngineTest::TearDown();
  ResetRunState();
}

void MenuSceneTest::LoadMenu() {
  runtime().LoadScene("Menu");
  Step(3);
}

void MenuSceneTest::Press(const std::string& textOrName) {
  engine::ui::Driver::Click(engine::ui::Driver::Find(textOrName));
  Step();
}

bool MenuSceneTest::Shows(const std::string& text) const {
  for (const auto& shown : engine::ui::Driver::VisibleTexts()) {
    if (shown.find(text) != std::string::npos) return true;
  }
  return false;
}

engine::ui::Canvas& MenuSceneTest::MenuCanvas() const {
  auto canvases = engine::ui::EventSystem::Get().Canvases();
  // Calling front() on an empty list is undefined, so a call made before the menu is loaded throws
  // instead.
  if (canvases.empty()) throw std::runtime_error("the menu has no canvas");
  return *canvases.front();
}

}  // namespace borl::test
