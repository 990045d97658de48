#include "engine/system/JsonDocument.h"
#include "engine/system/TextPosition.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Json& Node(void* node) {
  return *static_cast<Json*>(node);
}

}  // namespace

struct JsonDocument::Impl {
  Json root;
};

// --- JsonValue ---

JsonValue::Kind JsonValue::Type() const {
  const Json& j = Node(node_);
  switch (j.type()) {
    case Json::value_t::boolean:
      return Kind::Bool;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return Kind::Integer;
    case Json::value_t::number_float:
      return Kind::Float;
    case Json::value_t::string:
      return Kind::String;
    case Json::value_t::array:
      return Kind::Array;
    case Json::value_t::object:
      return Kind::Object;
    default:
      return Kind::Null;
  }
}

std::string_view JsonValue::KindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "a boolean";
    case Kind::Integer:
      return "an integer";
    case Kind::Float:
      return "a number";
    case Kind::String:
      return "a string";
    case Kind::Array:
      return "an array";
    case Kind::Object:
      return "an object";
  }
  return "a value";
}

std::optional<bool> JsonValue::GetBool() const {
  const Json& j = Node(node_);
  if (!j.is_boolean()) return std::nullopt;
  return j.get<bool>();
}

std::optional<std::int64_t> JsonValue::GetInteger() const {
  const Json& j = Node(node_);
  if (j.is_number_unsigned()) {
    auto value = j.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (j.is_number_integer()) return j.get<std::int64_t>();
  return std::nullopt;
}

std::optional<std::uint64_t> JsonValue::GetUnsigned() const {
  const Json& j = Node(node_);
  if (j.is_number_unsigned()) return j.get<std::uint64_t>();
  if (j.is_number_integer()) {
    auto value = j.get<std::int64_t>();
    if (value < 0) return std::nullopt;
    return static_cast<std::uint64_t>(value);
  }
  return std::nullopt;
}

std::optional<double> JsonValue::GetDouble() const {
  const Json& j = Node(node_);
  if (!j.is_number()) return std::nullopt;
  return j.get<double>();
}

std::optional<std::string_view> JsonValue::GetString() const {
  const Json& j = Node(node_);
  if (!j.is_string()) return std::nullopt;
  return std::string_view(j.get_ref<const std::string&>());
}

size_t JsonValue::Size() const {
  const Json& j = Node(node_);
  return j.is_array() || j.is_object() ? j.size() : 0;
}

JsonValue JsonValue::At(size_t index) const {
  Json& j = Node(node_);
  if (!j.is_array() || index >= j.size()) {
    throw JsonError(fmt::format("no entry {} in {}", index, KindName(Type())));
  }
  return JsonValue(&j[index]);
}

std::optional<JsonValue> JsonValue::Find(std::string_view key) const {
  Json& j = Node(node_);
  if (!j.is_object()) return std::nullopt;
  auto it = j.find(key);
  if (it == j.end()) return std::nullopt;
  return JsonValue(&*it);
}

std::vector<std::string_view> JsonValue::Keys() const {
  std::vector<std::string_view> keys;
  const Json& j = Node(node_);
  if (!j.is_object()) return keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.emplace_back(it.key());
  return keys;
}

void JsonValue::SetNull() {
  Node(node_) = nullptr;
}
void JsonValue::SetBool(bool value) {
  Node(node_) = value;
}
void JsonValue::SetInteger(std::int64_t value) {
  Node(node_) = value;
}
void JsonValue::SetUnsigned(std::uint64_t value) {
  Node(node_) = value;
}
void JsonValue::SetDouble(double value) {
  Node(node_) = value;
}
void JsonValue::SetString(std::string_view value) {
  Node(node_) = std::string(value);
}
void JsonValue::MakeArray() {
  Node(node_) = Json::array();
}
void JsonValue::MakeObject() {
  Node(node_) = Json::object();
}

JsonValue JsonValue::Append() {
  Json& j = Node(node_);
  if (j.is_null()) j = Json::array();
  if (!j.is_array()) throw JsonError(fmt::format("cannot append to {}", KindName(Type())));
  j.push_back(nullptr);
  return JsonValue(&j.back());
}

JsonValue JsonValue::Member(std::string_view key) {
  Json& j = Node(node_);
  if (j.is_null()) j = Json::object();
  if (!j.is_object()) throw JsonError(fmt::format("cannot add a member to {}", KindName(Type())));
  return JsonValue(&j[std::string(key)]);
}

// --- JsonDocument ---

JsonDocument::JsonDocument() : impl_(std::make_unique<Impl>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text) {
  JsonDocument document;
  try {
    document.impl_->root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The library counts the byte it stopped at from 1.
    TextPosition at = TextPosition::Of(text, e.byte > 0 ? e.byte - 1 : 0);
    std::string what = e.what();
    // Its message starts with the position in its own terms; keep only the reason that follows.
    size_t column = what.find("column");
    size_t reason = column == std::string::npos ? std::string::npos : what.find(": ", column);
    throw JsonError(fmt::format("malformed JSON at line {}, column {}: {}", at.line, at.column,
                                reason == std::string::npos ? what : what.substr(reason + 2)));
  }
  return document;
}

JsonValue JsonDocument::Root() const {
  return JsonValue(&impl_->root);
}

std::string JsonDocument::ToString(int indent) const {
  // Invalid UTF-8 in a text is replaced rather than ending the write half-way.
  return impl_->root.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
