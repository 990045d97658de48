// Frames of an online connection, the same in both directions:
//
//   offset 0  2 bytes  length, little-endian: the bytes that follow it, i.e. 2 + the body's size
//   offset 2  2 bytes  opcode, little-endian (OuterOpcode)
//   offset 4  ...      the body: the message in proto3 encoding (empty when every field holds its default)
//
// Frames follow each other with no separator; a reader may receive one in pieces or several in one read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include <google/protobuf/message.h>

namespace borl {

/// A frame that cannot be written or read.
class FrameError : public std::runtime_error {
 public:
  enum class Kind {
    TooLarge,   ///< the opcode and body to send take 65536 bytes or more
    BadLength,  ///< a received length field of 0 or 1
  };
  FrameError(Kind kind, int64_t value);
  Kind kind;
  int64_t value;  // the payload size or the received length
};

struct Frame {
  static constexpr size_t kLengthBytes = 2;
  static constexpr size_t kOpcodeBytes = 2;
  static constexpr size_t kHeaderBytes = kLengthBytes + kOpcodeBytes;
  /// The largest length field: the opcode and a body of at most kMaxBody bytes.
  static constexpr size_t kMaxLength = 65535;
  static constexpr size_t kMaxBody = kMaxLength - kOpcodeBytes;
  static constexpr size_t kMaxFrame = kLengthBytes + kMaxLength;

  /// Appends the frame of `message` under its own opcode (OpcodeTable). Throws FrameError::TooLarge with
  /// "send packet too large: {payload}" and leaves `out` as it was when opcode and body reach 65536 bytes.
  static void Append(std::vector<uint8_t>& out, const google::protobuf::Message& message);
  static void Append(std::vector<uint8_t>& out, uint16_t opcode, const google::protobuf::Message& message);
};

/// Cuts whole frames out of a byte stream that arrives in pieces.
class FrameReader {
 public:
  struct View {
    uint16_t opcode = 0;
    const uint8_t* body = nullptr;
    size_t size = 0;
  };

  void Append(const uint8_t* data, size_t size);
  /// The next whole frame, or nothing until more bytes arrive. The view lasts until the next Append or Next.
  /// Throws FrameError::BadLength for a length field of 0 or 1; the stream is unusable after that.
  std::optional<View> Next();
  /// Bytes received and not yet handed out as frames.
  size_t Pending() const { return buffer_.size() - read_; }

 private:
  std::vector<uint8_t> buffer_;
  size_t read_ = 0;  // bytes at the front of buffer_ that are already handed out
};

}  // namespace borl
