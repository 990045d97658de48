// Records as XML text, read and written from one declaration of their fields (RecordTraits.h). The saved games
// and the settings are stored in this form:
//
//   <?xml version="1.0" encoding="utf-8"?>
//   <PlayerData xmlns:xsi="..." xmlns:xsd="...">
//     <seed>42</seed>
//     <gameMode>Survival</gameMode>
//     <position><x>1.5</x><y>0</y><z>-3</z></position>
//     <deadList><int>7</int><int>9</int></deadList>
//   </PlayerData>
//
// The root and every list entry are named after their type (a record's kRecordName, an enumeration's kType, or
// the schema names int, boolean, float, string ...). Fields come in declaration order; a field that holds nothing
// (an empty optional or pointer) is left out, and an empty entry inside a list is an element with xsi:nil="true",
// so the other entries keep their places. Numbers are locale-free, floats in their shortest round-trip form,
// enumerations by name, dates as UTC. Reading finds fields by name: unknown elements are ignored and missing ones
// keep the value the record was constructed with. Faults throw XmlError naming the element's path.
#pragma once

#include <fmt/format.h>

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/system/InvariantText.h"
#include "engine/system/RecordTraits.h"
#include "engine/system/XmlDocument.h"

namespace engine {

namespace xml_detail {

template <class>
inline constexpr bool kUnsupported = false;

[[noreturn]] inline void Fail(XmlElement at, std::string_view what) {
  throw XmlError(fmt::format("{}: {}", at.Path(), what));
}

template <class T>
std::string MakeEntryName();

/// The element name of a list entry or root of type T.
template <class T>
const std::string& EntryName() {
  static const std::string name = MakeEntryName<T>();
  return name;
}

template <class T>
std::string MakeEntryName() {
  using namespace record;
  if constexpr (Nullable<T>) {
    return EntryName<InnerType<T>>();
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (Integer<T>) {
    constexpr bool kSigned = std::is_signed_v<T>;
    if constexpr (sizeof(T) == 1) return kSigned ? "byte" : "unsignedByte";
    if constexpr (sizeof(T) == 2) return kSigned ? "short" : "unsignedShort";
    if constexpr (sizeof(T) == 4) return kSigned ? "int" : "unsignedInt";
    return kSigned ? "long" : "unsignedLong";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, double>) {
    return "double";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else if constexpr (std::is_same_v<T, Date>) {
    return "dateTime";
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    return "Quaternion";
  } else if constexpr (Vector<T>) {
    return fmt::format("Vector{}", kComponents<T>);
  } else if constexpr (NamedEnum<T>) {
    return std::string(EnumNames<T>::kType);
  } else if constexpr (NamedRecord<T>) {
    return std::string(T::kRecordName);
  } else if constexpr (kIsList<T> || kIsFixedArray<T>) {
    std::string inner = EntryName<typename T::value_type>();
    inner[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(inner[0])));
    return "ArrayOf" + inner;
  } else if constexpr (kIsMap<T>) {
    return "ArrayOfItem";
  } else {
    static_assert(kUnsupported<T>, "this type cannot be a list entry in XML; give a record a kRecordName");
  }
}

}  // namespace xml_detail

/// The archive that a record's Fields writes itself into.
class XmlWriter {
 public:
  explicit XmlWriter(XmlElement element) : element_(element) {}

  template <class T>
  void operator()(std::string_view name, const T& value) {
    if constexpr (record::Nullable<T>) {
      if (!value) return;  // a field that holds nothing is left out
      Write(element_.Append(name), *value);
    } else {
      Write(element_.Append(name), value);
    }
  }

  /// Writes `value` as the content of `at`.
  template <class T>
  static void Write(XmlElement at, const T& value);

 private:
  template <class T>
  static void WriteEntry(XmlElement list, const T& entry) {
    XmlElement at = list.Append(xml_detail::EntryName<T>());
    if constexpr (record::Nullable<T>) {
      if (!entry) return at.SetNil();
      Write(at, *entry);
    } else {
      Write(at, entry);
    }
  }

