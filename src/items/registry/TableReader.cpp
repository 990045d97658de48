/*
 * Pairs one JSON value with its file name and key path, and turns it into a checked C++ value or
 * an AssetError that says where the fault is. Open makes the root reader with an empty key; Find,
 * operator[] and Entries derive child readers that share the file name and extend the path. Every
 * check ends in Fail, which throws, so the code after a check can rely on it. A reader holds no
 * reference of its own to the JsonDocument, which is why Open hands both back together.
 */
#include "items/registry/TableReader.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/assets/AssetError.h"

namespace borl {

using engine::JsonValue;
using engine::assets::AssetError;

std::pair<std::shared_ptr<engine::JsonDocument>, TableReader> TableReader::Open(const std::filesystem::path& file,
                                                                                std::string shownName) {
  auto name = std::make_shared<const std::string>(std::move(shownName));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AssetError(*name, "", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  auto document = std::make_shared<engine::JsonDocument>();
  // A parse error is rethrown as an AssetError with an empty key, so a malformed file reaches the
  // caller as the same type as a bad entry.
  try {
    *document = engine::JsonDocument::Parse(text.str());
  } catch (const engine::JsonError& error) {
    throw AssetError(*name, "", error.what());
  }
  TableReader root(document->Root(), name, "");
  return {document, root};
}

TableReader::TableReader(JsonValue value, std::shared_ptr<const std::string> file, std::string key)
    : value_(value), file_(std::move(file)), key_(std::move(key)) {}

void TableReader::Fail(const std::string& reason) const {
  throw AssetError(*file_, key_, reason);
}

TableReader TableReader::Child(std::string key, JsonValue value) const {
  return TableReader(value, file_, std::move(key));
}

std::optional<TableReader> TableReader::Find(std::string_view name) const {
  if (!value_.IsObject()) Fail("must be an object");
  auto member = value_.Find(name);
  if (!member) return std::nullopt;
  // The root's key is empty, so its members get no leading dot: "items" from the root, then
  // "items[12]" from Entries, then "items[12].bow" from here.
  return Child(key_.empty() ? std::string(name) : fmt::format("{}.{}", key_, name), *member);
}

TableReader TableReader::operator[](std::string_view name) const {
  auto member = Find(name);
  // The error carries the key of the object that lacks the member, as the member has no place of
  // its own. Fail never returns, so the dereference below only runs on a found member.
  if (!member) Fail(fmt::format("lacks \"{}\"", name));
  return *member;
}

void TableReader::AllowOnly(std::initializer_list<std::string_view> allowed) const {
  if (!value_.IsObject()) Fail("must be an object");
  for (std::string_view key : value_.Keys()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
      // The child is made just to report the unknown key under its own path; the first one found
      // ends the check.
      Child(key_.empty() ? std::string(key) : fmt::format("{}.{}", key_, key), *value_.Find(key))
          .Fail("is no known key");
    }
  }
}

std::vector<TableReader> TableReader::Entries() const {
  if (!value_.IsArray()) Fail("must be an array");
  std::vector<TableReader> entries;
  for (size_t i = 0; i < value_.Size(); ++i) entries.push_back(Child(fmt::format("{}[{}]", key_, i), value_.At(i)));
  return entries;
}

std::string TableReader::String() const {
  auto text = value_.GetString();
  if (!text) Fail("must be a string");
  return std::string(*text);
}

std::string TableReader::Text() const {
  std::string text = String();
  if (text.empty()) Fail("must not be empty");
  return text;
}

int32_t TableReader::Int() const {
  auto number = value_.GetInteger();
  if (!number) Fail("must be a whole number");
  // Tested before the cast, so 3000000000 is reported instead of being narrowed to another number.
  if (*number < std::numeric_limits<int32_t>::min() || *number > std::numeric_limits<int32_t>::max()) {
    Fail("is out of range");
  }
  return static_cast<int32_t>(*number);
}

int32_t TableReader::IntIn(int32_t min, int32_t max) const {
  int32_t number = Int();
  if (number < min || number > max) Fail(fmt::format("must lie in {} to {}, not {}", min, max, number));
  return number;
}

float TableReader::Float() const {
  auto number = value_.GetDouble();
  if (!number || !std::isfinite(*number)) Fail("must be a number");
  return static_cast<float>(*number);
}

// Both bounds are allowed values. NaN would slip through these two comparisons, so the finite
// check in Float has to come first.
float TableReader::FloatIn(float min, float max) const {
  float number = Float();
  if (number < min || number > max) Fail(fmt::format("must lie in {} to {}, not {}", min, max, number));
  return number;
}

bool TableReader::Bool() const {
  auto flag = value_.GetBool();
  if (!flag) Fail("must be true or false");
  return *flag;
}

engine::Vec3 TableReader::Vector3() const {
  // The size is settled before the indexing below; a bad component is then reported under its own
  // key, such as "offset[1]".
  if (!value_.IsArray() || value_.Size() != 3) Fail("must be three numbers");
  auto entries = Entries();
  return {entries[0].Float(), entries[1].Float(), entries[2].Float()};
}

// The result is a position in the caller's list, so reordering that list changes what each index
// means. The match is exact, including case.
size_t TableReader::OneOf(const std::vector<std::string_view>& names) const {
  std::string text = String();
  auto found = std::find(names.begin(), names.end(), text);
  if (found == names.end()) Fail(fmt::format("\"{}\" is none of {}", text, fmt::join(names, ", ")));
  return static_cast<size_t>(found - names.begin());
}

// The fallback stands in only for an absent member: one that is present with the wrong type still
// fails. The same holds for the overloads below, whose fallback is not checked against the range.
std::string TableReader::String(std::string_view name, const std::string& fallback) const {
  auto member = Find(name);
  return member ? member->String() : fallback;
}

int32_t TableReader::IntIn(std::string_view name, int32_t min, int32_t max, int32_t fallback) const {
  auto member = Find(name);
  return member ? member->IntIn(min, max) : fallback;
}

float TableReader::FloatIn(std::string_view name, float min, float max, float fallback) const {
  auto member = Find(name);
  return member ? member->FloatIn(min, max) : fallback;
}

bool TableReader::Bool(std::string_view name, bool fallback) const {
  auto member = Find(name);
  return member ? member->Bool() : fallback;
}

engine::Vec3 TableReader::Vector3(std::string_view name, engine::Vec3 fallback) const {
  auto member = Find(name);
  return member ? member->Vector3() : fallback;
}

}  // namespace borl
