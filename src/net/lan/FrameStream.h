// Cuts a TCP byte stream into frames: an int32 length, then that many bytes. A frame may arrive split over any
// number of reads, a read may hold several frames, and a prefix may itself be split; whatever has not yet formed
// a whole frame waits for the next read.
//
// A length that no frame can have (not positive, or over kMaxFrameLength) means the stream is out of step or was
// never ours: the stream is broken from then on and its link should be closed. This also bounds what a peer can
// make the host buffer.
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
