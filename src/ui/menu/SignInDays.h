// The dates of the daily sign-in as the main menu keeps them: stored as local date-time texts, and the number
// of calendar days since the first start that the sign-in screen reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Calendar.h"

namespace borl {

class SignInDays {
 public:
  /// Seven means seven or more: the whole sign-in week is open.
  static constexpr int kWeek = 7;

  /// The stored form, the same on every machine: "2025-04-11 13:05:09.042".
  static std::string ToText(const engine::DateTime& local);
  /// The stored form back; nullopt for a text that is not one.
  static std::optional<engine::DateTime> Parse(std::string_view text);
  /// The earliest date the stored form can hold, for a sign-in that never happened.
  static engine::DateTime Earliest();

  /// Calendar days from the first start's date to today's, 0 to kWeek; a clock set back before the first start
  /// counts 0.
  static int DaysSince(const engine::DateTime& first, const engine::DateTime& today);
  /// Same year, month and day.
  static bool IsOneDay(const engine::DateTime& a, const engine::DateTime& b);
};

}  // namespace borl
