/*
 * Reads the clock through one replaceable source kept in a function-local static, and adds a
 * local-calendar day comparison and a sleep that resumes after signals.
 */
#include "base/Time.h"

#include <cerrno>
#include <ctime>

namespace BASE {

namespace {
TimeSource& source() {
    static TimeSource current;
    return current;
}
}  // namespace

int32_t now() {
    if (source()) return source()();
    return static_cast<int32_t>(std::time(nullptr));
}

void setTimeSource(TimeSource s) {
    source() = std::move(s);
}

bool inTheSameDay(int32_t a, int32_t b) {
    std::time_t ta = a, tb = b;
    std::tm da{}, db{};
    if (!localtime_r(&ta, &da) || !localtime_r(&tb, &db)) return false;
    return da.tm_year == db.tm_year && da.tm_mon == db.tm_mon && da.tm_mday == db.tm_mday;
}

bool sleepUninteruptable(unsigned seconds, unsigned milliseconds) {
    // The milliseconds may exceed 999: 1 s and 2500 ms become 3 s and 500000000 ns, as nanosleep()
    // rejects a nanosecond part of a full second.
    unsigned long long ns = static_cast<unsigned long long>(milliseconds) * 1000000ull;
    timespec want{static_cast<time_t>(seconds + ns / 1000000000ull),
                  static_cast<long>(ns % 1000000000ull)};
    timespec left{};
    while (nanosleep(&want, &left) != 0) {
        if (errno != EINTR) return false;
        want = left;
    }
    return true;
}

}  // namespace BASE
