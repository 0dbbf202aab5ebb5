#include "base/Time.h"

#include <sys/time.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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
    // -1 lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&tm));
}

TEST(SameDay, ComparesLocalCalendarDates) {
    // Two minutes apart but across midnight, so a comparison by elapsed time would fail here.
    EXPECT_FALSE(BASE::inTheSameDay(localTime(2026, 3, 9, 23, 59), localTime(2026, 3, 10, 0, 1)));
    EXPECT_TRUE(BASE::inTheSameDay(localTime(2026, 3, 10, 0, 1), localTime(2026, 3, 10, 23, 59)));
    EXPECT_FALSE(BASE::inTheSameDay(localTime(2026, 3, 10, 12, 0), localTime(2026, 4, 10, 12, 0)));
    EXPECT_FALSE(BASE::inTheSameDay(localTime(2025, 3, 10, 12, 0), localTime(2026, 3, 10, 12, 0)));
}

TEST(TimeSource, CanBeSetAndRestored) {
    BASE::setTimeSource([] { return 1234; });
    EXPECT_EQ(BASE::now(), 1234);
    // A null source puts the system clock back, also for the tests that follow.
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

void ignoreAlarm(int) {}

TEST(Sleep, SignalsDoNotCutItShort) {
    struct sigaction action {};
    action.sa_handler = ignoreAlarm;  // no SA_RESTART: the sleep really is interrupted
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGALRM, &action, &previous), 0);
    // First after 10 ms and then every 10 ms, so several alarms fall within the 60 ms sleep.
    itimerval every10ms{{0, 10000}, {0, 10000}};
    ASSERT_EQ(setitimer(ITIMER_REAL, &every10ms, nullptr), 0);
    auto start = std::chrono::steady_clock::now();
    bool slept = BASE::sleepUninteruptable(0, 60);
    auto elapsed = std::chrono::steady_clock::now() - start;
    itimerval off{};
    // The timer is disarmed before the old handler returns, because the default action of SIGALRM
    // ends the process. The checks wait until after both steps.
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    EXPECT_TRUE(slept);
    EXPECT_GE(elapsed, std::chrono::milliseconds(60));
}

TEST(Random, SeedReplaysTheSameDraws) {
    BASE::seedRandom(42);
    long a1 = BASE::rand48(), a2 = BASE::rand48();
    int r1 = BASE::rand();
    BASE::seedRandom(42);
    EXPECT_EQ(BASE::rand48(), a1);
    EXPECT_EQ(BASE::rand48(), a2);
    EXPECT_EQ(BASE::rand(), r1);
}

// The effects' generator is glibc's rand() made portable: on the desktop (glibc) both give the
// same numbers for every seed, so a seed plays the same scenery in the browser too.
TEST(Random, EffectsDrawWhatGlibcRandDrawsForTheSameSeed) {
    for (unsigned seed :
         {0u, 1u, 2u, 7u, 42u, 1767268800u, 2147483647u, 2147483648u, 4294967295u}) {
        BASE::seedRandom(seed);
        std::srand(seed);
        for (int i = 0; i < 1000; ++i)
            ASSERT_EQ(BASE::rand(), std::rand()) << "seed " << seed << ", draw " << i;
    }
}

}  // namespace
