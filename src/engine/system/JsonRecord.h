// Records as JSON objects, read and written from the same declaration of their fields as the XML records
// (RecordTraits.h): a field is the member of its name. Reading ignores members that name no field and leaves
// fields without a member as they were; a member of the wrong kind throws JsonError naming its key, such as
// "bagList[2].num". Enumerations are written by name, floats in their shortest round-trip form, dates as UTC
// text, vectors as objects with x, y, z (w).
#pragma once

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "engine/system/InvariantText.h"
#include "engine/system/JsonDocument.h"
#include "engine/system/RecordTraits.h"

namespace engine {

/// Where a value sits in a document, for error messages; one link for each level, on the reader's stack.
struct JsonPath {
  const JsonPath* parent = nullptr;
  std::string_view key;
  size_t index = 0;
  bool isIndex = false;

  std::string ToString() const {
    std::string here = isIndex ? fmt::format("[{}]", index) : std::string(key);
    if (parent == nullptr) return here;
    std::string above = parent->ToString();
    return isIndex ? above + here : above + "." + here;
  }
};

namespace json_detail {

template <class>
inline constexpr bool kUnsupported = false;

[[noreturn]] inline void Fail(const JsonPath* path, std::string_view what) {
  if (path == nullptr) throw JsonError(fmt::format("the document: {}", what));
  throw JsonError(fmt::format("key '{}': {}", path->ToString(), what));
}

[[noreturn]] inline void WrongKind(const JsonPath* path, std::string_view expected, JsonValue found) {
  Fail(path, fmt::format("expected {}, found {}", expected, JsonValue::KindName(found.Type())));
}

}  // namespace json_detail

/// The archive that a record's Fields writes itself into.
class JsonWriter {
 public:
  explicit JsonWriter(JsonValue object, const JsonPath* path = nullptr) : object_(object), path_(path) {
    object_.MakeObject();
  }

  template <class T>
  void operator()(std::string_view name, const T& value) {
    JsonPath here{path_, name};
    Write(object_.Member(name), value, &here);
  }

  template <class T>
  static void Write(JsonValue at, const T& value, const JsonPath* path = nullptr);

 private:
  JsonValue object_;
  const JsonPath* path_;
};

/// The archive that a record's Fields reads itself from.
class JsonReader {
 public:
  JsonReader(JsonValue object, const JsonPath* path) : object_(object), path_(path) {}

  template <class T>
  void operator()(std::string_view name, T& value) {
    auto member = object_.Find(name);
    if (!member) return;  // a missing key keeps the default
    JsonPath here{path_, name};
    Read(*member, value, &here);
  }

  template <class T>
  static void Read(JsonValue at, T& value, const JsonPath* path = nullptr);

