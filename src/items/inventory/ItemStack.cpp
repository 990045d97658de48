/*
 * Works out merge room, held at 0 so an overfull stack gives no negative.
 */
#include "items/inventory/ItemStack.h"

#include <algorithm>

namespace borl {

int32_t RoomFor(const InventoryItem& stack, const InventoryItem& item) {
  if (stack.id != item.id || !stack.stackable) return 0;
  return std::max(0, stack.max - stack.amount);
}

}  // namespace borl
