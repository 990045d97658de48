// A stack of items as the bag, the cursor, the hotbar and the windows beside the bag hold it: its own copy of
// an item definition with an amount, shared by reference so that the hotbar can tell whether the stack in its
// selected cell is still the one it equipped. Definitions never go into a stack; NewStack copies them.
#pragma once

#include <cstdint>
#include <memory>

#include "items/registry/InventoryItem.h"

namespace borl {

using ItemStack = std::shared_ptr<InventoryItem>;

/// A new stack of `item` (a definition or another stack) holding `amount`.
inline ItemStack NewStack(const InventoryItem& item, int32_t amount) {
  return std::make_shared<InventoryItem>(InventoryItem::Of(item, amount));
}

/// How many more of `item` the stack `stack` takes by merging: 0 for another item, for what does not stack
/// and for a stack that already holds its `max` or more.
int32_t RoomFor(const InventoryItem& stack, const InventoryItem& item);

}  // namespace borl
