// A JSON document as a tree: what the record reader and writer (JsonRecord.h) work on, and a plain view for the
// places that read JSON by hand, such as a web service's reply. Members keep the order in which they were read
// or added. Parse errors name the line and column.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A view of one value; it stays valid while its document lives and the value is not removed.
class JsonValue {
 public:
  enum class Kind { Null, Bool, Integer, Float, String, Array, Object };

  Kind Type() const;
  /// "null", "a boolean", "an integer", "a number", "a string", "an array", "an object": for messages.
  static std::string_view KindName(Kind kind);
  bool IsNull() const { return Type() == Kind::Null; }
  bool IsArray() const { return Type() == Kind::Array; }
  bool IsObject() const { return Type() == Kind::Object; }

  /// Each is nullopt when the value is of another kind (or, for the integers, out of their range).
  std::optional<bool> GetBool() const;
  std::optional<std::int64_t> GetInteger() const;
  std::optional<std::uint64_t> GetUnsigned() const;
  /// Any number, integers included.
  std::optional<double> GetDouble() const;
  std::optional<std::string_view> GetString() const;

  /// Entries of an array or members of an object; 0 for anything else.
  size_t Size() const;
  /// An entry of an array; throws JsonError when there is no such entry.
  JsonValue At(size_t index) const;
  /// A member of an object; nullopt when this is no object or has no such member.
  std::optional<JsonValue> Find(std::string_view key) const;
  /// The member names of an object, in order; empty for anything else.
  std::vector<std::string_view> Keys() const;

  void SetNull();
  void SetBool(bool value);
  void SetInteger(std::int64_t value);
  void SetUnsigned(std::uint64_t value);
  void SetDouble(double value);
  void SetString(std::string_view value);
  /// Turns this value into an empty array or object.
  void MakeArray();
  void MakeObject();
  /// Adds a null entry at the end of this array (made one if it is null) and returns it.
  JsonValue Append();
  /// The member `key` of this object (made one if it is null), added as null when missing.
  JsonValue Member(std::string_view key);

 private:
  friend class JsonDocument;
  explicit JsonValue(void* node) : node_(node) {}
  void* node_;
};

class JsonDocument {
 public:
  /// A document holding null.
  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  /// Throws JsonError naming the line and column of the first fault.
  static JsonDocument Parse(std::string_view text);

  JsonValue Root() const;
  /// Compact with `indent` below 0, else indented by that many spaces.
  std::string ToString(int indent = -1) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
