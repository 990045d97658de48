/*
 * Keeps a message as one growing byte vector for writing and a separate snapshot of it for
 * reading. The writers append to buffer_, while the readers take from readable_, which only
 * SetBytes and ToArray fill, so bytes written later cannot be read until one of them runs again.
 * Scalar reads go through ReadScalar, which checks the range, copies the value and moves readPos_;
 * vectors, rotations and the count of a string are built on it.
 */
#include "net/protocol/Packet.h"

#include <bit>
#include <cstring>

namespace borl {
namespace {

static_assert(std::endian::native == std::endian::little, "the wire format is little-endian; so is every target");

std::string ReadMessage(const char* typeName) {
  return std::string("Could not read value of type '") + typeName + "'!";
}

}  // namespace

Packet::Packet(int32_t id) {
  Write(id);
}

Packet::Packet(std::span<const uint8_t> data) {
  SetBytes(data);
}

void Packet::SetBytes(std::span<const uint8_t> data) {
  Write(data);
  readable_ = buffer_;
}

void Packet::WriteLength() {
  // Taken before the insert, so the prefix leaves out its own four bytes: an id and one int give
  // 8, and the buffer ends up 12 bytes long.
  int32_t length = Length();
  uint8_t prefix[4];
  std::memcpy(prefix, &length, 4);
  buffer_.insert(buffer_.begin(), prefix, prefix + 4);
}

void Packet::InsertInt(int32_t value) {
  uint8_t prefix[4];
  std::memcpy(prefix, &value, 4);
  buffer_.insert(buffer_.begin(), prefix, prefix + 4);
}

Packet::Bytes Packet::ToArray() {
  readable_ = buffer_;
  return buffer_;
}

void Packet::Reset(bool shouldReset) {
  if (shouldReset) {
    buffer_.clear();
    readable_.reset();
    readPos_ = 0;
  } else {
    // Position 4, just after the first int, becomes 0 again. The bytes and the snapshot are kept.
    readPos_ -= 4;
  }
}

void Packet::Dispose() {
  if (disposed_) return;
  buffer_.clear();
  buffer_.shrink_to_fit();
  readable_.reset();
  readPos_ = 0;
  disposed_ = true;
}

void Packet::Append(const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
}

void Packet::Write(uint8_t value) {
  Append(&value, 1);
}
void Packet::Write(std::span<const uint8_t> raw) {
  Append(raw.data(), raw.size());
}
void Packet::Write(int16_t value) {
  Append(&value, 2);
}
void Packet::Write(int32_t value) {
  Append(&value, 4);
}
void Packet::Write(int64_t value) {
  Append(&value, 8);
}
void Packet::Write(float value) {
  Append(&value, 4);
}
void Packet::Write(bool value) {
  Write(static_cast<uint8_t>(value ? 1 : 0));
}

// The count is in bytes, not characters: a two-byte UTF-8 letter is written as count 2. An empty
// string is just a count of 0.
void Packet::Write(const std::string& value) {
  Write(static_cast<int32_t>(value.size()));
  Append(value.data(), value.size());
}

void Packet::Write(glm::vec3 value) {
  Write(value.x);
  Write(value.y);
  Write(value.z);
}

void Packet::Write(glm::quat value) {
  Write(value.x);
  Write(value.y);
  Write(value.z);
  Write(value.w);
}

template <class T>
T Packet::ReadScalar(const char* typeName, bool moveReadPos) {
  // The bound test asks for one unread byte; a value that starts inside but runs past the end is a range error.
  if (Length() <= readPos_) throw PacketReadError(ReadMessage(typeName));
  // Measured against the snapshot, since Length counts buffer_ and a packet that was only written
  // to has no snapshot. With 6 bytes and position 4, an int would need 8, so it is refused here.
  if (!readable_ || readPos_ < 0 || static_cast<size_t>(readPos_) + sizeof(T) > readable_->size()) {
    throw std::out_of_range(std::string("not enough bytes for a value of type '") + typeName + "'");
  }
  T value;
  // Copied bytewise because a field can start at any offset, where a cast pointer could be
  // misaligned.
  std::memcpy(&value, readable_->data() + readPos_, sizeof(T));
  if (moveReadPos) readPos_ += static_cast<int32_t>(sizeof(T));
  return value;
}

uint8_t Packet::ReadByte(bool moveReadPos) {
  return ReadScalar<uint8_t>("byte", moveReadPos);
}
int16_t Packet::ReadShort(bool moveReadPos) {
  return ReadScalar<int16_t>("short", moveReadPos);
}
int32_t Packet::ReadInt(bool moveReadPos) {
  return ReadScalar<int32_t>("int", moveReadPos);
}
int64_t Packet::ReadLong(bool moveReadPos) {
  return ReadScalar<int64_t>("long", moveReadPos);
}
float Packet::ReadFloat(bool moveReadPos) {
  return ReadScalar<float>("float", moveReadPos);
}
bool Packet::ReadBool(bool moveReadPos) {
  return ReadScalar<uint8_t>("bool", moveReadPos) != 0;
}

Packet::Bytes Packet::ReadBytes(int32_t length, bool moveReadPos) {
  if (Length() <= readPos_) throw PacketReadError(ReadMessage("byte[]"));
  // A negative length must be caught before the cast to size_t, which would turn it into a huge
  // number.
  if (!readable_ || length < 0 || readPos_ < 0 ||
      static_cast<size_t>(readPos_) + static_cast<size_t>(length) > readable_->size()) {
    throw std::out_of_range("not enough bytes for a byte array");
  }
  auto first = readable_->begin() + readPos_;
  Bytes out(first, first + length);
  if (moveReadPos) readPos_ += length;
  return out;
}

std::string Packet::ReadString(bool moveReadPos) {
  try {
    int32_t count = ReadInt();  // the count is always consumed
    // ReadInt has already thrown when there is no snapshot, so readable_ can be used from here on.
    if (count < 0 || static_cast<size_t>(readPos_) + static_cast<size_t>(count) > readable_->size()) {
      throw PacketReadError(ReadMessage("string"));
    }
    std::string text(reinterpret_cast<const char*>(readable_->data() + readPos_), static_cast<size_t>(count));
    if (moveReadPos && !text.empty()) readPos_ += count;
    return text;
  } catch (const std::exception&) {
    // A missing count and a text cut short both leave as the same error naming 'string', not as
    // the inner error about an int.
    throw PacketReadError(ReadMessage("string"));
  }
}

glm::vec3 Packet::ReadVector3(bool moveReadPos) {
  float x = ReadFloat(moveReadPos);
  float y = ReadFloat(moveReadPos);
  float z = ReadFloat(moveReadPos);
  return {x, y, z};
}

glm::quat Packet::ReadQuaternion(bool moveReadPos) {
  float x = ReadFloat(moveReadPos);
  float y = ReadFloat(moveReadPos);
  float z = ReadFloat(moveReadPos);
  float w = ReadFloat(moveReadPos);
  // The glm constructor takes w first, although the wire carries it last.
  return glm::quat(w, x, y, z);
}

}  // namespace borl