  XmlElement element_;
};

/// The archive that a record's Fields reads itself from.
class XmlReader {
 public:
  explicit XmlReader(XmlElement element) : element_(element), next_(element.FirstChild()) {}

  template <class T>
  void operator()(std::string_view name, T& value) {
    XmlElement child = Find(name);
    if (!child) return;  // a missing element keeps the default
    ReadSlot(child, value);
  }

  /// Reads the content of `at` into `value`.
  template <class T>
  static void Read(XmlElement at, T& value);

  /// Reads a field or list entry, which may be nil when `T` can hold nothing.
  template <class T>
  static void ReadSlot(XmlElement at, T& value) {
    if constexpr (record::Nullable<T>) {
      if (at.IsNil()) {
        value = T{};
        return;
      }
      Read(at, record::Emplace(value));
    } else {
      if (at.IsNil()) xml_detail::Fail(at, "is nil where a value is required");
      Read(at, value);
    }
  }

 private:
  // Fields usually come in declaration order, so the search starts after the last one found.
  XmlElement Find(std::string_view name) {
    for (XmlElement at = next_; at; at = at.NextSibling()) {
      if (at.Name() == name) return Take(at);
    }
    for (XmlElement at = element_.FirstChild(); at && at != next_; at = at.NextSibling()) {
      if (at.Name() == name) return Take(at);
    }
    return XmlElement();
  }
  XmlElement Take(XmlElement at) {
    next_ = at.NextSibling();
    return at;
  }

