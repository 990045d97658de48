/*
 * Turns Unix milliseconds into calendar fields and back, on either the system clock and time zone
 * or on values held in the four atomics below. Reading goes from NowMillis through ToLocal, which
 * finds the offset for that instant and lets Breakdown split the shifted time. FromLocal goes the
 * other way and has to search for the offset, since the offset depends on the instant not yet
 * known. Public entry points that take an instant check its range before using or storing it.
 */
#include "engine/scene/Calendar.h"

#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <stdexcept>

namespace engine {
namespace {

namespace chr = std::chrono;

constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kMillisPerMinute = 60 * kMillisPerSecond;
constexpr int64_t kMillisPerHour = 60 * kMillisPerMinute;
constexpr int64_t kMillisPerDay = 24 * kMillisPerHour;
constexpr int kMonthsPerYear = 12;
// The years 1 to 9999: a time stamp read from a file or a peer outside them is refused, not wrapped.
constexpr int64_t kFirstMillis = -62135596800000;  // 0001-01-01 00:00:00 UTC
constexpr int64_t kEndMillis = 253402300800000;    // 10000-01-01 00:00:00 UTC
constexpr int kMaxOffsetMinutes = 24 * 60;

// Read from other threads too (log time stamps), hence atomics.
std::atomic<bool> g_driven{false};
std::atomic<int64_t> g_drivenMillis{0};
std::atomic<bool> g_fixedZone{false};
std::atomic<int> g_offsetMinutes{0};

// Rounds toward minus infinity where plain division rounds toward zero, so instants before 1970
// fall in the right second or day: FloorDiv(-1, 1000) is -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

void CheckRange(int64_t unixMillis) {
  // The upper bound is exclusive: the last instant accepted is 9999-12-31 23:59:59.999 UTC.
  if (unixMillis < kFirstMillis || unixMillis >= kEndMillis) {
    throw std::out_of_range(fmt::format("time stamp {} ms lies outside the years 1 to 9999", unixMillis));
  }
}

int64_t SystemMillis() {
  return chr::duration_cast<chr::milliseconds>(chr::system_clock::now().time_since_epoch()).count();
}

int OffsetMinutesAt(int64_t unixMillis) {
  if (g_fixedZone) return g_offsetMinutes;
  auto seconds = static_cast<std::time_t>(FloorDiv(unixMillis, kMillisPerSecond));
  std::tm fields{};
  if (localtime_r(&seconds, &fields) == nullptr) return 0;
  return static_cast<int>(fields.tm_gmtoff / 60);
}

// The fields of the instant `unixMillis`, seen `offsetMinutes` ahead of UTC.
DateTime Breakdown(int64_t unixMillis, int offsetMinutes) {
  int64_t local = unixMillis + offsetMinutes * kMillisPerMinute;
  // Floored days keep ofDay within 0 to 86399999 before 1970 too. With offset 0, -1 ms gives day
  // -1 and ofDay 86399999, which is 1969-12-31 23:59:59.999.
  int64_t days = FloorDiv(local, kMillisPerDay);
  int64_t ofDay = local - days * kMillisPerDay;
  chr::sys_days date{chr::days{days}};
  chr::year_month_day ymd{date};
  DateTime out;
  out.year = static_cast<int>(ymd.year());
  out.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  out.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  out.hour = static_cast<int>(ofDay / kMillisPerHour);
  out.minute = static_cast<int>(ofDay / kMillisPerMinute % 60);
  out.second = static_cast<int>(ofDay / kMillisPerSecond % 60);
  out.millisecond = static_cast<int>(ofDay % kMillisPerSecond);
  out.dayOfWeek = static_cast<int>(chr::weekday{date}.c_encoding());
  out.dayOfYear = static_cast<int>((date - chr::sys_days{ymd.year() / chr::January / 1}).count()) + 1;
  out.utcOffsetMinutes = offsetMinutes;
  return out;
}

// The fields read as if they were UTC, with every field allowed to carry into the next.
int64_t FieldsAsUtcMillis(const DateTime& t) {
  // Months are counted from zero so that they carry across years: month 0 of 2025 gives 24299,
  // hence year 2024 and month 12.
  int64_t months = static_cast<int64_t>(t.year) * kMonthsPerYear + (t.month - 1);
  int64_t year = FloorDiv(months, kMonthsPerYear);
  auto month = static_cast<unsigned>(months - year * kMonthsPerYear + 1);
  if (year < 1 || year > 9999) throw std::out_of_range(fmt::format("year {} lies outside 1 to 9999", year));
  chr::sys_days first{chr::year{static_cast<int>(year)} / chr::month{month} / 1};
  // Days and smaller fields are simply added, so day 0 steps back one day from the first of the
  // month. This sum can leave the year checked above; FromLocal checks the final instant again.
  return first.time_since_epoch().count() * kMillisPerDay + (t.day - 1) * kMillisPerDay + t.hour * kMillisPerHour +
         t.minute * kMillisPerMinute + t.second * kMillisPerSecond + t.millisecond;
}

}  // namespace

std::string DateTime::ToText() const {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", year, month, day, hour, minute, second, millisecond);
}

int64_t Calendar::NowMillis() {
  return g_driven ? g_drivenMillis.load() : SystemMillis();
}

DateTime Calendar::Now() {
  return ToLocal(NowMillis());
}

DateTime Calendar::ToLocal(int64_t unixMillis) {
  CheckRange(unixMillis);
  return Breakdown(unixMillis, OffsetMinutesAt(unixMillis));
}

int64_t Calendar::FromLocal(const DateTime& local) {
  int64_t asUtc = FieldsAsUtcMillis(local);
  // The offset belongs to the instant being sought; a second pass settles it next to a change of offset.
  int64_t guess = asUtc - OffsetMinutesAt(asUtc) * kMillisPerMinute;
  // Say the offset goes from 60 to 120 minutes at 01:00 UTC. Local 01:30 is first looked up at
  // 01:30 UTC, giving 120 and a guess of 23:30 the day before; the offset there is 60, so the
  // result is 00:30 UTC.
  int64_t unixMillis = asUtc - OffsetMinutesAt(guess) * kMillisPerMinute;
  CheckRange(unixMillis);
  return unixMillis;
}

void Calendar::Set(int64_t unixMillis) {
  CheckRange(unixMillis);
  // The value is stored before the flag, so a thread that sees the clock as driven does not read
  // the value from before this call.
  g_drivenMillis = unixMillis;
  g_driven = true;
}

void Calendar::Advance(int64_t millis) {
  int64_t from = NowMillis();
  // The limit is shifted instead of adding first, so a huge step cannot overflow. A step landing
  // exactly on kEndMillis passes here and is refused by Set.
  if (millis > 0 ? from > kEndMillis - millis : from < kFirstMillis - millis) {
    throw std::out_of_range("the calendar cannot be moved outside the years 1 to 9999");
  }
  Set(from + millis);
}

void Calendar::SetUtcOffset(int minutes) {
  if (minutes < -kMaxOffsetMinutes || minutes > kMaxOffsetMinutes) {
    throw std::out_of_range(fmt::format("a UTC offset of {} minutes is more than a day", minutes));
  }
  // Stored before the flag, for the same reason as in Set.
  g_offsetMinutes = minutes;
  g_fixedZone = true;
}

void Calendar::UseSystem() {
  g_driven = false;
  g_fixedZone = false;
}

// A fixed offset alone does not count: after SetUtcOffset without Set or Advance this is still
// false.
bool Calendar::IsDriven() {
  return g_driven;
}

}  // namespace engine
