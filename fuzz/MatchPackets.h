// What the two packet targets share: the ids that a dispatch table handles, and the frame of one record.
//
// A record is one byte that the target reads for itself, one byte that picks a handled id (modulo their
// count), two bytes of length, then the packet's fields.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "FuzzInput.h"
#include "net/protocol/Packet.h"

namespace borl::fuzz {

/// The ids below 1024 that `handles` accepts, in ascending order.
std::vector<int32_t> HandledIds(const std::function<bool(int32_t)>& handles);

struct PacketRecord {
  uint8_t who = 0;
  Packet packet;  // positioned at its id
};

/// The next record of `input` as a received frame: its id from `ids`, then its fields.
PacketRecord NextRecord(InputReader& input, const std::vector<int32_t>& ids);

}  // namespace borl::fuzz
