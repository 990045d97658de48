// The first match's tutorial as the match scene authors it: its steps, the arrow on the HUD and the task labels
// that slide in at the right of the screen.
#pragma once

namespace borl::content {

/// Adds the tutorial to the match scene; it needs the item table and the HUD built before it.
void BuildTutorialOfMatch();

}  // namespace borl::content
