// A date and time of day on the device's local calendar, as the game shows it and counts down to it.
//
// Conversions go through the Unix instant and use the local time zone's rule in force at that instant, so a
// date across a daylight-saving change still names the right hour.
#pragma once

#include <cstdint>

namespace borl {

struct DateTime {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;   // 0-23
  int minute = 0;
  int second = 0;  // 0-59 (60 only on a leap second)
  int millisecond = 0;
  int dayOfYear = 1;  // 1-366; filled by the conversions, ignored by ToUnixMilliseconds
  int dayOfWeek = 4;  // Sunday 0 to Saturday 6; likewise

  /// The local date and time of a Unix instant in milliseconds (negative before 1970).
  static DateTime FromUnixMilliseconds(int64_t milliseconds);
  /// The Unix instant of this local date and time. Fields out of range carry over (month 13 is January of the
  /// next year). A local time that a clock change skips or repeats resolves as the system's calendar does.
  int64_t ToUnixMilliseconds() const;

  bool operator==(const DateTime&) const = default;
};

}  // namespace borl
