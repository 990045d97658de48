// The result screen of an online match: the result line over a table of the players, one row each with the
// player's head, name, kills, deaths, revives and damage done, and a like button on the others' rows.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class UIMenuGameOver;
}

namespace borl::content {

/// The hub's GameOver screen, authored inactive under `shakeRoot`.
UIMenuGameOver& BuildResultScreen(engine::Object& shakeRoot);

}  // namespace borl::content
