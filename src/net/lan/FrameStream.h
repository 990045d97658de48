// Cuts a TCP byte stream into frames: an int32 length, then that many bytes. A frame may arrive split over any
// number of reads, a read may hold several frames, and a prefix may itself be split; whatever has not yet formed
// a whole frame waits for the next read.
//
// A length of 0 or less is no frame: everything buffered at that moment is thrown away and the stream goes on
// with the next read. A length over kMaxFrameLength means the stream was never ours or would make the host
// buffer without bound: the stream is broken from then on and its link should be closed.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/protocol/Packet.h"

namespace borl {

class FrameStream {
 public:
  static constexpr int32_t kMaxFrameLength = 1 << 20;  // bytes

  /// Appends one read and returns the frames it completed, in order, each without its length prefix.
  std::vector<Packet::Bytes> Append(std::span<const uint8_t> chunk);

  bool Broken() const { return broken_; }
  /// The length that broke the stream.
  int32_t BadLength() const { return badLength_; }
  /// Bytes kept for the next read.
  size_t Pending() const { return buffer_.size(); }

 private:
  std::vector<uint8_t> buffer_;
  bool broken_ = false;
  int32_t badLength_ = 0;
};

}  // namespace borl
