#include "base/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "base/Random.h"

namespace {

// Local time of a date, so the tests hold in any time zone.
int32_t localTime(int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&tm));
}

TEST(SameDay, ComparesLocalCalendarDates) {
    EXPECT_FALSE(BASE::inTheSameDay(localTime(2026, 3, 9, 23, 59), localTime(2026, 3, 10, 0, 1)));
    EXPECT_TRUE(BASE::inTheSameDay(localTime(2026, 3, 10, 0, 1), localTime(2026, 3, 10, 23, 59)));
    EXPECT_FALSE(BASE::inTheSameDay(localTime(2026, 3, 10, 12, 0), localTime(2026, 4, 10, 12, 0)));
    EXPECT_FALSE(BASE::inTheSameDay(localTime(2025, 3, 10, 12, 0), localTime(2026, 3, 10, 12, 0)));
}

TEST(TimeSource, CanBeSetAndRestored) {
    BASE::setTimeSource([] { return 1234; });
    EXPECT_EQ(BASE::now(), 1234);
    BASE::setTimeSource(nullptr);
    EXPECT_NEAR(BASE::now(), static_cast<double>(std::time(nullptr)), 2.0);
}

TEST(Sleep, SleepsTheWholeTime) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(BASE::sleepUninteruptable(0, 12));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(12));
    // Milliseconds beyond a second carry into the seconds rather than failing.
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(BASE::sleepUninteruptable(0, 1005));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1005));
}

TEST(Random, SeedReplaysTheSameDraws) {
    BASE::seedRandom(42);
    long a1 = BASE::rand48(), a2 = BASE::rand48();
    int r1 = std::rand();
    BASE::seedRandom(42);
    EXPECT_EQ(BASE::rand48(), a1);
    EXPECT_EQ(BASE::rand48(), a2);
    EXPECT_EQ(std::rand(), r1);
}

}  // namespace
