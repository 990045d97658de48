#include "content/scenes/menu/MainMenu.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "content/scenes/menu/LobbyPanel.h"
#include "content/scenes/menu/MainPanel.h"
#include "content/scenes/menu/MenuBackdrop.h"
#include "content/screens/Icons.h"
#include "content/screens/LoadingScreen.h"
#include "content/screens/ToastScreen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "ui/hub/UIManager.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/lobby/LobbyVisuals.h"
#include "ui/menu/MenuCamera.h"
#include "ui/menu/MenuUI.h"

namespace borl::content {
namespace {

using engine::Object;
using MenuType = UIMenuBase::MenuType;

struct ScreenEntry {
  MenuType type;
  std::function<void(Object&)> build;
};

// The screens of the menu in drawing order: a later one lies over an earlier one, and opening a screen never
// changes that, so the loading curtain and then the toasts lie over everything.
const std::vector<ScreenEntry>& Screens() {
  static const std::vector<ScreenEntry> screens = {
      {MenuType::Loading, [](Object& root) { BuildLoadingScreen(root); }},
      {MenuType::Toast, [](Object& root) { BuildToastScreen(root); }},
  };
  return screens;
}

bool InScene(MenuType type) {
  const auto& screens = Screens();
  return std::any_of(screens.begin(), screens.end(), [type](const ScreenEntry& s) { return s.type == type; });
}

}  // namespace

void BuildMainMenu() {
  Object& ui = Object::Create("UI");
  ui.Add<engine::ui::Canvas>();
  UIManager& hub = ui.Add<UIManager>();
  Object& shakeRoot = engine::ui::kit::Element(ui, "Shake Root");
  engine::ui::RectTransform::Of(shakeRoot).Fill();
  hub.shakeRoot = &engine::ui::RectTransform::Of(shakeRoot);
  hub.heads = IconSet::Get().Heads();

  MenuCamera& camera = BuildMenuBackdrop();

  Object& controllers = Object::Create("Menu Controllers");
  MenuUI& menu = controllers.Add<MenuUI>();
  menu.menuCam = &camera;
  LobbySettings& settings = controllers.Add<LobbySettings>();
  LobbyVisuals& visuals = controllers.Add<LobbyVisuals>();

  BuildMainPanel(shakeRoot, menu, visuals, InScene);
  BuildLobbyPanel(shakeRoot, menu, settings, visuals);
  for (const ScreenEntry& screen : Screens()) screen.build(shakeRoot);
}

}  // namespace borl::content
