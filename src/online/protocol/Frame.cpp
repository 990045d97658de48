/*
 * Turns protobuf messages into length-prefixed frames and cuts a received byte stream back into
 * them. Writing measures the message first, then grows the output once and fills header and body
 * in place. Reading keeps a buffer and an offset of consumed bytes: input is appended, then Next
 * is called until it returns nothing. Views point into that buffer, so a frame must be used up
 * before more bytes are appended.
 */
#include "online/protocol/Frame.h"

#include <fmt/format.h>

#include "online/protocol/OpcodeTable.h"

namespace borl {
namespace {

std::string FrameErrorText(FrameError::Kind kind, int64_t value) {
  switch (kind) {
    case FrameError::Kind::TooLarge:
      return fmt::format("send packet too large: {}", value);
    case FrameError::Kind::BadLength:
      return fmt::format("recv packet size error:, 可能是外网探测端口: {}", value);
  }
  return {};
}

void PutLittleEndian16(uint8_t* at, size_t value) {
  at[0] = static_cast<uint8_t>(value & 0xff);
  at[1] = static_cast<uint8_t>((value >> 8) & 0xff);
}

uint16_t GetLittleEndian16(const uint8_t* at) {
  return static_cast<uint16_t>(at[0] | (at[1] << 8));
}

// Below this much already handed out, the reader keeps appending rather than moving the rest to the front.
constexpr size_t kCompactAfter = 4096;

}  // namespace

FrameError::FrameError(Kind k, int64_t v) : std::runtime_error(FrameErrorText(k, v)), kind(k), value(v) {}

void Frame::Append(std::vector<uint8_t>& out, const google::protobuf::Message& message) {
  Append(out, OpcodeTable::Of(message).opcode, message);
}

void Frame::Append(std::vector<uint8_t>& out, uint16_t opcode, const google::protobuf::Message& message) {
  size_t body = message.ByteSizeLong();
  size_t payload = kOpcodeBytes + body;
  // Checked before the buffer grows, so a throw leaves it untouched. A body of 65533 bytes gives
  // 65535 and passes; 65534 gives 65536 and throws.
  if (payload > kMaxLength) throw FrameError(FrameError::Kind::TooLarge, static_cast<int64_t>(payload));
  size_t start = out.size();
  out.resize(start + kLengthBytes + payload);
  // Taken only after the resize, which may move the storage.
  uint8_t* frame = out.data() + start;
  PutLittleEndian16(frame, payload);
  PutLittleEndian16(frame + kLengthBytes, opcode);
  // Relies on the sizes cached by ByteSizeLong above, so the message must not change in between.
  if (body != 0) message.SerializeWithCachedSizesToArray(frame + kHeaderBytes);
}

void FrameReader::Append(const uint8_t* data, size_t size) {
  if (read_ == buffer_.size()) {
    buffer_.clear();
    read_ = 0;
  } else if (read_ >= kCompactAfter) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(read_));
    read_ = 0;
  }
  buffer_.insert(buffer_.end(), data, data + size);
}

std::optional<FrameReader::View> FrameReader::Next() {
  if (Pending() < Frame::kLengthBytes) return std::nullopt;
  const uint8_t* at = buffer_.data() + read_;
  size_t length = GetLittleEndian16(at);
  // Tested before waiting for the rest, since a length below 2 would make the body size underflow.
  if (length < Frame::kOpcodeBytes) throw FrameError(FrameError::Kind::BadLength, static_cast<int64_t>(length));
  if (Pending() < Frame::kLengthBytes + length) return std::nullopt;
  View view;
  // Unknown opcodes pass through here; the caller has to sort them out.
  view.opcode = GetLittleEndian16(at + Frame::kLengthBytes);
  view.body = at + Frame::kHeaderBytes;
  view.size = length - Frame::kOpcodeBytes;
  // A length of 5 means a 3-byte body and moves the offset by 7.
  read_ += Frame::kLengthBytes + length;
  return view;
}

}  // namespace borl
