// What the match needs for hits beside the players and the island: the health bar over the looked-at target
// and the powerups' hit roll with its sounds.
#pragma once

namespace borl::content {

void BuildCombatOfMatch();

}  // namespace borl::content
