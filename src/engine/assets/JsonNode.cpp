/*
 * Wraps a JSON value together with its file and key path, so that a missing member, wrong type or
 * bad range throws an AssetError naming the spot. The root's key is empty; operator[] adds a name
 * and At adds an index, so a chain of steps spells out "parts[3].size". The overloads that take a
 * name go through Find and use the fallback only when the member is absent: one that is present
 * but of the wrong type still fails.
 */
#include "engine/assets/JsonNode.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"

namespace engine::assets {

// The value is held by reference, so a node and those taken from it may be used only while the
// document's JSON tree lives. The file name is shared and has no such limit.
JsonNode::JsonNode(const nlohmann::json& value, std::shared_ptr<const std::string> file, std::string key)
    : value_(value), file_(std::move(file)), key_(std::move(key)) {}

void JsonNode::Fail(const std::string& reason) const {
  throw AssetError(*file_, key_, reason);
}

// Answers false for a value that is no object instead of failing, and so Find returns nothing
// there. A member written as null counts as present.
bool JsonNode::Has(std::string_view name) const {
  return value_.is_object() && value_.contains(name);
}

JsonNode JsonNode::operator[](std::string_view name) const {
  if (!value_.is_object()) Fail("expected an object");
  auto it = value_.find(name);
  std::string key = key_.empty() ? std::string(name) : key_ + "." + std::string(name);
  // Names the absent member rather than its parent: without "size" in "parts[3]" the fault is at
  // "parts[3].size".
  if (it == value_.end()) throw AssetError(*file_, key, "missing");
  return JsonNode(*it, file_, std::move(key));
}

std::optional<JsonNode> JsonNode::Find(std::string_view name) const {
  if (!Has(name)) return std::nullopt;
  return (*this)[name];
}

void JsonNode::AllowOnly(std::initializer_list<std::string_view> allowed) const {
  if (!value_.is_object()) Fail("expected an object");
  for (auto it = value_.begin(); it != value_.end(); ++it) {
    bool known = false;
    for (auto a : allowed) known = known || it.key() == a;
    // Goes through operator[] just to get a node with the full key of the stray member.
    if (!known) (*this)[it.key()].Fail("unknown key");
  }
}

void JsonNode::ForEachMember(const std::function<void(const std::string&, const JsonNode&)>& visit) const {
  if (!value_.is_object()) Fail("expected an object");
  for (auto it = value_.begin(); it != value_.end(); ++it) visit(it.key(), (*this)[it.key()]);
}

size_t JsonNode::Size() const {
  if (!value_.is_array()) Fail("expected an array");
  return value_.size();
}

JsonNode JsonNode::At(size_t index) const {
  // Size also rejects a value that is no array. Indices start at 0, so At(2) on two elements
  // fails.
  if (index >= Size()) Fail("has no element " + std::to_string(index));
  return JsonNode(value_[index], file_, key_ + "[" + std::to_string(index) + "]");
}

float JsonNode::Float() const {
  if (!value_.is_number()) Fail("expected a number");
  auto f = value_.get<double>();
  if (!std::isfinite(f)) Fail("expected a finite number");
  return static_cast<float>(f);
}

// Both ends are allowed, so a key may sit exactly at a clip's length.
float JsonNode::FloatIn(float min, float max) const {
  float f = Float();
  if (f < min || f > max) Fail("must lie in " + std::to_string(min) + " .. " + std::to_string(max));
  return f;
}

int JsonNode::Int() const {
  // A number written as 3.0 is refused, as the library stores it as floating point. The range is
  // checked before narrowing, so 3000000000 fails instead of wrapping.
  if (!value_.is_number_integer()) Fail("expected an integer");
  auto i = value_.get<long long>();
  if (i < INT32_MIN || i > INT32_MAX) Fail("integer out of range");
  return static_cast<int>(i);
}

bool JsonNode::Bool() const {
  if (!value_.is_boolean()) Fail("expected true or false");
  return value_.get<bool>();
}

std::string JsonNode::String() const {
  if (!value_.is_string()) Fail("expected a text");
  return value_.get<std::string>();
}

Vec2 JsonNode::Vector2() const {
  if (!value_.is_array() || value_.size() != 2) Fail("expected [x, y]");
  return {At(0).Float(), At(1).Float()};
}

Vec3 JsonNode::Vector3() const {
  if (!value_.is_array() || value_.size() != 3) Fail("expected [x, y, z]");
  return {At(0).Float(), At(1).Float(), At(2).Float()};
}

Vec3 JsonNode::Vector3OrScalar() const {
  if (value_.is_number()) return Vec3(Float());
  return Vector3();
}

float JsonNode::Float(std::string_view name, float fallback) const {
  auto n = Find(name);
  return n ? n->Float() : fallback;
}

float JsonNode::FloatIn(std::string_view name, float min, float max, float fallback) const {
  auto n = Find(name);
  return n ? n->FloatIn(min, max) : fallback;
}

int JsonNode::Int(std::string_view name, int fallback) const {
  auto n = Find(name);
  return n ? n->Int() : fallback;
}

int JsonNode::IntIn(std::string_view name, int min, int max, int fallback) const {
  auto n = Find(name);
  // The fallback is not held to the range, so a caller can pass one outside it to mark an absent
  // member, as ReadPrimitive does with 0 sides where 3 is the minimum.
  if (!n) return fallback;
  int i = n->Int();
  if (i < min || i > max) n->Fail("must lie in " + std::to_string(min) + " .. " + std::to_string(max));
  return i;
}

bool JsonNode::Bool(std::string_view name, bool fallback) const {
  auto n = Find(name);
  return n ? n->Bool() : fallback;
}

std::string JsonNode::String(std::string_view name, const std::string& fallback) const {
  auto n = Find(name);
  return n ? n->String() : fallback;
}

Vec3 JsonNode::Vector3(std::string_view name, Vec3 fallback) const {
  auto n = Find(name);
  return n ? n->Vector3() : fallback;
}

JsonDocument JsonDocument::Read(const std::filesystem::path& path) {
  // The tree sits behind a shared pointer, so returning the document does not move it and nodes
  // keep referring to the same values. Faults found here have no key, since no single value is to
  // blame.
  JsonDocument doc;
  doc.file_ = std::make_shared<const std::string>(path.string());
  std::ifstream in(path, std::ios::binary);
  if (!in) throw AssetError(path.string(), "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  try {
    doc.json_ = std::make_shared<nlohmann::json>(nlohmann::json::parse(text.str()));
  } catch (const nlohmann::json::parse_error& e) {
    throw AssetError(path.string(), "", std::string("not valid JSON: ") + e.what());
  }
  return doc;
}

}  // namespace engine::assets
