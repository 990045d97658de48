// What the match adds for its bosses: the boss bar across the top of the screen, the bosses' attack objects
// for the projectile spawner, and the match's marker of who hosts and how far the game has come.
#pragma once

namespace borl::content {

/// Call after the combat objects of the match exist.
void BuildBossesOfMatch();

}  // namespace borl::content
