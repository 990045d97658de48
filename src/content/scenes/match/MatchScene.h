// The scene of a match, "GameAfterLobby": the match hub with what it builds the island from and the templates
// it spawns the players with, the camera that looks at the island until the local player is in, and the
// loading cover.
#pragma once

namespace borl::content {

void BuildMatchScene();

}  // namespace borl::content
