// Cuts a fuzz input into the small fields its records are made of. Past the end every field reads as zero
// and every chunk as empty, so that any input is a whole list of records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace borl::fuzz {

using Bytes = std::vector<uint8_t>;

class InputReader {
 public:
  InputReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return at_ >= size_; }
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t Short() {
    uint16_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  /// A two-byte length, then at most that many bytes.
  Bytes Chunk() {
    size_t length = std::min<size_t>(Short(), size_ - std::min(at_, size_));
    Bytes out(data_ + at_, data_ + at_ + length);
    at_ += length;
    return out;
  }
  /// What is left.
  Bytes Rest() {
    Bytes out(data_ + std::min(at_, size_), data_ + size_);
    at_ = size_;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

/// `pick` itself when `asItStands`, else the opcode of the protocol's message that it picks.
uint16_t PickOpcode(bool asItStands, uint16_t pick);

/// The frame of `opcode` and `body`, as both ends of an online connection write it.
std::vector<uint8_t> FrameOf(uint16_t opcode, const Bytes& body);

}  // namespace borl::fuzz
