// The end-of-match panel of the match scene: the result over every player's statistics, a page for each
// player, with the arrows between pages and the button that leaves for the menu.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class GameoverUI;
}

namespace borl::content {

/// Builds the panel, inactive, over the whole of `parent`.
GameoverUI& BuildGameoverScreen(engine::Object& parent);

/// Builds the panel under its own canvas drawn at `sortOrder`, inactive until the match ends.
GameoverUI& MakeGameoverCanvas(int sortOrder);

/// Fills one statistics row of the panel.
void MakeStatRow(engine::Object& row);

}  // namespace borl::content
