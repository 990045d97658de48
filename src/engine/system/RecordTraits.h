// What a record is, for the XML and JSON readers and writers. A record declares its fields once, in order, and
// the same declaration serves reading and writing:
//
//   struct ItemData {
//     static constexpr const char* kRecordName = "ItemData";  // the element name in XML; JSON needs none
//     int cellId = 0;
//     int id = 0;
//     int num = 0;
//     template <class A>
//     void Fields(A& a) { a("cellId", cellId); a("id", id); a("num", num); }
//   };
//
// A field may be a bool, an integer, a float or double, a std::string, a named enumeration (EnumNames.h), a
// date (system_clock::time_point), a glm vector or quaternion, another record, a std::vector, std::list or
// std::array of any of these, a std::map or std::unordered_map from text, integers or enumerations to any of
// these, and std::optional or std::shared_ptr of any of these where "no value" has to be kept apart.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/system/EnumNames.h"
#include "engine/system/InvariantText.h"

namespace engine::record {

using Date = std::chrono::system_clock::time_point;

/// An archive that reads nothing, only to test whether a type declares its fields.
struct FieldProbe {
  template <class T>
  void operator()(std::string_view, T&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& t, FieldProbe& probe) {
  t.Fields(probe);
};

template <class T>
concept NamedRecord = Record<T> && requires {
  { T::kRecordName } -> std::convertible_to<std::string_view>;
};

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class T>
inline constexpr bool kIsShared = false;
template <class T>
inline constexpr bool kIsShared<std::shared_ptr<T>> = true;

/// A value that may hold nothing: left out or written as nil.
template <class T>
concept Nullable = kIsOptional<T> || kIsShared<T>;

template <class T>
struct Inner {
  using type = T;
};
template <class T>
struct Inner<std::optional<T>> {
  using type = T;
};
template <class T>
struct Inner<std::shared_ptr<T>> {
  using type = T;
};
template <class T>
using InnerType = typename Inner<T>::type;

/// Makes a nullable value hold a default value and returns it.
template <Nullable T>
InnerType<T>& Emplace(T& value) {
  if constexpr (kIsOptional<T>) {
    return value.emplace();
  } else {
    value = std::make_shared<InnerType<T>>();
    return *value;
  }
}

/// Lists that grow as they are read.
template <class T>
inline constexpr bool kIsList = false;
template <class T, class A>
inline constexpr bool kIsList<std::vector<T, A>> = true;
template <class T, class A>
inline constexpr bool kIsList<std::list<T, A>> = true;

/// Arrays of a fixed length.
template <class T>
inline constexpr bool kIsFixedArray = false;
template <class T, size_t N>
inline constexpr bool kIsFixedArray<std::array<T, N>> = true;

template <class T>
inline constexpr bool kIsMap = false;
template <class K, class V, class C, class A>
inline constexpr bool kIsMap<std::map<K, V, C, A>> = true;
template <class K, class V, class H, class E, class A>
inline constexpr bool kIsMap<std::unordered_map<K, V, H, E, A>> = true;

template <class T>
concept Integer =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> && !std::is_same_v<T, char8_t> &&
    !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t> && !std::is_same_v<T, wchar_t>;

/// glm's float vectors and the rotation: written as their components x, y, z, w.
template <class T>
inline constexpr int kComponents = 0;
template <>
inline constexpr int kComponents<glm::vec2> = 2;
template <>
inline constexpr int kComponents<glm::vec3> = 3;
template <>
inline constexpr int kComponents<glm::vec4> = 4;
template <>
inline constexpr int kComponents<glm::quat> = 4;

template <class T>
concept Vector = kComponents<T> >
0;

inline constexpr const char* kComponentNames[] = {"x", "y", "z", "w"};

/// The component `i` of a vector or rotation, in x, y, z, w order whatever glm's storage order is.
template <Vector T>
float& Component(T& v, int i) {
  switch (i) {
    case 0:
      return v.x;
    case 1:
      return v.y;
    case 2:
      if constexpr (kComponents < T >> 2) return v.z;
      break;
    default:
      if constexpr (kComponents < T >> 3) return v.w;
      break;
  }
  return v.x;
}

/// A map key written as text: text itself, integers in decimal, enumerations by name.
template <class K>
concept MapKey = std::is_same_v<K, std::string> || Integer<K> || NamedEnum<K>;

/// A map key as text; nullopt for an enumeration value that has no name.
template <MapKey K>
std::optional<std::string> KeyText(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return key;
  } else if constexpr (Integer<K>) {
    return std::to_string(key);
  } else {
    auto name = EnumName(key);
    if (!name) return std::nullopt;
    return std::string(*name);
  }
}

/// The key that KeyText wrote; nullopt for text that names no key of that type.
template <MapKey K>
std::optional<K> ParseKey(std::string_view text) {
  if constexpr (std::is_same_v<K, std::string>) {
    return std::string(text);
  } else if constexpr (Integer<K>) {
    if constexpr (std::is_signed_v<K>) {
      auto value = InvariantText::ParseInteger(text);
      if (!value || *value < std::numeric_limits<K>::min() || *value > std::numeric_limits<K>::max())
        return std::nullopt;
      return static_cast<K>(*value);
    } else {
      auto value = InvariantText::ParseUnsigned(text);
      if (!value || *value > std::numeric_limits<K>::max()) return std::nullopt;
      return static_cast<K>(*value);
    }
  } else {
    return EnumFromName<K>(text);
  }
}

}  // namespace engine::record
