/*
 * Keeps one time value in whole seconds that stays fixed while a frame runs. start() picks the
 * source and beginFrame() then moves the value on from the real clock, the scripted readings or
 * the frame count.
 */
#include "desktop/DesktopClock.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace desktop {

namespace {

int32_t clamped(int64_t seconds) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(seconds, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void DesktopClock::start(int64_t startTime, const Readings& scripted, bool live) {
    startTime_ = startTime;
    scripted_ = scripted;
    nextScripted_ = 0;
    live_ = live;
    now_ = clamped(startTime);
}

std::optional<int64_t> DesktopClock::beginFrame(long frame) {
    if (live_) {
        int32_t reading = clamped(std::time(nullptr));
        if (reading == now_) return std::nullopt;
        now_ = reading;
        return reading;
    }
    if (!scripted_.empty()) {
        // Catches up on every reading due by this frame, so the latest one wins.
        while (nextScripted_ < scripted_.size() && scripted_[nextScripted_].first <= frame)
            now_ = clamped(scripted_[nextScripted_++].second);
        return std::nullopt;
    }
    now_ = clamped(startTime_ + frame / 60);
    return std::nullopt;
}

}  // namespace desktop
