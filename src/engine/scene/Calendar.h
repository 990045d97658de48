// The calendar clock: Unix time and the local date and time, for daily rewards, time stamps and logs.
//
// It reads the system clock and time zone unless a test drives it: Set and Advance fix what the clock reads,
// and SetUtcOffset replaces the time zone by a fixed offset, so that a test sees the same dates on every machine.
// The frame clock (engine::Time) is separate; skipping frames does not move the calendar.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// A date and time broken into its fields.
struct DateTime {
  int year = 1970;
  int month = 1;   ///< 1..12
  int day = 1;     ///< 1..31
  int hour = 0;    ///< 0..23
  int minute = 0;  ///< 0..59
  int second = 0;  ///< 0..59
  int millisecond = 0;
  int dayOfWeek = 4;         ///< Sunday 0 to Saturday 6
  int dayOfYear = 1;         ///< 1..366
  int utcOffsetMinutes = 0;  ///< local time minus UTC

  /// "2025-04-11 13:05:09.042", the same whatever the machine's locale.
  std::string ToText() const;
  bool operator==(const DateTime&) const = default;
};

class Calendar {
 public:
  /// Milliseconds since 1970-01-01 00:00:00 UTC.
  static int64_t NowMillis();
  /// The local date and time now.
  static DateTime Now();
  /// A Unix time in milliseconds as a local date and time.
  static DateTime ToLocal(int64_t unixMillis);
  /// The Unix time in milliseconds of a local date and time. Fields past their range carry over (day 0 is the
  /// last day of the month before); the day of the week, the day of the year and the offset are not read.
  static int64_t FromLocal(const DateTime& local);

  // --- for tests ---
  /// From now on the clock reads `unixMillis` and stands still until it is set or advanced again.
  static void Set(int64_t unixMillis);
  /// Moves the clock by `millis` (back when negative); a clock that reads the system is first set to its time.
  static void Advance(int64_t millis);
  /// Local time becomes UTC plus `minutes`, in place of the system's time zone.
  static void SetUtcOffset(int minutes);
  /// Back to the system's clock and time zone.
  static void UseSystem();
  /// True while Set or Advance fixes what the clock reads.
  static bool IsDriven();
};

}  // namespace engine
