#pragma once

// Vitality regeneration and the daily reset of the saved record.
namespace CONFIG {

// Seconds for one vitality point to come back.
constexpr int kVitPeriod = 900;

// On a new calendar day: stamps the day, clears the day's reserved bytes and draws a new task.
// Then adds one vitality point per whole period since vitClock (up to max_vit, which also
// lowers a stock above it), moves vitClock on by those periods and saves. The argument is
// the caller's frame time and is not used.
void incVit(float dt);

}  // namespace CONFIG
