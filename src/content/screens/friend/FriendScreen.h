// The friend screen: a panel with the followed and follower tabs over a scrolling list of rows, each with the
// player's name and account, the online line and the row's action button.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class UIMenuFriend;
}

namespace borl::content {

/// The hub's Friend screen, authored inactive under `shakeRoot`.
UIMenuFriend& BuildFriendScreen(engine::Object& shakeRoot);

}  // namespace borl::content
