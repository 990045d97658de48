// One occupied cell of an inventory or a chest, as saved games and packets carry it.
#pragma once

#include <cstdint>

namespace borl {

struct ItemData {
  static constexpr const char* kRecordName = "ItemData";

  int32_t cellId = 0;
  int32_t id = 0;   // item id
  int32_t num = 0;  // amount

  bool operator==(const ItemData&) const = default;

  template <class A>
  void Fields(A& a) {
    a("cellId", cellId);
    a("id", id);
    a("num", num);
  }
};

}  // namespace borl
