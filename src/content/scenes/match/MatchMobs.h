// The mobs of a match: the live-mob registry, the type table with the island's kinds, the HUD's pool of hp bars
// over mobs in view, and, until nights and zones bring their own, a few cows, goblins and wolves that the host
// puts on the island at seeded spots away from where the players enter.
#pragma once

namespace borl::content {

void BuildMobsOfMatch();

}  // namespace borl::content
