// The calendar clock: set and advanced by a test, broken into local fields under a fixed offset or the system's
// time zone, and back again.
#include "engine/scene/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using engine::Calendar;
using engine::DateTime;

// Checks a process-wide clock by setting it to known instants and converting them to local fields
// and back. One table of instants feeds both the fixed-offset test and the system-zone test, so
// the two ways of finding local time are held to the same answers. Clock and offset are static
// state shared by all tests, so the teardown returns both to the system, and a zone override puts
// the old TZ back when its scope ends.
class CalendarClock : public ::testing::Test {
 protected:
  void TearDown() override { Calendar::UseSystem(); }
};

/// Replaces the process's time zone for one test; POSIX zone texts need no zone database.
class ZoneOverride {
 public:
  explicit ZoneOverride(const char* zone) {
    // Copied into a string, because the pointer from getenv may go stale once setenv changes the
    // variable.
    if (const char* old = std::getenv("TZ")) saved_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read TZ again.
    tzset();
  }
  ~ZoneOverride() {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      // An unset TZ and an empty one are different settings, so a variable that was absent is
      // removed again.
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> saved_;
};

// One moment with its expected fields under an offset in minutes east of UTC. Rows two and six
// share a stamp: 20:00 on 31 December at offset 0 becomes 04:00 on 1 January at 480, eight hours
// on. The stamp -1 must round down to 23:59:59.999 of the day before the epoch, not toward zero.
// Monday is day 1 of the week, and days of the year count from 1.
struct Instant {
  int64_t unixMillis;
  int offsetMinutes;
  DateTime local;
  const char* text;
};

// year, month, day, hour, minute, second, ms, day of week, day of year, offset
const Instant kInstants[] = {
    {1744329909042, 0, {2025, 4, 11, 0, 5, 9, 42, 5, 101, 0}, "2025-04-11 00:05:09.042"},
    {1735675200000, 480, {2025, 1, 1, 4, 0, 0, 0, 3, 1, 480}, "2025-01-01 04:00:00.000"},
    {-1, 0, {1969, 12, 31, 23, 59, 59, 999, 3, 365, 0}, "1969-12-31 23:59:59.999"},
    {951782400000, -300, {2000, 2, 28, 19, 0, 0, 0, 1, 59, -300}, "2000-02-28 19:00:00.000"},
    {1709164800000, 0, {2024, 2, 29, 0, 0, 0, 0, 4, 60, 0}, "2024-02-29 00:00:00.000"},
    {1735675200000, 0, {2024, 12, 31, 20, 0, 0, 0, 2, 366, 0}, "2024-12-31 20:00:00.000"},
};

TEST_F(CalendarClock, ASetClockStandsStillUntilAdvanced) {
  Calendar::Set(1744329909042);
  EXPECT_TRUE(Calendar::IsDriven());
  EXPECT_EQ(Calendar::NowMillis(), 1744329909042);
  EXPECT_EQ(Calendar::NowMillis(), 1744329909042);
  Calendar::Advance(86400000 + 1500);
  EXPECT_EQ(Calendar::NowMillis(), 1744329909042 + 86400000 + 1500);
  // Takes the 1.5 s back, leaving exactly one day added, hence the same time on 12 April.
  Calendar::Advance(-1500);
  Calendar::SetUtcOffset(0);
  EXPECT_EQ(Calendar::Now().ToText(), "2025-04-12 00:05:09.042");

  Calendar::UseSystem();
  EXPECT_FALSE(Calendar::IsDriven());
  Calendar::Advance(0);  // a clock on the system time becomes a set one at that time
  EXPECT_TRUE(Calendar::IsDriven());
  auto system =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  EXPECT_LT(std::abs(Calendar::NowMillis() - system), 60 * 60 * 1000) << "set from the system clock";
}

TEST_F(CalendarClock, LocalFieldsUnderAFixedOffset) {
  for (const Instant& i : kInstants) {
    SCOPED_TRACE(i.text);
    Calendar::SetUtcOffset(i.offsetMinutes);
    DateTime local = Calendar::ToLocal(i.unixMillis);
    EXPECT_EQ(local, i.local);
    EXPECT_EQ(local.ToText(), i.text);
    EXPECT_EQ(Calendar::FromLocal(local), i.unixMillis);
    Calendar::Set(i.unixMillis);
    EXPECT_EQ(Calendar::Now(), i.local);
  }
}

TEST_F(CalendarClock, TheSystemZoneGivesTheSameFields) {
  // The offset counts east, against the sign of the POSIX text: "BRL-5:30" is 5 * 60 + 30 = 330.
  // No text names a summer time, so one offset fits every instant.
  struct Zone {
    const char* posix;
    int offsetMinutes;
  };
  // POSIX zones count west of Greenwich: "X-8" is eight hours ahead of UTC.
  for (Zone zone : {Zone{"UTC0", 0}, Zone{"BRL-8", 480}, Zone{"BRL+5", -300}, Zone{"BRL-5:30", 330}}) {
    SCOPED_TRACE(zone.posix);
    ZoneOverride tz(zone.posix);
    for (const Instant& i : kInstants) {
      Calendar::UseSystem();
      DateTime fromSystem = Calendar::ToLocal(i.unixMillis);
      Calendar::SetUtcOffset(zone.offsetMinutes);
      EXPECT_EQ(fromSystem, Calendar::ToLocal(i.unixMillis));
      // Drops the fixed offset as well, so the way back uses the system zone again.
      Calendar::UseSystem();
      EXPECT_EQ(Calendar::FromLocal(fromSystem), i.unixMillis);
    }
  }
}

TEST_F(CalendarClock, FieldsPastTheirRangeCarryOver) {
  Calendar::SetUtcOffset(60);
  auto at = [](int year, int month, int day, int hour = 0, int minute = 0) {
    DateTime t;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour = hour;
    t.minute = minute;
    // The offset is added one way and removed the other, so only the carry shows: hour -1 on 15
    // June comes back as 23:00 on 14 June.
    return Calendar::ToLocal(Calendar::FromLocal(t)).ToText();
  };
  EXPECT_EQ(at(2024, 1, 32), "2024-02-01 00:00:00.000");
  EXPECT_EQ(at(2024, 3, 0), "2024-02-29 00:00:00.000");
  EXPECT_EQ(at(2023, 13, 1), "2024-01-01 00:00:00.000");
  EXPECT_EQ(at(2024, 0, 1), "2023-12-01 00:00:00.000");
  EXPECT_EQ(at(2024, 12, 31, 23, 60), "2025-01-01 00:00:00.000");
  EXPECT_EQ(at(2024, 6, 15, -1), "2024-06-14 23:00:00.000");
}

TEST_F(CalendarClock, StampsOutsideTheCalendarAreRefused) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  EXPECT_THROW(Calendar::ToLocal(kMax), std::out_of_range);
  EXPECT_THROW(Calendar::ToLocal(std::numeric_limits<int64_t>::min()), std::out_of_range);
  EXPECT_THROW(Calendar::Set(kMax), std::out_of_range);
  // From 0 the advance lands exactly on the largest value with no integer overflow, so the range
  // check is what refuses it, and the clock must keep its 0.
  Calendar::Set(0);
  EXPECT_THROW(Calendar::Advance(kMax), std::out_of_range);
  EXPECT_EQ(Calendar::NowMillis(), 0);
  DateTime far;
  far.year = 10000;
  EXPECT_THROW(Calendar::FromLocal(far), std::out_of_range);
  EXPECT_THROW(Calendar::SetUtcOffset(25 * 60), std::out_of_range);
}

}  // namespace
