// One occupied cell of an inventory or a chest, as saved games and packets carry it: the cell, the item id and
// the amount. A chest cell update with item kNoItem and amount 0 empties that cell.
#pragma once

#include <cstdint>

#include "items/registry/InventoryItem.h"

namespace borl {

struct ItemData {
  static constexpr const char* kRecordName = "ItemData";
  /// The item id of an empty cell.
  static constexpr int32_t kNoItem = -1;

  int32_t cellId = 0;
  int32_t id = 0;   // item id
  int32_t num = 0;  // amount

  /// The record of a cell holding `stack`.
  static ItemData Of(int32_t cellId, const InventoryItem& stack) { return {cellId, stack.id, stack.amount}; }
  /// The record that empties a cell.
  static ItemData Empty(int32_t cellId) { return {cellId, kNoItem, 0}; }
  bool IsEmpty() const { return id == kNoItem; }

  bool operator==(const ItemData&) const = default;

  template <class A>
  void Fields(A& a) {
    a("cellId", cellId);
    a("id", id);
    a("num", num);
  }
};

}  // namespace borl
