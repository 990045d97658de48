/*
 * Turns sign-in dates into text and back, and compares two dates by calendar day with the time of
 * day left out.
 */
#include "ui/menu/SignInDays.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace borl {
namespace {

namespace chr = std::chrono;

chr::sys_days DateOf(const engine::DateTime& t) {
  return chr::sys_days{chr::year{t.year} / chr::month{static_cast<unsigned>(t.month)} /
                       chr::day{static_cast<unsigned>(t.day)}};
}

}  // namespace

std::string SignInDays::ToText(const engine::DateTime& local) {
  return local.ToText();
}

std::optional<engine::DateTime> SignInDays::Parse(std::string_view text) {
  engine::DateTime t;
  int consumed = 0;
  std::string copy(text);
  // %n adds nothing to the count of 7; it stores the characters used. "2025-04-11 13:05:09.0421"
  // reads 7 fields but uses 23 of 24 characters, so the next check refuses it.
  int read = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d.%3d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                         &t.second, &t.millisecond, &consumed);
  if (read != 7 || static_cast<size_t>(consumed) != copy.size()) return std::nullopt;
  chr::year_month_day date{chr::year{t.year}, chr::month{static_cast<unsigned>(t.month)},
                           chr::day{static_cast<unsigned>(t.day)}};
  // The scan takes digits only by width, so 2025-02-30 gets this far and ok() refuses it. Second
  // 60 passes.
  if (!date.ok() || t.hour > 23 || t.minute > 59 || t.second > 60 || t.hour < 0 || t.minute < 0 || t.second < 0 ||
      t.millisecond < 0) {
    return std::nullopt;
  }
  return t;
}

engine::DateTime SignInDays::Earliest() {
  engine::DateTime t;
  t.year = 1;
  return t;
}

int SignInDays::DaysSince(const engine::DateTime& first, const engine::DateTime& today) {
  // Both sides are whole days: 23:59 to 00:01 the next day counts 1.
  auto days = (DateOf(today) - DateOf(first)).count();
  return static_cast<int>(std::clamp<decltype(days)>(days, 0, kWeek));
}

bool SignInDays::IsOneDay(const engine::DateTime& a, const engine::DateTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace borl
