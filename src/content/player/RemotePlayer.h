// The template of another player's avatar: the castaway body driven by the relayed state, with the item in its
// hand, anchors for worn armour, its name and hp bar overhead, a hit target and the pet that follows it.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

void MakeOnlinePlayer(engine::Object& root);

}  // namespace borl::content
