// One in-match message being written or read.
//
// A sender makes a Packet with its id, writes typed fields, and the send layer calls WriteLength just before the
// frame leaves: int32 length (of what follows), int32 id, then the fields. Every multi-byte value is
// little-endian; a string is an int32 count of UTF-8 bytes and the bytes; a vector is three floats; a rotation is
// four (x, y, z, w). A receiver makes a Packet from the frame's bytes and reads the fields back in the same order.
// A read past the end throws PacketReadError with the message the handlers and logs rely on.
//
// Packet::Of writes a whole packet in one call from its id and its fields, so every writer has one shape and a
// packet's layout reads as one line.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace borl {

/// A field could not be read: its message names the type ("Could not read value of type 'int'!").
class PacketReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Packet {
 public:
  using Bytes = std::vector<uint8_t>;

  Packet() = default;
  /// Starts a packet to send: the id is its first field.
  explicit Packet(int32_t id);
  /// Wraps received bytes for reading.
  explicit Packet(std::span<const uint8_t> data);

  /// A packet to send: its id (a packet enum or a plain number), then each field in order. A field is anything
  /// Write takes, or a callable taking Packet& that writes a composite field itself (a list, a saved record).
  template <class Id, class... Fields>
  requires std::is_enum_v<Id> || std::same_as<Id, int32_t>
  static Packet Of(Id id, const Fields&... fields) {
    Packet packet(static_cast<int32_t>(id));
    (packet.WriteField(fields), ...);
    return packet;
  }

  // --- the buffer ---
  /// Appends bytes and makes the whole buffer readable.
  void SetBytes(std::span<const uint8_t> data);
  /// Puts the current byte count in front of everything: the frame's length prefix.
  void WriteLength();
  /// Puts an int in front of everything (the slot id in front of a client's datagram).
  void InsertInt(int32_t value);
  /// Makes the whole buffer readable and returns a copy of it.
  Bytes ToArray();
  /// A copy of the buffer; what is readable stays as it was.
  Bytes CloneBytes() const { return buffer_; }
  int32_t Length() const { return static_cast<int32_t>(buffer_.size()); }
  int32_t UnreadLength() const { return Length() - readPos_; }
  int32_t ReadPosition() const { return readPos_; }
  /// true: empties the packet; false: unreads the int just read.
  void Reset(bool shouldReset = true);
  /// Empties the packet once; later calls do nothing.
  void Dispose();
  bool Disposed() const { return disposed_; }

  // --- writers ---
  void Write(uint8_t value);
  void Write(std::span<const uint8_t> raw);  // no count
  void Write(int16_t value);
  void Write(int32_t value);
  void Write(int64_t value);
  void Write(float value);
  void Write(bool value);
  void Write(const std::string& value);
  void Write(const char* value) { Write(std::string(value)); }
  void Write(glm::vec3 value);
  void Write(glm::quat value);

  // --- readers; with moveReadPos false they only look ---
  uint8_t ReadByte(bool moveReadPos = true);
  Bytes ReadBytes(int32_t length, bool moveReadPos = true);
  int16_t ReadShort(bool moveReadPos = true);
  int32_t ReadInt(bool moveReadPos = true);
  int64_t ReadLong(bool moveReadPos = true);
  float ReadFloat(bool moveReadPos = true);
  bool ReadBool(bool moveReadPos = true);
  std::string ReadString(bool moveReadPos = true);
  glm::vec3 ReadVector3(bool moveReadPos = true);
  glm::quat ReadQuaternion(bool moveReadPos = true);

 private:
  template <class T>
  T ReadScalar(const char* typeName, bool moveReadPos);
  template <class Field>
  void WriteField(const Field& field) {
    if constexpr (std::invocable<const Field&, Packet&>) {
      field(*this);
    } else {
      Write(field);
    }
  }
  void Append(const void* data, size_t size);

  Bytes buffer_;
  std::optional<Bytes> readable_;
  int32_t readPos_ = 0;
  bool disposed_ = false;
};

}  // namespace borl
