// The leaderboard screen: the solo and party tabs over column headings, a scrolling list of rows for each tab,
// and the player's own place in a highlighted row at the bottom.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class UIMenuRank;
}

namespace borl::content {

/// The hub's Rank screen, authored inactive under `shakeRoot`.
UIMenuRank& BuildRankScreen(engine::Object& shakeRoot);

}  // namespace borl::content
