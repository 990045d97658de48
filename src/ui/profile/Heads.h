// The head pictures of players: a head index from a profile or a card picks one of the hub's heads, and an
// index that is out of range (an old client's, or a peer's) shows head 0 instead of nothing.
#pragma once

#include <cstdint>

#include "engine/ui/Sprite.h"

namespace borl {

class Heads {
 public:
  /// The hub's head `index`, head 0 when the index is out of range; nullptr when the hub has no heads.
  static const engine::ui::Sprite* Of(int64_t index);
  /// The number of heads the hub holds; 0 without a hub.
  static int Count();
};

}  // namespace borl
