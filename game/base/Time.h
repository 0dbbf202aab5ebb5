#pragma once

#include <cstdint>
#include <functional>

// Calendar and clock helpers. Every "now" of the game (vitality, daily resets, awards) comes
// from BASE::now(), so tests and replays can set the date.
namespace BASE {

// Seconds since 1970-01-01 UTC.
using TimeSource = std::function<int32_t()>;

// The current time from the installed source (the system clock by default).
int32_t now();
// Installs a time source; an empty one restores the system clock.
void setTimeSource(TimeSource source);

// True when both times fall on the same calendar day in local time.
bool inTheSameDay(int32_t a, int32_t b);

// Sleeps the whole time even when signals interrupt it; false when the sleep failed for
// another reason.
bool sleepUninteruptable(unsigned seconds, unsigned milliseconds);

}  // namespace BASE
