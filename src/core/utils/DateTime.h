// A date and time of day on the device's local calendar, as the game shows it and counts down to it: the
// engine calendar's fields, with conversions to and from the Unix instant.
//
// Conversions use the local time zone's rule in force at that instant, so a date across a daylight-saving
// change still names the right hour, and they follow the calendar clock that tests drive.
#pragma once

#include <cstdint>

#include "engine/scene/Calendar.h"

namespace borl {

struct DateTime : engine::DateTime {
  /// The local date and time of a Unix instant in milliseconds (negative before 1970). Throws
  /// std::out_of_range outside the years 1 to 9999.
  static DateTime FromUnixMilliseconds(int64_t milliseconds) { return {engine::Calendar::ToLocal(milliseconds)}; }
  /// The Unix instant of this local date and time. Fields out of range carry over (month 13 is January of the
  /// next year); the day of the week, the day of the year and the offset are not read.
  int64_t ToUnixMilliseconds() const { return engine::Calendar::FromLocal(*this); }
};

}  // namespace borl
