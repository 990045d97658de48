/*
 * Converts between Unix milliseconds and local calendar fields through the C library's tm
 * structure. Since tm holds whole seconds, the milliseconds are split off before one conversion
 * and added back after the other.
 */
#include "core/utils/DateTime.h"

#include <ctime>
#include <stdexcept>

namespace borl {
namespace {

constexpr int64_t kMillisecondsPerSecond = 1000;
constexpr int kTmYearBase = 1900;

// Division that rounds towards minus infinity, so instants before 1970 keep a non-negative millisecond part.
int64_t FloorDiv(int64_t a, int64_t b) {
  // Plain division gives -1 / 1000 = 0; the correction makes it -1, so the millisecond part
  // becomes -1 + 1000 = 999.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
  int64_t seconds = FloorDiv(milliseconds, kMillisecondsPerSecond);
  auto whole = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (localtime_r(&whole, &local) == nullptr) throw std::out_of_range("time stamp outside the calendar");
  DateTime d;
  d.year = local.tm_year + kTmYearBase;
  // tm counts months and days of the year from 0, while these fields count from 1.
  d.month = local.tm_mon + 1;
  d.day = local.tm_mday;
  d.hour = local.tm_hour;
  d.minute = local.tm_min;
  d.second = local.tm_sec;
  d.millisecond = static_cast<int>(milliseconds - seconds * kMillisecondsPerSecond);
  d.dayOfYear = local.tm_yday + 1;
  d.dayOfWeek = local.tm_wday;
  return d;
}

int64_t DateTime::ToUnixMilliseconds() const {
  std::tm local{};
  local.tm_year = year - kTmYearBase;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  local.tm_isdst = -1;  // let the zone's rule decide
  std::time_t seconds = std::mktime(&local);
  return static_cast<int64_t>(seconds) * kMillisecondsPerSecond + millisecond;
}

}  // namespace borl
