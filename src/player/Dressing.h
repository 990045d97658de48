// Hanging an item's model on an anchor of a body: a worn armour piece, or what a figure holds. The local
// third-person body, the other players' avatars and the bag's figure dress the same way.
#pragma once

#include <cstdint>

namespace engine {
class Object;
}

namespace borl {

/// Replaces what hangs under `anchor` with the model of item `itemId`; -1 or an unknown id leaves the anchor
/// empty and hidden.
void Dress(engine::Object& anchor, int32_t itemId);

}  // namespace borl
