/*
 * Turns fuzz input into received frames, after probing a dispatch table for the ids worth sending.
 */
#include "MatchPackets.h"

#include <span>

namespace borl::fuzz {

std::vector<int32_t> HandledIds(const std::function<bool(int32_t)>& handles) {
  constexpr int32_t kIdsSearched = 1024;
  std::vector<int32_t> ids;
  for (int32_t id = 0; id < kIdsSearched; ++id) {
    if (handles(id)) ids.push_back(id);
  }
  return ids;
}

PacketRecord NextRecord(InputReader& input, const std::vector<int32_t>& ids) {
  PacketRecord record;
  record.who = input.Byte();
  // The remainder needs a non-empty ids; with 40 ids, a byte of 85 picks index 5.
  int32_t id = ids[input.Byte() % ids.size()];
  Bytes fields = input.Chunk();
  Packet frame(id);
  frame.Write(std::span<const uint8_t>(fields));
  record.packet = Packet(frame.ToArray());
  return record;
}

}  // namespace borl::fuzz