  XmlElement element_;
  XmlElement next_;
};

template <class T>
void XmlWriter::Write(XmlElement at, const T& value) {
  using namespace record;
  if constexpr (Nullable<T>) {
    if (!value) return at.SetNil();
    Write(at, *value);
  } else if constexpr (std::is_same_v<T, bool>) {
    at.SetText(value ? "true" : "false");
  } else if constexpr (Integer<T>) {
    at.SetText(std::to_string(value));
  } else if constexpr (std::is_floating_point_v<T>) {
    at.SetText(InvariantText::Format(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    at.SetText(value);
  } else if constexpr (std::is_same_v<T, Date>) {
    at.SetText(InvariantText::FormatDate(value));
  } else if constexpr (Vector<T>) {
    T copy = value;
    for (int i = 0; i < kComponents<T>; ++i) Write(at.Append(kComponentNames[i]), record::Component(copy, i));
  } else if constexpr (NamedEnum<T>) {
    auto name = EnumName(value);
    if (!name) {
      xml_detail::Fail(at, fmt::format("{} {} has no name", EnumNames<T>::kType, static_cast<long long>(value)));
    }
    at.SetText(*name);
  } else if constexpr (Record<T>) {
    XmlWriter writer(at);
    const_cast<T&>(value).Fields(writer);  // Fields only reads the record when given a writer
  } else if constexpr (kIsList<T> || kIsFixedArray<T>) {
    for (const auto& entry : value) WriteEntry(at, entry);
  } else if constexpr (kIsMap<T>) {
    for (const auto& [key, mapped] : value) {
      XmlElement item = at.Append("item");
      auto text = KeyText(key);
      if (!text) xml_detail::Fail(item, "a key has no name");
      item.Append("key").SetText(*text);
      Write(item.Append("value"), mapped);
    }
  } else {
    static_assert(xml_detail::kUnsupported<T>, "this type cannot be written as XML");
  }
}

template <class T>
void XmlReader::Read(XmlElement at, T& value) {
  using namespace record;
  using xml_detail::Fail;
  if constexpr (std::is_same_v<T, bool>) {
    std::string_view text = InvariantText::Trim(at.Text());
    if (text == "true" || text == "1") {
      value = true;
    } else if (text == "false" || text == "0") {
      value = false;
    } else {
      Fail(at, fmt::format("'{}' is not true or false", text));
    }
  } else if constexpr (Integer<T>) {
    std::string_view text = InvariantText::Trim(at.Text());
    bool fits = false;
    if constexpr (std::is_signed_v<T>) {
      auto number = InvariantText::ParseInteger(text);
      fits = number && *number >= std::numeric_limits<T>::min() && *number <= std::numeric_limits<T>::max();
      if (fits) value = static_cast<T>(*number);
    } else {
      auto number = InvariantText::ParseUnsigned(text);
      fits = number && *number <= std::numeric_limits<T>::max();
      if (fits) value = static_cast<T>(*number);
    }
    if (!fits) Fail(at, fmt::format("'{}' is not an {}", text, xml_detail::EntryName<T>()));
  } else if constexpr (std::is_floating_point_v<T>) {
    std::string_view text = InvariantText::Trim(at.Text());
    std::optional<T> number;
    if constexpr (std::is_same_v<T, float>) {
      number = InvariantText::ParseFloat(text);
    } else {
      number = InvariantText::ParseDouble(text);
    }
    if (!number) Fail(at, fmt::format("'{}' is not a number", text));
    value = *number;
  } else if constexpr (std::is_same_v<T, std::string>) {
    value = std::string(at.Text());
  } else if constexpr (std::is_same_v<T, Date>) {
    auto date = InvariantText::ParseDate(at.Text());
    if (!date) Fail(at, fmt::format("'{}' is not a date", at.Text()));
    value = *date;
  } else if constexpr (Vector<T>) {
    XmlReader reader(at);
    for (int i = 0; i < kComponents<T>; ++i) reader(kComponentNames[i], record::Component(value, i));
  } else if constexpr (NamedEnum<T>) {
    std::string_view text = InvariantText::Trim(at.Text());
    auto named = EnumFromName<T>(text);
    if (!named) Fail(at, fmt::format("'{}' is not a {}", text, EnumNames<T>::kType));
    value = *named;
  } else if constexpr (Record<T>) {
    XmlReader reader(at);
    value.Fields(reader);
  } else if constexpr (kIsList<T>) {
    value.clear();
    for (XmlElement child = at.FirstChild(); child; child = child.NextSibling()) {
      typename T::value_type entry{};
      ReadSlot(child, entry);
      value.push_back(std::move(entry));
    }
  } else if constexpr (kIsFixedArray<T>) {
    size_t index = 0;
    for (XmlElement child = at.FirstChild(); child; child = child.NextSibling()) {
      if (index == value.size()) Fail(at, fmt::format("holds more than {} entries", value.size()));
      ReadSlot(child, value[index++]);
    }
  } else if constexpr (kIsMap<T>) {
    using Key = typename T::key_type;
    value.clear();
    for (XmlElement item = at.FirstChild(); item; item = item.NextSibling()) {
      XmlElement keyElement = item.Child("key");
      if (!keyElement) Fail(item, "has no key");
      auto key = ParseKey<Key>(keyElement.Text());
      if (!key) Fail(keyElement, fmt::format("'{}' is not a key of this map", keyElement.Text()));
      typename T::mapped_type mapped{};
      if (XmlElement valueElement = item.Child("value")) ReadSlot(valueElement, mapped);
      value.insert_or_assign(std::move(*key), std::move(mapped));
    }
  } else {
    static_assert(xml_detail::kUnsupported<T>, "this type cannot be read from XML");
  }
}

/// The XML text of a record, beginning with the XML declaration.
template <record::NamedRecord T>
std::string WriteXml(const T& value) {
  XmlDocument document;
  XmlWriter::Write(document.CreateRoot(T::kRecordName), value);
  return document.ToString();
}

/// The record in `text`; nullopt when the text holds no record (empty, or a nil root). Throws XmlError for
/// malformed XML (naming line and column), a record of another type, or a value that does not fit its field.
template <record::NamedRecord T>
std::optional<T> ReadXml(std::string_view text) {
  if (InvariantText::Trim(text).empty()) return std::nullopt;
  XmlDocument document = XmlDocument::Parse(text);
  XmlElement root = document.Root();
  if (!root) return std::nullopt;
  if (root.Name() != std::string_view(T::kRecordName)) {
    throw XmlError(fmt::format("expected a {} record, found {}", std::string_view(T::kRecordName), root.Name()));
  }
  if (root.IsNil()) return std::nullopt;
  T value{};
  XmlReader::Read(root, value);
  return value;
}

}  // namespace engine
