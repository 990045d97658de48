// The main menu's panel: the title, the buttons that start a game, and a row of shortcuts to the other
// screens. A shortcut shows only when its screen is in the scene.
#pragma once

#include <functional>

#include "engine/scene/Object.h"
#include "ui/hub/UIMenuBase.h"

namespace borl {
class MenuUI;
class LobbyVisuals;
}  // namespace borl

namespace borl::content {

/// Whether the scene has a screen of this type.
using HasScreen = std::function<bool(UIMenuBase::MenuType)>;

/// Fills `menu`'s main panel and its background under `parent`.
void BuildMainPanel(engine::Object& parent, MenuUI& menu, LobbyVisuals& lobby, const HasScreen& hasScreen);

}  // namespace borl::content
