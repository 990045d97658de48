// The lobby panel of the main menu: the option rows and seed of a new run with its start and back buttons,
// and the stands of the lobby's players with the lobby's id.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class LobbySettings;
class LobbyVisuals;
class MenuUI;
}  // namespace borl

namespace borl::content {

void BuildLobbyPanel(engine::Object& parent, MenuUI& menu, LobbySettings& settings, LobbyVisuals& visuals);

}  // namespace borl::content
