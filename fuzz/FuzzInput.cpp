/*
 * Turns fuzzed fields into opcodes and little-endian wire frames.
 */
#include "FuzzInput.h"

#include "online/protocol/OpcodeTable.h"

namespace borl::fuzz {

uint16_t PickOpcode(bool asItStands, uint16_t pick) {
  if (asItStands) return pick;
  const auto& all = OpcodeTable::All();
  return all[pick % all.size()].opcode;
}

std::vector<uint8_t> FrameOf(uint16_t opcode, const Bytes& body) {
  // The length counts the opcode but not itself: a 3-byte body gives length 5 and a 7-byte frame.
  size_t length = body.size() + 2;
  Bytes frame;
  frame.reserve(length + 2);
  for (size_t field : {length, size_t{opcode}}) {
    frame.push_back(static_cast<uint8_t>(field & 0xff));
    frame.push_back(static_cast<uint8_t>((field >> 8) & 0xff));
  }
  frame.insert(frame.end(), body.begin(), body.end());
  return frame;
}

}  // namespace borl::fuzz