 private:
  JsonValue object_;
  const JsonPath* path_;
};

template <class T>
void JsonWriter::Write(JsonValue at, const T& value, const JsonPath* path) {
  using namespace record;
  if constexpr (Nullable<T>) {
    if (!value) return at.SetNull();
    Write(at, *value, path);
  } else if constexpr (std::is_same_v<T, bool>) {
    at.SetBool(value);
  } else if constexpr (Integer<T>) {
    if constexpr (std::is_signed_v<T>) {
      at.SetInteger(value);
    } else {
      at.SetUnsigned(value);
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(value)) json_detail::Fail(path, "a number that is not finite has no JSON form");
    // Through the shortest text of the float itself, so 0.1f is written 0.1 and not as its double expansion.
    at.SetDouble(*InvariantText::ParseDouble(InvariantText::Format(value)));
  } else if constexpr (std::is_same_v<T, std::string>) {
    at.SetString(value);
  } else if constexpr (std::is_same_v<T, Date>) {
    at.SetString(InvariantText::FormatDate(value));
  } else if constexpr (Vector<T>) {
    T copy = value;
    at.MakeObject();
    for (int i = 0; i < kComponents<T>; ++i) Write(at.Member(kComponentNames[i]), record::Component(copy, i), path);
  } else if constexpr (NamedEnum<T>) {
    auto name = EnumName(value);
    if (!name) {
      json_detail::Fail(path, fmt::format("{} {} has no name", EnumNames<T>::kType, static_cast<long long>(value)));
    }
    at.SetString(*name);
  } else if constexpr (Record<T>) {
    JsonWriter writer(at, path);
    const_cast<T&>(value).Fields(writer);  // Fields only reads the record when given a writer
  } else if constexpr (kIsList<T> || kIsFixedArray<T>) {
    at.MakeArray();
    size_t index = 0;
    for (const auto& entry : value) {
      JsonPath here{path, {}, index++, true};
      Write(at.Append(), entry, &here);
    }
  } else if constexpr (kIsMap<T>) {
    at.MakeObject();
    for (const auto& [key, mapped] : value) {
      auto text = KeyText(key);
      if (!text) json_detail::Fail(path, "a key has no name");
      JsonPath here{path, *text};
      Write(at.Member(*text), mapped, &here);
    }
  } else {
    static_assert(json_detail::kUnsupported<T>, "this type cannot be written as JSON");
  }
}

template <class T>
void JsonReader::Read(JsonValue at, T& value, const JsonPath* path) {
  using namespace record;
  using json_detail::Fail;
  using json_detail::WrongKind;
  if constexpr (Nullable<T>) {
    if (at.IsNull()) {
      value = T{};
      return;
    }
    Read(at, Emplace(value), path);
  } else if constexpr (std::is_same_v<T, bool>) {
    auto b = at.GetBool();
    if (!b) WrongKind(path, "true or false", at);
    value = *b;
  } else if constexpr (Integer<T>) {
    if (at.Type() != JsonValue::Kind::Integer) WrongKind(path, "an integer", at);
    bool fits = false;
    if constexpr (std::is_signed_v<T>) {
      auto number = at.GetInteger();
      fits = number && *number >= std::numeric_limits<T>::min() && *number <= std::numeric_limits<T>::max();
      if (fits) value = static_cast<T>(*number);
    } else {
      auto number = at.GetUnsigned();
      fits = number && *number <= std::numeric_limits<T>::max();
      if (fits) value = static_cast<T>(*number);
    }
    if (!fits) Fail(path, "the integer is out of range");
  } else if constexpr (std::is_floating_point_v<T>) {
    auto number = at.GetDouble();
    if (!number) WrongKind(path, "a number", at);
    value = static_cast<T>(*number);
  } else if constexpr (std::is_same_v<T, std::string>) {
    auto text = at.GetString();
    if (!text) WrongKind(path, "a string", at);
    value = std::string(*text);
  } else if constexpr (std::is_same_v<T, Date>) {
    auto text = at.GetString();
    if (!text) WrongKind(path, "a date", at);
    auto date = InvariantText::ParseDate(*text);
    if (!date) Fail(path, fmt::format("'{}' is not a date", *text));
    value = *date;
  } else if constexpr (Vector<T>) {
    if (!at.IsObject()) WrongKind(path, "an object", at);
    JsonReader reader(at, path);
    for (int i = 0; i < kComponents<T>; ++i) reader(kComponentNames[i], record::Component(value, i));
  } else if constexpr (NamedEnum<T>) {
    auto text = at.GetString();
    if (!text) WrongKind(path, fmt::format("a {} name", EnumNames<T>::kType), at);
    auto named = EnumFromName<T>(*text);
    if (!named) Fail(path, fmt::format("'{}' is not a {}", *text, EnumNames<T>::kType));
    value = *named;
  } else if constexpr (Record<T>) {
    if (!at.IsObject()) WrongKind(path, "an object", at);
    JsonReader reader(at, path);
    value.Fields(reader);
  } else if constexpr (kIsList<T> || kIsFixedArray<T>) {
    if (!at.IsArray()) WrongKind(path, "an array", at);
    if constexpr (kIsList<T>) {
      value.clear();
    } else if (at.Size() > value.size()) {
      Fail(path, fmt::format("holds more than {} entries", value.size()));
    }
    for (size_t i = 0; i < at.Size(); ++i) {
      JsonPath here{path, {}, i, true};
      if constexpr (kIsList<T>) {
        typename T::value_type entry{};
        Read(at.At(i), entry, &here);
        value.push_back(std::move(entry));
      } else {
        Read(at.At(i), value[i], &here);
      }
    }
  } else if constexpr (kIsMap<T>) {
    if (!at.IsObject()) WrongKind(path, "an object", at);
    using Key = typename T::key_type;
    value.clear();
    for (std::string_view name : at.Keys()) {
      JsonPath here{path, name};
      auto key = ParseKey<Key>(name);
      if (!key) Fail(&here, "is not a key of this map");
      typename T::mapped_type mapped{};
      Read(*at.Find(name), mapped, &here);
      value.insert_or_assign(std::move(*key), std::move(mapped));
    }
  } else {
    static_assert(json_detail::kUnsupported<T>, "this type cannot be read from JSON");
  }
}

/// Fills `into` from the object at `root`; fields without a member keep their values.
template <record::Record T>
void ReadJson(JsonValue root, T& into) {
  JsonReader::Read(root, into);
}

/// Fills `into` from `text`; throws JsonError for malformed JSON (naming line and column) or a wrong kind.
template <record::Record T>
void ReadJson(std::string_view text, T& into) {
  JsonDocument document = JsonDocument::Parse(text);
  ReadJson(document.Root(), into);
}

/// A record made with its defaults, then filled from `text`.
template <record::Record T>
T ReadJson(std::string_view text) {
  T value{};
  ReadJson(text, value);
  return value;
}

/// The record as a JSON object, indented by `indent` spaces (compact below 0).
template <record::Record T>
std::string WriteJson(const T& value, int indent = 2) {
  JsonDocument document;
  JsonWriter::Write(document.Root(), value);
  return document.ToString(indent);
}

}  // namespace engine
