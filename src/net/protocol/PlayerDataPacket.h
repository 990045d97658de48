// The wire form of a player's saved state, as the host hands it to a joining player: a flag (0: none), then
// the vitals, the day clock, the counters, the bag, the powerup counts, and the run's changes to the world.
//
// Lists are an int32 count and their entries. The powerup counts have no count in front: both ends know how
// many powerups there are. A reader checks every count against the bytes left before it takes any entry.
#pragma once

#include <optional>

#include "core/save/PlayerData.h"
#include "net/protocol/Packet.h"

namespace borl {

class PlayerDataPacket {
 public:
  /// How many powerup counts the record carries: the number of powerups that the item registry knows.
  static size_t PowerupCount();

  static void Write(Packet& packet, const std::optional<PlayerData>& data);
  /// Throws PacketReadError when a field is missing or a count does not fit the packet.
  static std::optional<PlayerData> Read(Packet& packet);
};

}  // namespace borl
