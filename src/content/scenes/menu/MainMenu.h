// The main menu over its 3D scene: the interface hub with every screen of the menu, the main panel, the lobby
// panel and their controllers, in front of the island backdrop.
#pragma once

namespace borl::content {

/// Builds the menu's objects into the scene being built. The hub comes first, so that it starts before the
/// screens' users.
void BuildMainMenu();

}  // namespace borl::content
