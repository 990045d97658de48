// What the world's items need of the local player's bag. A stack received from a pickup goes into the bag, and
// what does not fit a full bag is dropped back into the world at the player's feet (through the host, so every
// peer sees it), never lost; the amount taken is what the pickup notice counts. Paid containers read and spend
// the bag's coins here.
#pragma once

#include <cstdint>

#include "items/registry/InventoryItem.h"

namespace borl {

class LocalBag {
 public:
  /// Puts `stack` into the local bag; the rest is dropped at the local player. Returns the amount taken.
  static int32_t Give(const InventoryItem& stack);
  /// Whether the bag has room for some of `stack`: a touch pickup only asks for what it can take.
  static bool CanTake(const InventoryItem& stack);
  /// The bag's short pause after a pickup request, which keeps a peer with one free cell from asking twice
  /// before the host answers.
  static bool CoolingDown();
  /// The coins in the bag.
  static int32_t GetMoney();
  /// Takes `amount` coins; callers check GetMoney first.
  static void UseMoney(int32_t amount);
};

}  // namespace borl
