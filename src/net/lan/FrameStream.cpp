/*
 * Buffers incoming bytes and cuts whole frames off the front, with pos marking how far the cutting
 * has come.
 */
#include "net/lan/FrameStream.h"

#include <cstring>

namespace borl {
namespace {

constexpr size_t kPrefixBytes = 4;

}  // namespace

std::vector<Packet::Bytes> FrameStream::Append(std::span<const uint8_t> chunk) {
  std::vector<Packet::Bytes> frames;
  if (broken_) return frames;
  buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());

  size_t pos = 0;
  while (buffer_.size() - pos >= kPrefixBytes) {
    int32_t length;
    std::memcpy(&length, buffer_.data() + pos, kPrefixBytes);
    if (length <= 0) {
      // Frames already cut during this call are still returned.
      buffer_.clear();
      return frames;
    }
    if (length > kMaxFrameLength) {
      broken_ = true;
      badLength_ = length;
      buffer_.clear();
      return frames;
    }
    // With 10 bytes buffered and a length of 8, only 6 of the frame's bytes are here, so prefix
    // and all stay for the next read.
    if (buffer_.size() - pos - kPrefixBytes < static_cast<size_t>(length)) break;  // the rest comes later
    auto first = buffer_.begin() + static_cast<std::ptrdiff_t>(pos + kPrefixBytes);
    frames.emplace_back(first, first + length);
    pos += kPrefixBytes + static_cast<size_t>(length);
  }
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(pos));
  return frames;
}

}  // namespace borl
