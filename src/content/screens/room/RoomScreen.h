// The online party room: a panel at the left with the member rows (the master's crown, the name, the kick
// button), the master's buttons or the members' waiting note, a way back to the menu, and a card of tips that
// pops up when the room opens. The lobby's stands on the island stay in view to its right.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class UIMenuRoom;
}

namespace borl::content {

/// Rows of the room: as many as a party can have members.
inline constexpr int kRoomRows = 8;

/// The hub's Room screen, authored inactive under `shakeRoot`.
UIMenuRoom& BuildRoomScreen(engine::Object& shakeRoot);

}  // namespace borl::content
