// Numbers and dates as text, the same on every machine whatever its locale: what the stored records and the
// JSON documents are made of. Floats are written in their shortest form that reads back to the same value.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class InvariantText {
 public:
  using Date = std::chrono::system_clock::time_point;

  /// Shortest round-trip decimal; NaN and the infinities as "NaN", "INF" and "-INF".
  static std::string Format(float value);
  static std::string Format(double value);
  /// Decimal integers, an optional sign and nothing else; nullopt when the text is not that or does not fit.
  static std::optional<std::int64_t> ParseInteger(std::string_view text);
  static std::optional<std::uint64_t> ParseUnsigned(std::string_view text);
  /// Decimal or exponent form, also "NaN", "INF" and "-INF"; nullopt when the text is not a number.
  static std::optional<double> ParseDouble(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);

  /// UTC in the form 2024-03-05T14:07:09Z, with the fraction of the second when it is not zero.
  static std::string FormatDate(Date date);
  /// The form above; a missing zone means UTC, and +hh:mm or -hh:mm offsets are applied.
  static std::optional<Date> ParseDate(std::string_view text);

  /// Leading and trailing spaces, tabs and line breaks removed.
  static std::string_view Trim(std::string_view text);
};

}  // namespace engine
