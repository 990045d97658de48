// The names of an enumeration's values, for records and settings that store them by name (game modes,
// difficulties, key codes). An enumeration gets names by specialising EnumNames at namespace scope:
//
//   template <>
//   struct engine::EnumNames<GameMode> {
//     static constexpr std::string_view kType = "GameMode";
//     static constexpr engine::EnumEntry<GameMode> kEntries[] = {
//         {GameMode::Survival, "Survival"}, {GameMode::Versus, "Versus"}, {GameMode::Creative, "Creative"}};
//   };
//
// kType names the enumeration where a list holds its values; kEntries is also the order in which they are listed.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNames<E>::kType } -> std::convertible_to<std::string_view>;
  EnumNames<E>::kEntries;
};

template <NamedEnum E>
constexpr std::span<const EnumEntry<E>> EnumValues() {
  return std::span<const EnumEntry<E>>(EnumNames<E>::kEntries);
}

/// The name of `value`; nullopt for a value that has none.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
  for (const auto& entry : EnumValues<E>()) {
    if (entry.value == value) return entry.name;
  }
  return std::nullopt;
}

/// The value named `name` (exact, case-sensitive); nullopt for a name that is not in the table.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumValues<E>()) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

}  // namespace engine
